// CMessageSetReactionBase.h — sets the reaction base of a creature, from which its
// reactions to others start.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetReactionBase : public CMessage {
public:
    CMessageSetReactionBase(BYTE nReactionBase, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nReactionBase(nReactionBase)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 64; }
    // Only a creature target takes it, under the update thread's exclusive hold.
    void Run() override;
    CString Describe() const override;

    BYTE m_nReactionBase;
};
