// CMessageUnsummon.h — a summon dismissed on the machine that controls it: the other
// machines clear its entry of flag 0 and dismiss it there too.
#pragma once
#include "Tarsen/messages/CMessageSummon.h"

class CGameObject;

class CMessageUnsummon : public CMessageSummon {
public:
    explicit CMessageUnsummon(LONG nSummonId = -1, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessageSummon(nSummonId, nSourceId, nTargetId)
    {
    }

    BYTE GetMsgSubType() const override { return 89; }
    // The creature's pair: 11 bytes; nothing when it cannot be had.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // An unmapped pair leaves the creature -1 (the Run then does nothing).
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Where the creature is controlled elsewhere: an entry of flag 1 stays.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageUnsummon"); }

protected:
    // The table's change for the creature, held.
    virtual void ChangeTable(CGameObject* pSummon);
    CString DescribeAs(LPCSTR pszClass) const;
};
