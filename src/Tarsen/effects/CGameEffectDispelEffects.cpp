/*
 * Takes the listed abilities from the creature, then effects from its timed list, then equips its
 * items again and destroys the item in the summoned-weapon slot. It ends after one application and
 * marks the stats as changed.
 */
#include "Tarsen/effects/CGameEffectDispelEffects.h"

#include <cstdlib>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectDestroyWeapon.h"
#include "Tarsen/effects/CGameEffectList.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

// The innate abilities a dispel takes one use of.
const char* const DISPEL_ABILITIES[] = {"SpIn126", "SpIn127", "SpIn128", "SpIn129", "SpIn130", "SpIn131", "SpIn132"};

} // namespace

LONG CGameEffectDispelEffects::ApplyEffect(CGameSprite* pSprite)
{
    for (const char* pszAbility : DISPEL_ABILITIES)
        pSprite->RemoveSpecialAbility(CResRef(pszAbility));
    const BOOL bLevelTest = m_param2 != 0;
    // One roll from 0 to 99 serves the whole call; without the level test it is 0 and the log
    // shows -1.
    const BYTE nRoll = bLevelTest ? (BYTE)(CrtRand() % 100) : 0;
    CGameEffectList& list = pSprite->m_aEffects;
    // The list's current position is passed on only when it holds this very effect; otherwise the
    // removal gets null.
    POSITION posThis = list.m_posCurrent;
    if (posThis != nullptr && list.GetEffect(posThis) != this)
        posThis = nullptr;
    const int nBefore = list.GetCount();
    list.RemoveEffects(posThis, TRUE, bLevelTest, nRoll, (BYTE)(m_casterLevel & 0xFF));
    LogPrintf("Dispel at level %u (roll %d) takes %d effects from %d\n", (unsigned)(m_casterLevel & 0xFF),
              bLevelTest ? (int)nRoll : -1, nBefore - list.GetCount(), (int)pSprite->GetId());
    pSprite->ReequipAllItems();
    CGameEffectDestroyWeapon::DestroySlotItem(pSprite, CGameEffectDestroyWeapon::SLOT_SUMMONED);
    pSprite->m_bColorRangesChanged = TRUE;
    pSprite->m_bColorEffectsReset = TRUE;
    pSprite->m_bAnimationChanged = TRUE;
    m_done = TRUE;
    m_statsChanged = TRUE;
    return 1;
}
