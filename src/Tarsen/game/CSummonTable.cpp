#include "Tarsen/game/CSummonTable.h"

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
