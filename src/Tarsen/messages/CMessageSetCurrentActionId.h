// CMessageSetCurrentActionId.h — the other machines learn which action a creature announces as its current one.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetCurrentActionId : public CMessage {
public:
    CMessageSetCurrentActionId(LONG nActionId, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nActionId(nActionId) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A creature target keeps the id as the action it announced last.
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("actionid %d", (int)m_nActionId);
        return DescribeAs("CMessageSetCurrentActionId", sFields);
    }

    LONG m_nActionId; // the id, 0 none
};
