// CMessageSetHighlightCountdown.h — a found trap's outline countdown, set alike on every
// machine: the machine that found the trap tells the others.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetHighlightCountdown : public CMessage {
public:
    CMessageSetHighlightCountdown(SHORT nCountdown, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nCountdown(nCountdown)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 42; }
    // A container, door or trigger-region target, held exclusively, takes the countdown
    // through its own setter, which sends nothing back while the message is applied.
    void Run() override;
    CString Describe() const override;

    SHORT m_nCountdown;
};
