// CMessageShowFeedback.h — the party's gold changes on every machine, with the feedback line
// that tells the player.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageShowFeedback : public CMessage {
public:
    CMessageShowFeedback(LONG nAmount, BYTE bAdd, BYTE bFeedback, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nAmount(nAmount), m_bAdd(bAdd), m_bFeedback(bFeedback)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 31; }
    // With m_bAdd the amount is added (a decrease never takes the party below 0), else the
    // gold becomes it; with m_bFeedback the host or a single player prints the change.
    void Run() override;
    CString Describe() const override;

    LONG m_nAmount;
    BYTE m_bAdd;
    BYTE m_bFeedback;
};
