// CMessageAddSummon.h — a summoning added an entry of flag 0 to the summon table on the
// machine that controls the summoned creature; the other machines add the same entry.
#pragma once
#include "Tarsen/messages/CMessageSummon.h"

class CMessageAddSummon : public CMessageSummon {
public:
    explicit CMessageAddSummon(LONG nSummonId = -1, LONG nSummonerId = -1, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessageSummon(nSummonId, nSourceId, nTargetId), m_nSummonerId(nSummonerId)
    {
    }

    BYTE GetMsgSubType() const override { return 88; }
    // The summoned creature's pair and the summoner's (the none pair when it cannot be had):
    // 19 bytes; nothing when the summoned creature cannot be had.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // An unmapped first pair leaves the creature -1; an unmapped summoner pair other than the
    // none pair refuses the frame.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Where both are creatures controlled elsewhere, the entry is added when the summoner is
    // of the party's side and the table has a free entry.
    void Run() override;
    CString Describe() const override;

    LONG m_nSummonerId;

protected:
    virtual BYTE GetEntryFlag() const { return 0; }
    CString DescribeAs(LPCSTR pszClass) const;
};
