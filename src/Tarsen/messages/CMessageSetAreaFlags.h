// CMessageSetAreaFlags.h — an area's flag word takes a new value on every machine.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetAreaFlags : public CMessage {
public:
    CMessageSetAreaFlags(LONG nFlags, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nFlags(nFlags) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the change on the receiving side comes with the message's own frame.
    void Run() override {}
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("flags %d", (int)m_nFlags);
        return DescribeAs("CMessageSetAreaFlags", sFields);
    }

    LONG m_nFlags; // the new word
};
