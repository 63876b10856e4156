// CMessageSetAttackSequence.h — a creature takes the animation sequence of an attack or a
// cast on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetAttackSequence : public CMessage {
public:
    CMessageSetAttackSequence(SHORT nSequence, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nSequence(nSequence)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A creature target keeps the sequence as its current one.
    void Run() override;
    CString Describe() const override;

    SHORT m_nSequence;
};
