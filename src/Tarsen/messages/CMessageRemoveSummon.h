// CMessageRemoveSummon.h — a creature's entry of flag 1 cleared on the machine that controls
// it: the other machines clear it too.
#pragma once
#include "Tarsen/messages/CMessageUnsummon.h"

class CMessageRemoveSummon : public CMessageUnsummon {
public:
    explicit CMessageRemoveSummon(LONG nSummonId = -1, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessageUnsummon(nSummonId, nSourceId, nTargetId)
    {
    }

    BYTE GetMsgSubType() const override { return 96; }
    CString Describe() const override { return DescribeAs("CMessageRemoveSummon"); }

protected:
    // An entry of flag 0 stays.
    void ChangeTable(CGameObject* pSummon) override;
};
