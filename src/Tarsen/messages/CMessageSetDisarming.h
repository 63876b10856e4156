// CMessageSetDisarming.h — a creature starts or stops disarming a trap on every machine.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetDisarming : public CMessage {
public:
    CMessageSetDisarming(LONG nDisarming, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nDisarming(nDisarming) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the change on the receiving side comes with the message's own frame.
    void Run() override {}
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("disarming %d", (int)m_nDisarming);
        return DescribeAs("CMessageSetDisarming", sFields);
    }

    LONG m_nDisarming; // 1 starting, 0 leaving
};
