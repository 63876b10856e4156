// CMessageStopFollowing.h — sets a creature's following flag to 0 on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageStopFollowing : public CMessage {
public:
    CMessageStopFollowing(LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 61; }
    // A creature target, under the update thread's exclusive hold.
    void Run() override { SetFollowing(0); }
    CString Describe() const override { return DescribeAs("CMessageStopFollowing", CString()); }

private:
    void SetFollowing(LONG bFollowing);
};
