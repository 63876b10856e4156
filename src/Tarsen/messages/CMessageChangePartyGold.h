// CMessageChangePartyGold.h — adds to or sets the party's gold, here and on every other machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageChangePartyGold : public CMessage {
public:
    CMessageChangePartyGold(BOOL bAdjust = TRUE, BOOL bFeedback = TRUE, LONG nAmount = 0, LONG nSourceId = -1,
                            LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_bAdjust(bAdjust ? 1 : 0), m_bFeedback(bFeedback ? 1 : 0),
          m_nAmount(nAmount)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    // FIXME: the message factory gives subtype 31 to the feedback message; until the two are
    // told apart there, a peer refuses this frame and only the local run counts.
    BYTE GetMsgSubType() const override { return 31; }
    // The target pair (lenient), the two flags as bytes and the amount.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Adds the amount (or sets it) within 0 .. INT32_MAX and refreshes the active screen's
    // gold display. FIXME: the gold feedback line comes with the party's feedback texts.
    void Run() override;
    CString Describe() const override;

    BYTE m_bAdjust;   // 1 adds, 0 sets
    BYTE m_bFeedback; // 1 shows the feedback line
    LONG m_nAmount;
};
