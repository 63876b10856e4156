// CMessageAddAction.h — an order for a scripted object: the machine that controls it puts
// the action at the head of the object's action queue, ahead of everything queued.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CScriptAction.h"

class CMessageAddAction : public CMessage {
public:
    CMessageAddAction(const CScriptAction& action = CScriptAction(), LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_action(action)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 0; }
    // The target pair and the action record: 121 bytes and the five texts.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict: the target and every selector instance must map here.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A scripted target inserts the action under the update thread's exclusive hold and
    // yields its interruptible action to it; a target that is gone or not scripted drops it.
    void Run() override;
    CString Describe() const override;

    CScriptAction m_action;
};
