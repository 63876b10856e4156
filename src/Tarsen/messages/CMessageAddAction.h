// CMessageAddAction.h — an order for a scripted object: every machine puts the action at the
// head of the object's action queue.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CScriptAction.h"

class CMessageAddAction : public CMessage {
public:
    CMessageAddAction(const CScriptAction& action, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_action(action)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A scripted target inserts the action under the update thread's exclusive hold; a
    // target that is gone or not scripted drops it.
    void Run() override;
    CString Describe() const override;

    CScriptAction m_action;
};
