// CMessageSetScriptsSuspended.h — switches a scripted object's own scripts off (1) or on (0) while a scene
// script hands it responses.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetScriptsSuspended : public CMessage {
public:
    CMessageSetScriptsSuspended(BOOL bSuspended, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_bSuspended(bSuspended)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A scripted target, held exclusively, takes the value as m_scriptsSuspended.
    void Run() override;
    CString Describe() const override;

    BOOL m_bSuspended;
};
