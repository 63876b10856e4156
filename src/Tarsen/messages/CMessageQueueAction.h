// CMessageQueueAction.h — hands an action to the scripted object that is to carry it out:
// the machine that controls that object appends it to the object's action queue. Its frame
// is the one of CMessageAddAction under its own subtype.
#pragma once
#include "Tarsen/messages/CMessageAddAction.h"

class CMessageQueueAction : public CMessageAddAction {
public:
    CMessageQueueAction(const CScriptAction& action = CScriptAction(), LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessageAddAction(action, nTargetId, nSourceId)
    {
    }

    BYTE GetMsgSubType() const override { return 27; }
    // A scripted target appends the action under the update thread's exclusive hold; a
    // target that is gone or not scripted drops it.
    void Run() override;
    CString Describe() const override;
};
