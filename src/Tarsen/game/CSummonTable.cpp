#include "Tarsen/game/CSummonTable.h"

#include "Tarsen/creatures/CGameSprite.h"

CSummonTable& CSummonTable::GetInstance()
{
    static CSummonTable s_table;
    return s_table;
}

int CSummonTable::CountUsed() const
{
    int nUsed = 0;
    for (const CSummonTableEntry& entry : m_aEntries)
        if (entry.nSummonId != 0 && entry.nSummonerId != 0)
            ++nUsed;
    return nUsed;
}

void CSummonTable::Clear()
{
    for (CSummonTableEntry& entry : m_aEntries)
        entry = CSummonTableEntry();
    m_nLastDismissedId = -1;
}

CSummonTableEntry* CSummonTable::Find(LONG nSummonId)
{
    if (nSummonId == 0 || nSummonId == -1)
        return nullptr;
    for (CSummonTableEntry& entry : m_aEntries)
        if (entry.nSummonId == nSummonId && entry.nSummonerId != 0)
            return &entry;
    return nullptr;
}

BOOL CSummonTable::AddSummon(LONG nSummonId, LONG nSummonerId, BYTE nSummonerAllegiance, BYTE nFlags)
{
    if (nSummonerAllegiance != 2 || nSummonId == 0 || nSummonId == -1 || nSummonerId == 0 || nSummonerId == -1)
        return FALSE;
    for (CSummonTableEntry& entry : m_aEntries) {
        if (entry.nSummonId == 0 || entry.nSummonerId == 0) {
            entry.nSummonId = nSummonId;
            entry.nSummonerId = nSummonerId;
            entry.nFlags = nFlags;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CSummonTable::Unsummon(LONG nSummonId)
{
    CSummonTableEntry* pEntry = Find(nSummonId);
    if (pEntry == nullptr || pEntry->nFlags != 0)
        return FALSE;
    *pEntry = CSummonTableEntry();
    m_nLastDismissedId = nSummonId;
    return TRUE;
}

BOOL CSummonTable::RemoveCreature(LONG nSummonId)
{
    CSummonTableEntry* pEntry = Find(nSummonId);
    if (pEntry == nullptr || pEntry->nFlags != 1)
        return FALSE;
    *pEntry = CSummonTableEntry();
    return TRUE;
}

void CSummonTable::AddCreature(CGameSprite& sprite)
{
    CCreatureFileBaseStats& base = sprite.m_baseStats;
    const BYTE nSlot = base.U8(CCreatureFileBaseStats::SUMMON_SLOT);
    if (nSlot == 0)
        return;
    if (nSlot <= CSUMMONTABLE_ENTRIES) {
        CSummonTableEntry& entry = m_aEntries[nSlot - 1];
        entry.nSummonId = sprite.GetId();
        entry.nFlags = base.U8(CCreatureFileBaseStats::SUMMON_FLAG);
    }
    base.SetU8(CCreatureFileBaseStats::SUMMON_SLOT, 0);
    base.SetU8(CCreatureFileBaseStats::SUMMON_FLAG, 0);
}
