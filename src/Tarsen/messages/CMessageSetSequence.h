// CMessageSetSequence.h — a creature stops walking on every machine before it asks for a new
// path there; it stands in its idle sequence, as the set-idle message leaves it.
#pragma once
#include "Tarsen/messages/CMessageSetIdle.h"

class CMessageSetSequence : public CMessageSetIdle {
public:
    CMessageSetSequence(LONG nTargetId, LONG nSourceId) : CMessageSetIdle(nTargetId, nSourceId) {}

    CString Describe() const override { return DescribeAs("CMessageSetSequence", CString()); }
};
