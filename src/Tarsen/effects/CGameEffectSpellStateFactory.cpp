#include "Tarsen/effects/CGameEffectSpellStateFactory.h"

#include "Tarsen/effects/VelkaraCGameEffectApplyEffectsList.h"
#include "Tarsen/effects/VelkaraCGameEffectSpellState.h"

CGameEffect* CGameEffectSpellStateFactory::Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                                  LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
    if (record.effectID == 402)
        return new VelkaraCGameEffectApplyEffectsList(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
    if (VelkaraCGameEffectSpellState::HasRow(record.effectID))
        return new VelkaraCGameEffectSpellState(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
    return nullptr;
}
