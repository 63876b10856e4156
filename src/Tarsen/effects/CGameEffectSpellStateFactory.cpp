/*
 * Turns an item effect record into the effect object for its opcode. The fixed opcode table is
 * searched first; after it, four classes are asked in turn whether they have a row for the opcode,
 * and the first that does is built from the record.
 */
#include "Tarsen/effects/CGameEffectSpellStateFactory.h"

#include "Tarsen/effects/CGameEffectFamily.h"
#include "Tarsen/effects/VelkaraCGameEffectAllSaves.h"
#include "Tarsen/effects/VelkaraCGameEffectApplyEffectsList.h"
#include "Tarsen/effects/VelkaraCGameEffectDamageReduction.h"
#include "Tarsen/effects/VelkaraCGameEffectFeatMode.h"
#include "Tarsen/effects/VelkaraCGameEffectRemoveSpellEffects.h"
#include "Tarsen/effects/VelkaraCGameEffectRestoration.h"
#include "Tarsen/effects/VelkaraCGameEffectSlayRaceChance.h"
#include "Tarsen/effects/VelkaraCGameEffectSlowPoison.h"
#include "Tarsen/effects/VelkaraCGameEffectSpecial.h"
#include "Tarsen/effects/VelkaraCGameEffectSpellBurst.h"
#include "Tarsen/effects/VelkaraCGameEffectSpellState.h"
#include "Tarsen/effects/VelkaraCGameEffectVampiricTouch.h"

namespace {

// Each row pairs an opcode with the maker of one class; 436 and 443 share the damage reduction
// class. An opcode listed here is tried before the HasRow tests in Create.
const CGameEffectFamilyRow s_aRows[] = {
    {238, MakeFamilyEffect<VelkaraCGameEffectAllSaves>},
    {239, MakeFamilyEffect<VelkaraCGameEffectSlowPoison>},
    {241, MakeFamilyEffect<VelkaraCGameEffectVampiricTouch>},
    {254, MakeFamilyEffect<VelkaraCGameEffectRemoveSpellEffects>},
    {284, MakeFamilyEffect<VelkaraCGameEffectSlayRaceChance>},
    {402, MakeFamilyEffect<VelkaraCGameEffectApplyEffectsList>},
    {436, MakeFamilyEffect<VelkaraCGameEffectDamageReduction>},
    {443, MakeFamilyEffect<VelkaraCGameEffectDamageReduction>},
    {447, MakeFamilyEffect<VelkaraCGameEffectRestoration>},
};

} // namespace

// Each route passes on the same record, source, target and placement unchanged, so the opcode
// alone decides which class is built.
CGameEffect* CGameEffectSpellStateFactory::Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                                  LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
    if (CGameEffect* pEffect =
            CGameEffectFamily::Create(s_aRows, record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement))
        return pEffect;
    // The order matters if two of these classes have a row for the same opcode: the earlier test
    // wins and the later class is not asked.
    if (VelkaraCGameEffectSpellState::HasRow(record.effectID))
        return new VelkaraCGameEffectSpellState(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
    if (VelkaraCGameEffectFeatMode::HasRow(record.effectID))
        return new VelkaraCGameEffectFeatMode(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
    if (VelkaraCGameEffectSpecial::HasRow(record.effectID))
        return new VelkaraCGameEffectSpecial(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
    if (VelkaraCGameEffectSpellBurst::HasRow(record.effectID))
        return new VelkaraCGameEffectSpellBurst(record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
    return nullptr;
}
