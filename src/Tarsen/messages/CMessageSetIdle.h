// CMessageSetIdle.h — a creature stops where it stands on every machine: its path goes and
// it takes its idle sequence.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetIdle : public CMessage {
public:
    CMessageSetIdle(LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A creature target, under the update thread's exclusive hold.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageSetIdle", CString()); }
};
