// CMessageStartFollowing.h — sets a creature's following flag to 1 on every machine; its
// twin CMessageStopFollowing sets it to 0.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageStartFollowing : public CMessage {
public:
    CMessageStartFollowing(LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_bFollowing(1) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 58; }
    // A creature target takes the flag under the update thread's exclusive hold.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageStartFollowing", CString()); }

protected:
    CMessageStartFollowing(LONG nTargetId, LONG nSourceId, LONG bFollowing)
        : CMessage(nTargetId, nSourceId), m_bFollowing(bFollowing)
    {
    }

private:
    LONG m_bFollowing;
};
