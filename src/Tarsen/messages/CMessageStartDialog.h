// CMessageStartDialog.h — every machine loads the dialogue file that the target speaks for
// the initiator.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageStartDialog : public CMessage {
public:
    CMessageStartDialog(const CResRef& dialog, LONG nInitiatorId, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_dialog(dialog), m_nInitiatorId(nInitiatorId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 30; }
    // The world screen's dialogue loads the file for the initiator and the target.
    void Run() override;
    CString Describe() const override;

    CResRef m_dialog;
    LONG m_nInitiatorId;
};
