// CMessageAddTrigger.h — a trigger event for a scripted object: the machine that controls
// the object appends it to the object's pending triggers.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CScriptTrigger.h"

class CMessageAddTrigger : public CMessage {
public:
    CMessageAddTrigger(const CScriptTrigger& trigger, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_trigger(trigger)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 52; }
    // A scripted target takes a copy under the update thread's exclusive hold.
    void Run() override;
    CString Describe() const override;

    CScriptTrigger m_trigger;
};
