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
