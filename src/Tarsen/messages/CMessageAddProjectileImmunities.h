// CMessageAddProjectileImmunities.h — a creature's projectile immunities reach the other machines.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageAddProjectileImmunities : public CMessage {
public:
    CMessageAddProjectileImmunities(LONG nEntries, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nEntries(nEntries) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the change on the receiving side comes with the message's own frame.
    void Run() override {}
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("entries %d", (int)m_nEntries);
        return DescribeAs("CMessageAddProjectileImmunities", sFields);
    }

    LONG m_nEntries; // the entries
};
