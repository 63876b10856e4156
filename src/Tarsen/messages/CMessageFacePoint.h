// CMessageFacePoint.h — a creature turns towards a point on every machine.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageFacePoint : public CMessage {
public:
    CMessageFacePoint(LONG nX, LONG nY, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nX(nX), m_nY(nY) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the change on the receiving side comes with the message's own frame.
    void Run() override {}
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("point %d %d", (int)m_nX, (int)m_nY);
        return DescribeAs("CMessageFacePoint", sFields);
    }

    LONG m_nX;
    LONG m_nY;
};
