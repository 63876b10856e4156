// CMessageChangeAnimation.h — a creature takes a new animation on every machine.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageChangeAnimation : public CMessage {
public:
    CMessageChangeAnimation(LONG nAnimationId, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nAnimationId(nAnimationId) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the change on the receiving side comes with the message's own frame.
    void Run() override {}
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("animationid %d", (int)m_nAnimationId);
        return DescribeAs("CMessageChangeAnimation", sFields);
    }

    LONG m_nAnimationId; // the animation id
};
