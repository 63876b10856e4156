// CMessageTakeItemFromSlot.h — the item of one of a creature's slots is taken out of it on every machine.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageTakeItemFromSlot : public CMessage {
public:
    CMessageTakeItemFromSlot(LONG nSlot, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nSlot(nSlot) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the change on the receiving side comes with the message's own frame.
    void Run() override {}
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("slot %d", (int)m_nSlot);
        return DescribeAs("CMessageTakeItemFromSlot", sFields);
    }

    LONG m_nSlot; // the slot
};
