/*
 * Passes the summon's id to the shared table and ignores the object given.
 */
#include "Tarsen/messages/CMessageRemoveSummon.h"

#include "Tarsen/game/CSummonTable.h"

void CMessageRemoveSummon::ChangeTable(CGameObject*)
{
    CSummonTable::GetInstance().RemoveCreature(m_nSummonId);
}
