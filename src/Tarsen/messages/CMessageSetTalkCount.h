// CMessageSetTalkCount.h — a creature's talk counter takes a value on every machine.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetTalkCount : public CMessage {
public:
    CMessageSetTalkCount(LONG nCount, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nCount(nCount) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the change on the receiving side comes with the message's own frame.
    void Run() override {}
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("count %d", (int)m_nCount);
        return DescribeAs("CMessageSetTalkCount", sFields);
    }

    LONG m_nCount; // the count
};
