#include "Tarsen/messages/CMessageRemoveSummon.h"

#include "Tarsen/game/CSummonTable.h"

void CMessageRemoveSummon::ChangeTable()
{
    CSummonTable::GetInstance().RemoveCreature(m_nSummonId);
}
