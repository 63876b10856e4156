// Creature operations that many effect classes share: small statistic adjustments, the
// slowing and panic routines, portrait icons and spell states. The derived and bonus
// statistics they write are rebuilt on every pass, so each effect applies them again.
#include "Tarsen/effects/CGameEffect.h"

#include <algorithm>
#include <atomic>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "sarnic/core/SnUtil.h"

namespace {

// These are bits of m_generalState: slowing and panic are set below, haste is only tested.
constexpr DWORD SHARED_STATE_PANIC = 0x4;
constexpr DWORD SHARED_STATE_HASTED = 0x8000;
constexpr DWORD SHARED_STATE_SLOWED = 0x10000;
constexpr DWORD SHARED_OPCODE_HASTE = 16;
constexpr DWORD SHARED_ICON_PANIC = 36;
constexpr DWORD SHARED_ICON_SLOW = 41;
constexpr LONG SHARED_MAX_SPELL_RESISTANCE = 50;
constexpr int SHARED_RESISTANCE_SPELL = 18 - 14; // statistic 18 in the resistances from 14
constexpr int SHARED_SAVE_REFLEX = 1;

constexpr BYTE SHARED_LAST_COLOR_RANGE = 63;
std::atomic<BOOL> s_bColorRangeReported{FALSE};

// Without a game the refresh is skipped, so the state and icon changes before it still stand.
void RefreshPortraitOf(CGameSprite* pSprite)
{
    if (COrvGame* pGame = ::Game())
        pGame->RefreshPortrait(pGame->GetPartySlot(pSprite->GetId()), TRUE);
}

} // namespace

// The larger value wins and amounts don't add up: with 5 stored, 3 leaves 5 and 7 makes it 7. A
// negative amount can't lower the part.
void CGameEffect::RaiseArmorClassComponent(CGameSprite* pSprite, SHORT nAmount)
{
    SHORT& nPart = pSprite->m_derivedStats.m_aArmorClassParts[2];
    nPart = std::max(nPart, nAmount);
}

// The cap of 0 to 50 applies after each call, so order matters: 45 plus 10 minus 10 ends at 40,
// while 45 minus 10 plus 10 ends at 45.
void CGameEffect::AdjustSpellResistance(CGameSprite* pSprite, LONG nAmount)
{
    SHORT& nResistance = pSprite->m_derivedStats.m_aResistances[SHARED_RESISTANCE_SPELL];
    nResistance = (SHORT)std::clamp<LONG>((SHORT)(nResistance + nAmount), 0, SHARED_MAX_SPELL_RESISTANCE);
}

void CGameEffect::AdjustToHit(CGameSprite* pSprite, LONG nAmount)
{
    pSprite->m_derivedStats.m_nBaseAttackBonus = (SHORT)(pSprite->m_derivedStats.m_nBaseAttackBonus + nAmount);
}

// Changes of the same sign don't stack. m_nStrongestDexterityChange holds what is already in the
// bonus, so only the difference is added: after 2, a change of 4 adds 2 more. A weaker change or 0
// does nothing.
void CGameEffect::SetDexterityModifier(CGameSprite* pSprite, LONG nAmount)
{
    LONG& nStored = pSprite->m_nStrongestDexterityChange;
    if ((nAmount > 0 && nAmount > nStored) || (nAmount < 0 && nAmount < nStored)) {
        pSprite->m_effectBonusStats.m_nDEX = (SHORT)(pSprite->m_effectBonusStats.m_nDEX + (nAmount - nStored));
        nStored = nAmount;
    }
}

void CGameEffect::StopMovement(CGameSprite* pSprite)
{
    if (pSprite->m_animation != nullptr)
        pSprite->m_animation->SetMoveScale(0);
    // The scale is zeroed on each call, but the sequence message goes out once, because Update
    // clears m_firstApplication after the first ApplyEffect.
    if (m_firstApplication && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetSequence(pSprite->GetId(), pSprite->GetId()), FALSE);
}

// Haste effects are taken out of both lists before the slow is applied. The penalties go to
// statistics that are rebuilt, so nothing here has to undo them.
void CGameEffect::ApplySlow(CGameSprite* pSprite)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    if (stats.m_generalState & SHARED_STATE_HASTED)
        RemoveAllOfTypeFromBoth(pSprite, SHARED_OPCODE_HASTE, -1);
    stats.m_generalState |= SHARED_STATE_SLOWED;
    stats.m_aArmorClassParts[0] = (SHORT)(stats.m_aArmorClassParts[0] - 2);
    stats.m_nBaseAttackBonus = (SHORT)(stats.m_nBaseAttackBonus - 2);
    stats.m_aSavingThrows[SHARED_SAVE_REFLEX] = (SHORT)(stats.m_aSavingThrows[SHARED_SAVE_REFLEX] - 2);
    pSprite->m_effectBonusStats.m_nDamageModifier = (SHORT)(pSprite->m_effectBonusStats.m_nDamageModifier - 2);
    // Three attacks become two; a creature with one or two keeps them.
    if (stats.m_nNumberOfAttacks > 2)
        --stats.m_nNumberOfAttacks;
    // A scale of 0 means something such as StopMovement holds the creature; setting half speed
    // would let it move again.
    if (pSprite->m_animation != nullptr && pSprite->m_animation->GetMoveScale() != 0) {
        // Half the default, not half the current scale, so repeated passes don't slow it further.
        pSprite->m_animation->SetMoveScale(pSprite->m_animation->GetMoveScaleDefault() / 2);
        // Clearing on every pass would wipe each path given while the slow lasts.
        if (m_firstApplication)
            pSprite->ClearPath();
    }
    AddPortraitIcon(pSprite, SHARED_ICON_SLOW);
}

