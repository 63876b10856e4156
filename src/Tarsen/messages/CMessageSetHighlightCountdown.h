// CMessageSetHighlightCountdown.h — a found trap's outline countdown, set alike on every
// machine: the machine that found the trap tells the others.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetHighlightCountdown : public CMessage {
public:
    explicit CMessageSetHighlightCountdown(SHORT nCountdown = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nCountdown(nCountdown)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 42; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return TRUE; }
    // The target pair and the 16-bit countdown: 13 bytes. Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A container, door or trigger-region target, held exclusively, takes the countdown
    // through its own setter, which sends nothing back while the message is applied.
    void Run() override;
    CString Describe() const override;

    SHORT m_nCountdown;
};
