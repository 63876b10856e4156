// CMessageAddFlaggedSummon.h — as CMessageAddSummon, for an entry of flag 1 (one that the
// creature's leave clears rather than a dismissal).
#pragma once
#include "Tarsen/messages/CMessageAddSummon.h"

class CMessageAddFlaggedSummon : public CMessageAddSummon {
public:
    explicit CMessageAddFlaggedSummon(LONG nSummonId = -1, LONG nSummonerId = -1, LONG nSourceId = -1,
                                      LONG nTargetId = -1)
        : CMessageAddSummon(nSummonId, nSummonerId, nSourceId, nTargetId)
    {
    }

    BYTE GetMsgSubType() const override { return 95; }
    CString Describe() const override { return DescribeAs("CMessageAddFlaggedSummon"); }

protected:
    BYTE GetEntryFlag() const override { return 1; }
};
