// CMessageQueueAction.h — hands an action to the scripted object that is to carry it out:
// the machine that controls that object appends it to the object's action queue.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CScriptAction.h"

class CMessageQueueAction : public CMessage {
public:
    CMessageQueueAction(const CScriptAction& action = CScriptAction(), LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_action(action)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 27; }
    // The target pair and the action record: 121 bytes and the five texts.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict: the target and every selector instance must map here.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A scripted target appends the action under the update thread's exclusive hold; a
    // target that is gone or not scripted drops it.
    void Run() override;
    CString Describe() const override;

    CScriptAction m_action;
};
