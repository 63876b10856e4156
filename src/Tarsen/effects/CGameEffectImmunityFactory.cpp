/*
 * Maps the opcodes of one family of effects to the classes that carry them out. A constant table
 * pairs each opcode with an instance of the MakeFamilyEffect template, and Create hands that
 * table, with the record and the placement values, to the lookup the effect families share. The
 * classes themselves are named only in the table, so callers need nothing but the base class. The
 * headers above are needed because each template instance builds an object of its class. A new
 * effect of this family therefore takes two changes here, its include and its row.
 */
#include "Tarsen/effects/CGameEffectImmunityFactory.h"

#include "Tarsen/effects/CGameEffectApplyEffectByType.h"
#include "Tarsen/effects/CGameEffectApplyEffectOnItem.h"
#include "Tarsen/effects/CGameEffectApplyEffectOnItemType.h"
#include "Tarsen/effects/CGameEffectAttackBonusVsType.h"
#include "Tarsen/effects/CGameEffectBlockPortraitIcon.h"
#include "Tarsen/effects/CGameEffectCastSpell.h"
#include "Tarsen/effects/CGameEffectCastSpellPoint.h"
#include "Tarsen/effects/CGameEffectCreateWeapon.h"
#include "Tarsen/effects/CGameEffectDamageBonusVsType.h"
#include "Tarsen/effects/CGameEffectDestroyWeapon.h"
#include "Tarsen/effects/CGameEffectDisableButton.h"
#include "Tarsen/effects/CGameEffectDisableSpellType.h"
#include "Tarsen/effects/CGameEffectDispelEffects.h"
#include "Tarsen/effects/CGameEffectFamily.h"
#include "Tarsen/effects/CGameEffectGiveSpell.h"
#include "Tarsen/effects/CGameEffectImmunitySpell.h"
#include "Tarsen/effects/CGameEffectImmunityToEffect.h"
#include "Tarsen/effects/CGameEffectImmunityToProjectile.h"
#include "Tarsen/effects/CGameEffectImmunityToSpellLevel.h"
#include "Tarsen/effects/CGameEffectImmunityToWeapon.h"
#include "Tarsen/effects/CGameEffectLearnSpell.h"
#include "Tarsen/effects/CGameEffectMinimumHitPoints.h"
#include "Tarsen/effects/CGameEffectProtectionFromCreature.h"
#include "Tarsen/effects/CGameEffectProtectiveSkin.h"
#include "Tarsen/effects/CGameEffectRemoveInnateAbility.h"
#include "Tarsen/effects/CGameEffectRestrictItem.h"
#include "Tarsen/effects/CGameEffectRestrictItemType.h"
#include "Tarsen/effects/CGameEffectResurrect.h"
#include "Tarsen/effects/CGameEffectRetreatFrom.h"
#include "Tarsen/effects/CGameEffectShowArea.h"
#include "Tarsen/effects/CGameEffectSlay.h"
#include "Tarsen/effects/CGameEffectSparkle.h"
#include "Tarsen/effects/CGameEffectStoneToFlesh.h"
#include "Tarsen/effects/CGameEffectUnsummon.h"

namespace {

// Rows stand in ascending opcode order and no opcode occurs twice; keep both when adding one, so
// that an opcode has a single, easily found class. Two opcodes may share a class: 206 and 290 both
// build CGameEffectImmunitySpell, which later reads its own opcode to decide whether to show
// feedback. Opcode 32 is the one the healing effect writes into its record to raise a creature
// before healing it.
const CGameEffectFamilyRow s_aRows[] = {
    {32, MakeFamilyEffect<CGameEffectResurrect>},
    {41, MakeFamilyEffect<CGameEffectSparkle>},
    {43, MakeFamilyEffect<CGameEffectStoneToFlesh>},
    {55, MakeFamilyEffect<CGameEffectSlay>},
    {58, MakeFamilyEffect<CGameEffectDispelEffects>},
    {68, MakeFamilyEffect<CGameEffectUnsummon>},
    {83, MakeFamilyEffect<CGameEffectImmunityToProjectile>},
    {100, MakeFamilyEffect<CGameEffectProtectionFromCreature>},
    {101, MakeFamilyEffect<CGameEffectImmunityToEffect>},
    {102, MakeFamilyEffect<CGameEffectImmunityToSpellLevel>},
    {110, MakeFamilyEffect<CGameEffectRetreatFrom>},
    {111, MakeFamilyEffect<CGameEffectCreateWeapon>},
    {112, MakeFamilyEffect<CGameEffectDestroyWeapon>},
    {117, MakeFamilyEffect<CGameEffectShowArea>},
    {120, MakeFamilyEffect<CGameEffectImmunityToWeapon>},
    {144, MakeFamilyEffect<CGameEffectDisableButton>},
    {145, MakeFamilyEffect<CGameEffectDisableSpellType>},
    {146, MakeFamilyEffect<CGameEffectCastSpell>},
    {147, MakeFamilyEffect<CGameEffectLearnSpell>},
    {148, MakeFamilyEffect<CGameEffectCastSpellPoint>},
    {169, MakeFamilyEffect<CGameEffectBlockPortraitIcon>},
    {171, MakeFamilyEffect<CGameEffectGiveSpell>},
    {172, MakeFamilyEffect<CGameEffectRemoveInnateAbility>},
    {177, MakeFamilyEffect<CGameEffectApplyEffectByType>},
    {178, MakeFamilyEffect<CGameEffectAttackBonusVsType>},
    {179, MakeFamilyEffect<CGameEffectDamageBonusVsType>},
    {180, MakeFamilyEffect<CGameEffectRestrictItem>},
    {181, MakeFamilyEffect<CGameEffectRestrictItemType>},
    {182, MakeFamilyEffect<CGameEffectApplyEffectOnItem>},
    {183, MakeFamilyEffect<CGameEffectApplyEffectOnItemType>},
    {206, MakeFamilyEffect<CGameEffectImmunitySpell>},
    {208, MakeFamilyEffect<CGameEffectMinimumHitPoints>},
    {218, MakeFamilyEffect<CGameEffectProtectiveSkin>},
    {290, MakeFamilyEffect<CGameEffectImmunitySpell>},
};

} // namespace

// Holds no logic of its own: the table goes along without a separate row count, so adding a row
// needs no change here. The result may be null and must be checked before use; otherwise the
// caller has to free it or hand it on.
CGameEffect* CGameEffectImmunityFactory::Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                                LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
    return CGameEffectFamily::Create(s_aRows, record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement);
}
