// CMessageDialogOwner.h — tells the other machines who speaks the conversation now (the
// target) and who started it. The host sends it; it is not run where it was made.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageDialogOwner : public CMessage {
public:
    CMessageDialogOwner(LONG nInitiatorId, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nInitiatorId(nInitiatorId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 93; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // The world screen's dialogue takes the target as its owner and the initiator.
    void Run() override;
    CString Describe() const override;

    LONG m_nInitiatorId;
};
