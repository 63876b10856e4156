// CMessageChangePartyGold.h — the party's gold changes on every machine, with the feedback line
// that tells the player.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageChangePartyGold : public CMessage {
public:
    CMessageChangePartyGold(BYTE bFeedback = 0, BYTE bAdd = 0, LONG nAmount = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nAmount(nAmount), m_bAdd(bAdd), m_bFeedback(bFeedback)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 31; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_STORE) || SenderMayShare(nSenderId, CMESSAGE_PERMISSION_CHARACTERS); }
    // No target pair: the amount (32-bit), the mode and the feedback flag.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // With m_bAdd (mode 1) the amount is added in 64 bits, the gold held within
    // 0 .. 0x7FFFFFFF whatever a peer sends; any other mode sets it. With m_bFeedback the host
    // or a single player prints the change first.
    void Run() override;
    CString Describe() const override;

    LONG m_nAmount;
    BYTE m_bAdd;
    BYTE m_bFeedback;
};
