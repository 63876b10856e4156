// CMessageSetDialogState.h — every machine shows the state of the open conversation that its
// speaker (the target) enters.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetDialogState : public CMessage {
public:
    explicit CMessageSetDialogState(LONG nState = 0, BYTE nFlag = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nState(nState), m_nFlag(nFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 21; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // The target pair, the 32-bit state index and the 8-bit flag: 16 bytes. Strict marshal,
    // lenient unmarshal (a speaker not here reads as -1, whose run does nothing).
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A client pings the host; a creature speaker, held exclusively, has the world screen's
    // dialogue enter the state. An index the open dialogue lacks changes nothing.
    void Run() override;
    CString Describe() const override;

    LONG m_nState;
    BYTE m_nFlag;
};
