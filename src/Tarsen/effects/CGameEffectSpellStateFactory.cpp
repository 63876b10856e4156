#include "Tarsen/effects/CGameEffectSpellStateFactory.h"

#include "Tarsen/effects/VelkaraCGameEffectApplyEffectsList.h"
#include "Tarsen/effects/VelkaraCGameEffectDamageReduction.h"
#include "Tarsen/effects/VelkaraCGameEffectRemoveSpellEffects.h"
#include "Tarsen/effects/VelkaraCGameEffectRestoration.h"
#include "Tarsen/effects/VelkaraCGameEffectSlayRaceChance.h"
#include "Tarsen/effects/VelkaraCGameEffectSlowPoison.h"
#include "Tarsen/effects/VelkaraCGameEffectSpellState.h"
#include "Tarsen/effects/VelkaraCGameEffectVampiricTouch.h"

CGameEffect* CGameEffectSpellStateFactory::Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                                  LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
#define SPELL_STATE_CASE(nOpcode, TClass)                                                                              \
    case nOpcode:                                                                                                      \
        return new TClass(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
    switch (record.effectID) {
        SPELL_STATE_CASE(239, VelkaraCGameEffectSlowPoison)
        SPELL_STATE_CASE(241, VelkaraCGameEffectVampiricTouch)
        SPELL_STATE_CASE(254, VelkaraCGameEffectRemoveSpellEffects)
        SPELL_STATE_CASE(284, VelkaraCGameEffectSlayRaceChance)
        SPELL_STATE_CASE(402, VelkaraCGameEffectApplyEffectsList)
        SPELL_STATE_CASE(436, VelkaraCGameEffectDamageReduction)
        SPELL_STATE_CASE(447, VelkaraCGameEffectRestoration)
    default:
        break;
    }
#undef SPELL_STATE_CASE
    if (VelkaraCGameEffectSpellState::HasRow(record.effectID))
        return new VelkaraCGameEffectSpellState(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
    return nullptr;
}
