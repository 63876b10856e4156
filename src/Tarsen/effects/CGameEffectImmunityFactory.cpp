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

// What every class's constructor takes.
struct Build {
    const ITEM_EFFECT& record;
    const POINT& ptSource;
    LONG nSourceId;
    LONG nTargetX;
    LONG nTargetY;
    BYTE nPlacement;
};

template <class T> CGameEffect* Make(const Build& b)
{
    return new T(b.record, b.ptSource, b.nSourceId, b.nTargetX, b.nTargetY, b.nPlacement);
}

} // namespace

CGameEffect* CGameEffectImmunityFactory::Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                                LONG nTargetX, LONG nTargetY, BYTE nPlacement)
{
    const Build b{record, ptSource, nSourceId, nTargetX, nTargetY, nPlacement};
    switch (record.effectID) {
    case 32: return Make<CGameEffectResurrect>(b);
    case 41: return Make<CGameEffectSparkle>(b);
    case 43: return Make<CGameEffectStoneToFlesh>(b);
    case 55: return Make<CGameEffectSlay>(b);
    case 58: return Make<CGameEffectDispelEffects>(b);
    case 68: return Make<CGameEffectUnsummon>(b);
    case 83: return Make<CGameEffectImmunityToProjectile>(b);
    case 100: return Make<CGameEffectProtectionFromCreature>(b);
    case 101: return Make<CGameEffectImmunityToEffect>(b);
    case 102: return Make<CGameEffectImmunityToSpellLevel>(b);
    case 110: return Make<CGameEffectRetreatFrom>(b);
    case 111: return Make<CGameEffectCreateWeapon>(b);
    case 112: return Make<CGameEffectDestroyWeapon>(b);
    case 117: return Make<CGameEffectShowArea>(b);
    case 120: return Make<CGameEffectImmunityToWeapon>(b);
    case 144: return Make<CGameEffectDisableButton>(b);
    case 145: return Make<CGameEffectDisableSpellType>(b);
    case 146: return Make<CGameEffectCastSpell>(b);
    case 147: return Make<CGameEffectLearnSpell>(b);
    case 148: return Make<CGameEffectCastSpellPoint>(b);
    case 169: return Make<CGameEffectBlockPortraitIcon>(b);
    case 171: return Make<CGameEffectGiveSpell>(b);
    case 172: return Make<CGameEffectRemoveInnateAbility>(b);
    case 177: return Make<CGameEffectApplyEffectByType>(b);
    case 178: return Make<CGameEffectAttackBonusVsType>(b);
    case 179: return Make<CGameEffectDamageBonusVsType>(b);
    case 180: return Make<CGameEffectRestrictItem>(b);
    case 181: return Make<CGameEffectRestrictItemType>(b);
    case 182: return Make<CGameEffectApplyEffectOnItem>(b);
    case 183: return Make<CGameEffectApplyEffectOnItemType>(b);
    case 206:
    case 290: return Make<CGameEffectImmunitySpell>(b);
    case 208: return Make<CGameEffectMinimumHitPoints>(b);
    case 218: return Make<CGameEffectProtectiveSkin>(b);
    default: return nullptr;
    }
}
