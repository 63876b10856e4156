// CMessageStartFollowing.h — sets a creature's following flag to 1 on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageStartFollowing : public CMessage {
public:
    CMessageStartFollowing(LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 58; }
    // A creature target, under the update thread's exclusive hold.
    void Run() override { SetFollowing(1); }
    CString Describe() const override { return DescribeAs("CMessageStartFollowing", CString()); }

private:
    void SetFollowing(LONG bFollowing);
};
