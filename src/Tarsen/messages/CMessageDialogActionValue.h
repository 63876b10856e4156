// CMessageDialogActionValue.h — gives a creature that runs a reply's actions the value the
// dialogue sets for them.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageDialogActionValue : public CMessage {
public:
    CMessageDialogActionValue(SHORT nValue, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 39; }
    // A creature target, held exclusively, stores the value.
    void Run() override;
    CString Describe() const override;

    SHORT m_nValue;
};