void CGameEffect::ApplyPanic(CGameSprite* pSprite)
{
    pSprite->CheckSpecialDialog();
    pSprite->m_derivedStats.m_generalState |= SHARED_STATE_PANIC;
    AddPortraitIcon(pSprite, SHARED_ICON_PANIC);
}

// An effect of the opcode can sit in either list, and each list gets its own current position.
void CGameEffect::RemoveAllOfTypeFromBoth(CGameSprite* pSprite, DWORD nOpcode, LONG nParam2)
{
    pSprite->m_equippedEffects.RemoveAllOfType(pSprite, nOpcode, pSprite->m_equippedEffects.m_posCurrent, nParam2);
    pSprite->m_aEffects.RemoveAllOfType(pSprite, nOpcode, pSprite->m_aEffects.m_posCurrent, nParam2);
}

// The icon is added before the refresh so that the redrawn portrait can show it.
void CGameEffect::AddPortraitIcon(CGameSprite* pSprite, DWORD nIcon)
{
    pSprite->AddPortraitIcon(nIcon);
    RefreshPortraitOf(pSprite);
}

void CGameEffect::SetSpellState(CGameSprite* pSprite, DWORD nState)
{
    SN_ASSERT(nState < CDERIVEDSTATS_SPELL_STATES, "nState < 256");
    pSprite->m_derivedStats.SetSpellState((int)nState, TRUE);
}

// In the off-hand slot, ranges 0x10 to 0x1F move to 0x20 to 0x2F: 0x13 becomes 0x23. Other ranges
// pass unchanged.
BYTE CGameEffect::GetOffHandRange(CGameSprite* pSprite, BYTE nRange) const
{
    if (m_itemSlot == pSprite->GetOffHandSlot() && (nRange & 0xF0) == 0x10)
        return (BYTE)(0x20 | (nRange & 0x0F));
    return nRange;
}

BYTE CGameEffect::TakeColorRange(CGameSprite* pSprite)
{
    pSprite->m_bColorEffectsReset = TRUE;
    const BYTE nRange = GetOffHandRange(pSprite, (BYTE)m_param2);
    // Writing the range back is harmless on the next pass, since 0x23 no longer matches the 0x10
    // group.
    m_param2 = nRange;
    return nRange;
}

// Each colour goes both to the animation and to the list of applied effects. The creature must
// have an animation; an unknown range changes neither.
void CGameEffect::GiveColorEffect(CGameSprite* pSprite, BYTE nKind, BYTE nRange, COLORREF rgb, BYTE nPeriod)
{
    if (nRange == CCOLOREFFECTS_ALL_RANGES) {
        pSprite->m_animation->SetColorEffectAll(nKind, rgb, nPeriod);
        pSprite->m_derivedStats.m_appliedColorEffects.AddTail(CColorEffect{nKind, nRange, rgb, nPeriod});
    } else if (IsColorRangeKnown(nRange)) {
        pSprite->m_animation->SetColorEffect(nKind, nRange, rgb, nPeriod);
        pSprite->m_derivedStats.m_appliedColorEffects.AddTail(CColorEffect{nKind, nRange, rgb, nPeriod});
    }
}

LONG CGameEffect::ApplySolidColorByRange(CGameSprite* pSprite, BYTE nKind)
{
    // A creature whose animation this data lacks has no colours to change.
    if (pSprite->m_animation == nullptr)
        return 1;
    const BYTE nRange = TakeColorRange(pSprite);
    // The colour is the upper three bytes: 0x11223344 gives 0x00112233. The unsigned cast keeps a
    // negative m_param1 from shifting in ones.
    const COLORREF rgb = (COLORREF)((DWORD)m_param1 >> 8);
    auto apply = [&](BYTE nOne) {
        pSprite->m_animation->SetColorEffect(nKind, nOne, rgb, 1);
        pSprite->m_derivedStats.m_appliedColorEffects.AddTail(CColorEffect{nKind, nOne, rgb, 1});
    };
    // Unlike GiveColorEffect, all ranges here means each tint range in turn, with its own record.
    if (nRange == CCOLOREFFECTS_ALL_RANGES) {
        for (BYTE nOne : CGAMEEFFECT_TINT_RANGES)
            apply(nOne);
    } else if (IsColorRangeKnown(nRange)) {
        apply(nRange);
    }
    return 1;
}

BOOL CGameEffect::IsColorRangeKnown(BYTE nRange)
{
    if (nRange <= SHARED_LAST_COLOR_RANGE)
        return TRUE;
    // exchange returns the old value, so only the first caller reports, even with several threads.
    if (!s_bColorRangeReported.exchange(TRUE))
        SnReport(__LINE__, __FILE__, "colour effect: a range past the animations' ranges colours nothing");
    return FALSE;
}
