// CMessageDialogActionReset.h — gives a creature whose reply was taken the two values the
// dialogue resets for it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageDialogActionReset : public CMessage {
public:
    CMessageDialogActionReset(LONG nFirst, LONG nSecond, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nFirst(nFirst), m_nSecond(nSecond)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 40; }
    // A creature target, held exclusively, stores both values.
    void Run() override;
    CString Describe() const override;

    LONG m_nFirst;
    LONG m_nSecond;
};
