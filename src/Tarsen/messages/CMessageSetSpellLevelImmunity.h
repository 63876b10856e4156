// CMessageSetSpellLevelImmunity.h — a creature's immunities by spell level reach the other machines.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetSpellLevelImmunity : public CMessage {
public:
    CMessageSetSpellLevelImmunity(LONG nMask, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nMask(nMask) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the change on the receiving side comes with the message's own frame.
    void Run() override {}
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("mask %d", (int)m_nMask);
        return DescribeAs("CMessageSetSpellLevelImmunity", sFields);
    }

    LONG m_nMask; // bit i - 1 for level i
};
