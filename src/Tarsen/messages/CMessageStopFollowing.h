// CMessageStopFollowing.h — sets a creature's following flag to 0 on every machine.
#pragma once
#include "Tarsen/messages/CMessageStartFollowing.h"

class CMessageStopFollowing : public CMessageStartFollowing {
public:
    CMessageStopFollowing(LONG nTargetId, LONG nSourceId) : CMessageStartFollowing(nTargetId, nSourceId, 0) {}

    BYTE GetMsgSubType() const override { return 61; }
    CString Describe() const override { return DescribeAs("CMessageStopFollowing", CString()); }
};
