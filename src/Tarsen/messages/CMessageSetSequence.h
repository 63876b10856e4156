// CMessageSetSequence.h — a creature stops walking on every machine before it asks for a new
// path there; it stands in its idle sequence.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetSequence : public CMessage {
public:
    CMessageSetSequence(LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageSetSequence", CString()); }
};
