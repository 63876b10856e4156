// CMessageToggleDoor.h — opens (1) or closes (0) a door on the machine that controls it, for the
// source as opener.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageToggleDoor : public CMessage {
public:
    CMessageToggleDoor(BYTE nOpen, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nOpen(nOpen)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 18; }
    // A door target, held exclusively, is toggled when its open bit differs from the wanted state;
    // the opener is the source, shared for its selector while the door changes.
    void Run() override;
    CString Describe() const override;

    BYTE m_nOpen;
};
