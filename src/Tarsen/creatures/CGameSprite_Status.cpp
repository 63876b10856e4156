// The creature's status update. One step per creature in 16 ticks, spread by object id, or
// at once when its effects changed: the coming round's dice, the rebuild of its derived
// statistics from its base statistics and effects, and what follows from them (walking
// speed and encumbrance, colours, a new animation, forced berserk and panic, companions,
// intoxication and fatigue). While it runs, readers of its statistics use the copy taken
// before it (m_derivedStatsSnapshot, m_bEffectPassIdle 0). Only the controlling machine
// runs it; the others learn the results through messages.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddProjectileImmunities.h"
#include "Tarsen/messages/CMessageAddWeaponImmunities.h"
#include "Tarsen/messages/CMessageApplyColors.h"
#include "Tarsen/messages/CMessageChangeAnimation.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetColors.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/messages/CMessageSetSpellLevelImmunity.h"
#include "platform/Random.h"
#include "sarnic/video/CVidImage.h"

namespace {

constexpr SHORT CGAMESPRITESTATUS_MAX_PASSES = 5;
constexpr int CGAMESPRITESTATUS_MAX_EFFECT_PASSES = 8;
constexpr DWORD CGAMESPRITESTATUS_BERSERK = 0x2;
constexpr DWORD CGAMESPRITESTATUS_PANIC = 0x4;
constexpr DWORD CGAMESPRITESTATUS_FROZEN = 0x40;
constexpr DWORD CGAMESPRITESTATUS_PETRIFIED = 0x80;
constexpr DWORD CGAMESPRITESTATUS_DEAD_STATES = 0x8C0;
constexpr SHORT CGAMESPRITESTATUS_ATTACK = 3;
constexpr SHORT CGAMESPRITESTATUS_BERSERK_ACTION = 124;
constexpr SHORT CGAMESPRITESTATUS_PANIC_ACTION = 24;
constexpr DWORD CGAMESPRITESTATUS_INTOXICATION_PERIOD = 4500; // five game minutes
constexpr DWORD CGAMESPRITESTATUS_BASE_INTOXICATION = 0x066;
constexpr DWORD CGAMESPRITESTATUS_ICON_INTOXICATED = 5;
constexpr DWORD CGAMESPRITESTATUS_ICON_FATIGUED = 39;
constexpr BYTE CGAMESPRITESTATUS_COLOR_PETRIFIED = 72;
constexpr BYTE CGAMESPRITESTATUS_COLOR_FROZEN = 71;
constexpr DWORD CGAMESPRITESTATUS_INTERACTION_CUTSCENE = 0x142;
constexpr BYTE CGAMESPRITESTATUS_ALLY = 5;             // allegiances that travel with the party
constexpr BYTE CGAMESPRITESTATUS_CONTROLLED = 7;
constexpr BYTE CGAMESPRITESTATUS_HOSTILE_FIRST = 30;   // from here on, not on the party's side

// A new animation object from the animation id, colours and facing, its footprint moved with
// it: the footprint is the animation's, so it leaves the search map with the old object and
// comes back with the new one's personal space. The sequence it showed goes on.
void RecreateAnimation(CGameSprite& sprite)
{
    const WORD nSequence = sprite.m_nSequence;
    CGameArea* pArea = sprite.GetArea();
    if (pArea != nullptr &&
        (sprite.m_animation == nullptr || sprite.m_animation->GetListType() != CGameObject::LIST_TOP))
        sprite.MarkSearchMap(FALSE);
    sprite.m_animation.reset(CGameAnimationType::Create(sprite.m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID),
                                                        sprite.m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS,
                                                        (WORD)sprite.m_nDirection));
    if (sprite.m_animation != nullptr) {
        sprite.m_nPersonalSpace = sprite.m_animation->GetPersonalSpace();
        if (pArea != nullptr && sprite.m_animation->GetListType() != CGameObject::LIST_TOP)
            sprite.MarkSearchMap(TRUE);
    }
    sprite.SetSequence(CGameAnimationType::SEQ_READY);
    sprite.SetSequence(nSequence);
    sprite.EquipAll(TRUE);
}

CMessageDispatcher& StatusDispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

BOOL StatusControlledElsewhere(const CGameSprite& sprite)
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen() && !sprite.IsLocallyControlled();
}

CScriptAction ForcedStatusAction(SHORT nId, LONG n1, LONG n2, LONG n3)
{
    CScriptAction action;
    action.m_nActionId = nId;
    action.m_nParam1 = n1;
    action.m_nParam2 = n2;
    action.m_nParam3 = n3;
    action.m_ptTarget = POINT{-1, -1};
    return action;
}

} // namespace

SHORT CGameSprite::RebuildAnimation()
{
    ++m_nAnimationRebuilds;
    if (StatusControlledElsewhere(*this))
        return 0;
    // Asked again from inside an update: one more pass once this one ends.
    if (!m_bEffectPassIdle) {
        ++m_statusPassesPending;
        return 1;
    }
    SHORT nResult = 1;
    for (;;) {
        m_bEffectPassIdle = FALSE;
        m_statusPassesPending = std::min(m_statusPassesPending, CGAMESPRITESTATUS_MAX_PASSES);
        if (((DWORD)m_id ^ m_updateCounter) % 16 == 0 || m_bEffectsChanged || m_bUpdateRequested ||
            m_equippedEffects.HasDueEffect() || m_aEffects.HasDueEffect())
            nResult = StatusStep();
        // Calls past the fifth are dropped before the next pass is counted.
        m_statusPassesPending = std::min(m_statusPassesPending, CGAMESPRITESTATUS_MAX_PASSES);
        if (m_statusPassesPending <= 0)
            break;
        --m_statusPassesPending;
    }
    m_bEffectPassIdle = TRUE;
    COrvGame* pGame = Game();
    if (pGame != nullptr && pGame->m_worldTime.m_active)
        UpdateColorEffects(TRUE);
    return nResult;
}

LONG CGameSprite::GetWeightAllowance()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return 0;
    const CRuleTables& rules = pGame->m_cRuleTables;
    const LONG nStrength = rules.GetTable(CRuleTables::TABLE_STRMOD).GetInt(3, m_derivedStats.m_nSTR);
    return (LONG)((float)nStrength * (float)rules.GetEncumbrancePercent(this) / 100.0f);
}

SHORT CGameSprite::StatusStep()
{
    COrvGame* pGame = Game();
    SHORT nResult = 1;
    m_lastStatusTime = pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0;
    for (BYTE& nRoll : m_saveRolls)
        nRoll = (BYTE)(CrtRand() % 20 + 1);
    m_percentRoll = (BYTE)(CrtRand() % 100);
    const BOOL bPartyMember = pGame != nullptr && pGame->GetPartySlot(m_id) != -1;
    const BYTE nScale = m_animation != nullptr ? m_animation->GetMoveScale() : 0;
    const BYTE nDefault = m_animation != nullptr ? m_animation->GetMoveScaleDefault() : 0;
    DWORD nWeight = 0;
    LONG nAllowance = 0;
    BOOL bScaleMustChange = FALSE;
    if (bPartyMember) {
        nWeight = GetTotalItemWeight();
        nAllowance = GetWeightAllowance();
        if ((int64_t)nWeight > (int64_t)nAllowance * 120 / 100)
            bScaleMustChange = nScale != 0;
        else if ((int64_t)nWeight > nAllowance)
            bScaleMustChange = nScale != nDefault / 2;
        else
            bScaleMustChange = nScale < nDefault;
    }
    // An effect whose delay or duration has run out needs its pass as much as a new one.
    if (m_bEffectsChanged || bScaleMustChange || m_bUpdateRequested || m_equippedEffects.HasDueEffect() ||
        m_aEffects.HasDueEffect())
        nResult = StatusRebuild(bPartyMember, nWeight, nAllowance) ? 1 : 0;
    if (pGame != nullptr)
        pGame->RefreshPortrait(pGame->GetPartySlot(m_id), FALSE);
    m_prevMoveScale = m_animation != nullptr ? m_animation->GetMoveScale() : 0;
    m_prevStateWord = m_derivedStateFlags;
    return nResult;
}

BOOL CGameSprite::StatusRebuild(BOOL bPartyMember, DWORD nWeight, LONG nAllowance)
{
    COrvGame* pGame = Game();
    m_bEffectsChanged = FALSE;
    m_derivedStatsSnapshot = m_derivedStats;
    m_prevMoveScale = m_animation != nullptr ? m_animation->GetMoveScale() : 0;
    m_prevStateWord = m_derivedStateFlags;
    if (m_animation != nullptr) {
        m_animation->ResetMoveScale();
        int nScale = m_animation->GetMoveScale();
        if (nScale > 0) {
            if (GetAIType().m_nClass == 1 && !IsWearingArmorType(3))
                nScale = (int)(nScale * 1.2f);
            if (m_derivedStats.HasClass(6) &&
                (m_equipment.m_items[CGameSpriteEquipment::SLOT_ARMOR] == nullptr || IsWearingArmorType(0)))
                nScale += m_derivedStats.GetClassLevel(6) / 3;
            if (HasFeat(12))
                nScale += 1;
            m_animation->SetMoveScale((BYTE)std::min(nScale, 255));
        }
        if (m_bColorRangesChanged)
            for (BYTE i = 0; i < 7; ++i)
                m_animation->SetColorRange(i, m_baseStats.U8(CCreatureFileBaseStats::COLORS + i));
        if (m_bColorEffectsReset)
            m_animation->ClearColorEffectsAll();
    }
    if (m_bFootprintMarked && m_bAnimationChanged) {
        RecreateAnimation(*this);
        StatusDispatcher().QueueMessage(
            new CMessageChangeAnimation(m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID), m_id, m_id), FALSE);
    }
    if (m_bColorEffectsReset || m_bAnimationChanged)
        StatusDispatcher().QueueMessage(new CMessageApplyColors(m_id, m_id), FALSE);
    m_bColorRangesChanged = FALSE;
    m_bColorEffectsReset = FALSE;
    m_bAnimationChanged = FALSE;

    m_portraitIcons.clear();
    if (pGame != nullptr)
        pGame->RefreshPortrait(pGame->GetPartySlot(m_id), FALSE);
    // The periodic events belong to the statistics being rebuilt: their effects add them again.
    m_periodicEvents.RemoveAll();
    m_nStrongestDexterityChange = 0;
    const BOOL bApplied = ApplyEffectPass();
    m_bStatsRebuilt = TRUE;
    // A paladin's or ranger's standing follows the reputation the rebuild gave it; a loss asks
    // for one more pass of this update.
    CheckReputationClassLoss();
    const DWORD dwState = m_derivedStateFlags;
    const SHORT nCurrent = m_curAction.m_nActionId;

    if ((dwState & CGAMESPRITESTATUS_BERSERK) != 0 && m_bEnemySeen && nCurrent != CGAMESPRITESTATUS_ATTACK &&
        nCurrent != CGAMESPRITESTATUS_BERSERK_ACTION) {
        ClearActions(FALSE);
        ClearPath();
        m_interrupt = TRUE;
        InsertAction(ForcedStatusAction(CGAMESPRITESTATUS_BERSERK_ACTION, 0x7FFFFFFF, 0, 0));
    }
    if ((m_prevStateWord & CGAMESPRITESTATUS_PANIC) != 0 && (dwState & CGAMESPRITESTATUS_PANIC) == 0 &&
        !m_bMoraleBroken) {
        if (IsLocallyControlled())
            m_bSendChangeArea = TRUE;
        ClearActions(FALSE);
        StatusDispatcher().QueueMessage(new CMessageSetSequence(m_id, m_id), FALSE);
        CScriptAction next;
        GetNextAction(next);
        SetCurrentAction(next);
    }
    if ((dwState & CGAMESPRITESTATUS_PANIC) != 0) {
        ClearActions(FALSE);
        m_interrupt = TRUE;
        InsertAction(ForcedStatusAction(CGAMESPRITESTATUS_PANIC_ACTION, 0, -1, -1));
    } else if (m_curAction.m_nActionId == CGAMESPRITESTATUS_BERSERK_ACTION ||
               m_curAction.m_nActionId == CGAMESPRITESTATUS_PANIC_ACTION) {
        ClearActions(FALSE);
        m_interrupt = TRUE;
        InsertAction(CScriptAction());
    }
    // Allies of the party travel with it as its summons; one turned hostile leaves them.
    if (pGame != nullptr) {
        const BYTE nAllegiance = GetAIType().m_nEnemyAlly;
        if (nAllegiance == CGAMESPRITESTATUS_ALLY || nAllegiance == CGAMESPRITESTATUS_CONTROLLED)
            pGame->AddPartySummon(m_id);
        else if (nAllegiance >= CGAMESPRITESTATUS_HOSTILE_FIRST)
            pGame->RemovePartySummon(m_id);
    }

    const BOOL bHeld = IsUnderCompulsion() || m_nImmobility != 0 ||
                       (pGame != nullptr && pGame->m_bTimeStop && pGame->m_nTimeStopObjectId != m_id);
    if (bHeld) {
        if (m_animation != nullptr)
            m_animation->SetMoveScale(0);
        m_bMovementAllowed = FALSE;
    } else if ((dwState & CGAMESPRITESTATUS_DEAD_STATES) == 0 || m_nSequence == CGameAnimationType::SEQ_DIE) {
        m_bMovementAllowed = TRUE;
    }

    if (pGame != nullptr) {
        const CRuleTables& rules = pGame->m_cRuleTables;
        if (m_derivedStats.m_nStat31 > 0) {
            const BYTE nBase = m_baseStats.U8(CGAMESPRITESTATUS_BASE_INTOXICATION);
            if (m_updateCounter % CGAMESPRITESTATUS_INTOXICATION_PERIOD == 0 && nBase > 0) {
                int nA = 0, nRecovery = 0, nC = 0;
                rules.GetIntoxicationModifiers((BYTE)m_derivedStats.m_nCON, nA, nRecovery, nC);
                m_baseStats.SetU8(CGAMESPRITESTATUS_BASE_INTOXICATION, (BYTE)std::max(0, nBase - nRecovery));
            }
            const LONG v = rules.GetTable(CRuleTables::TABLE_INTOXMOD).GetInt(0, m_derivedStats.m_nStat31);
            m_derivedStats.m_nLuck = (SHORT)(m_derivedStats.m_nLuck + v);
            if (v != 0)
                AddPortraitIcon(CGAMESPRITESTATUS_ICON_INTOXICATED);
            const int nMorale = m_baseStats.U8(CCreatureFileBaseStats::MORALE);
            m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, (BYTE)std::clamp<LONG>(nMorale + v, 0, 20));
        }
        const LONG nFatigue = rules.GetFatigueModifier(m_derivedStats.m_nStat30);
        m_derivedStats.m_nLuck = (SHORT)(m_derivedStats.m_nLuck + nFatigue);
        if (nFatigue != 0)
            AddPortraitIcon(CGAMESPRITESTATUS_ICON_FATIGUED);
    }
    // The values that follow from levels and abilities: the constitution's hit points, spell
    // pools, saving throws and whether a new level is there.
    UpdateLevelValues();
    // What the leader's statistics allow shows on the bar at once.
    if (pGame != nullptr && pGame->GetGroup()->GetLeader() == m_id)
        pGame->m_cButtonArray.RefreshState();

    if (bPartyMember && (pGame == nullptr || pGame->m_nInteractionMode != CGAMESPRITESTATUS_INTERACTION_CUTSCENE)) {
        if ((int64_t)nWeight > (int64_t)nAllowance * 120 / 100) {
            if (m_animation != nullptr)
                m_animation->SetMoveScale(0);
            m_nEncumbranceState = CGAMESPRITE_ENCUMBRANCE_OVERLOADED;
        } else if ((int64_t)nWeight > nAllowance) {
            if (m_animation != nullptr)
                m_animation->SetMoveScale(m_animation->GetMoveScale() / 2);
            m_nEncumbranceState = CGAMESPRITE_ENCUMBRANCE_SLOWED;
        } else {
            m_nEncumbranceState = CGAMESPRITE_ENCUMBRANCE_NORMAL;
        }
        m_derivedStats.m_aStats71[0] = m_nEncumbranceState;
    }
    UpdateWalkStep();

    if (m_animation != nullptr && m_animation->AcceptsColorRanges() &&
        (dwState & (CGAMESPRITESTATUS_PETRIFIED | CGAMESPRITESTATUS_FROZEN)) != 0) {
        const BOOL bPetrified = (dwState & CGAMESPRITESTATUS_PETRIFIED) != 0;
        const BYTE nColor = bPetrified ? CGAMESPRITESTATUS_COLOR_PETRIFIED : CGAMESPRITESTATUS_COLOR_FROZEN;
        m_bColorRangesChanged = TRUE;
        for (BYTE i = 0; i < 7; ++i)
            m_animation->SetColorRange(i, nColor);
        if (!bPetrified)
            m_animation->SetColorRangeAll(nColor);
    }
    if (m_pArea != nullptr && IsLocallyControlled()) {
        m_bSendChangeArea = TRUE;
        SendChangedLooks();
    }
    return bApplied;
}

void CGameSprite::UpdateWalkStep()
{
    if (m_animation == nullptr || m_pPath == nullptr)
        return;
    const BYTE nScale = m_animation->GetMoveScale();
    if (nScale == m_prevMoveScale)
        return;
    const int64_t dx = (int64_t)m_nextWaypoint.x - m_pos.x;
    const int64_t dy = (int64_t)m_nextWaypoint.y - m_pos.y;
    const int64_t d = std::llround(std::sqrt((double)(dy * dy * 16 / 9 + dx * dx)));
    if (d == 0) {
        m_walkStep = POINT{0, 0};
        return;
    }
    if (nScale < 9) {
        m_walkStep.x = (LONG)(dx * 1024 * nScale / d);
        m_walkStep.y = (LONG)((dy * 4 / 3) * 1024 * nScale / d);
        return;
    }
    const int64_t n = d < nScale ? 1 : (d + ((nScale >> 1) & 127)) / nScale;
    m_walkStep.x = (LONG)(dx * 1024 / n);
    m_walkStep.y = (LONG)((dy * 4 / 3) * 1024 / n);
}

void CGameSprite::SendChangedLooks()
{
    CDerivedStats& stats = m_derivedStats;
    const DWORD aColorCounts[2] = {(DWORD)stats.m_appliedColorEffects.GetCount(),
                                   (DWORD)stats.m_appliedColorRanges.GetCount()};
    if (aColorCounts[0] != m_sentColorCounts[0] || aColorCounts[1] != m_sentColorCounts[1]) {
        StatusDispatcher().QueueMessage(new CMessageSetColors(this, m_id, m_id), FALSE);
        m_sentColorCounts[0] = aColorCounts[0];
        m_sentColorCounts[1] = aColorCounts[1];
    }
    const DWORD nWeapons = (DWORD)stats.m_cImmunitiesWeapon.GetCount();
    if (nWeapons != m_sentWeaponImmunities) {
        StatusDispatcher().QueueMessage(new CMessageAddWeaponImmunities(this, m_id, m_id), FALSE);
        m_sentWeaponImmunities = nWeapons;
    }
    const DWORD nProjectiles = (DWORD)stats.m_cImmunitiesProjectile.GetCount();
    if (nProjectiles != m_sentProjectileImmunities) {
        StatusDispatcher().QueueMessage(new CMessageAddProjectileImmunities(this, m_id, m_id), FALSE);
        m_sentProjectileImmunities = nProjectiles;
    }
    DWORD dwLevels = 0;
    for (int nLevel = 1; nLevel <= 9; ++nLevel)
        if ((size_t)nLevel < stats.m_cImmunitiesSpellLevel.m_aValues.size() &&
            stats.m_cImmunitiesSpellLevel.m_aValues[nLevel] != 0)
            dwLevels |= 1u << (nLevel - 1);
    if (dwLevels != m_sentSpellLevelImmunities) {
        StatusDispatcher().QueueMessage(new CMessageSetSpellLevelImmunity(this, m_id, m_id), FALSE);
        m_sentSpellLevelImmunities = dwLevels;
    }
}

BOOL CGameSprite::ApplyEffectPass()
{
    if (m_bInEffectPass)
        return TRUE;
    m_bInEffectPass = TRUE;
    // The sex and animation changes build the creature's animation anew on every pass.
    CVidImage::CCountBatch imageCount;
    BOOL bApplied = TRUE;
    // A permanent effect that wrote base statistics asks for the pass again, so that what it
    // wrote is rebuilt into the derived ones; a bounded number of times, for effects that ask
    // on every pass.
    for (int nPass = 0; nPass < CGAMESPRITESTATUS_MAX_EFFECT_PASSES; ++nPass) {
        // The types an effect changed for the last pass come back, so that a charm or an
        // alignment that has ended no longer shows.
        if (m_bTypeAIChangedByEffects) {
            m_bTypeAIChangedByEffects = FALSE;
            if (!(m_defaultTypeAI == CAIObjectType::INACTIVE))
                ResetTypeAI();
        }
        m_derivedStats.Reload(this, m_baseStats.m_aBytes, CCreatureFileBaseStats::END, m_spells, &m_domainSpells);
        m_derivedStats.m_aStats55[0] = (SHORT)GetTurnUndeadLevel();
        // The bonus set gathers values only: effects never fill its lists, so they stay empty
        // and each pass leaves them unwalked.
        m_effectBonusStats.ClearValues();
        // The strongest dexterity change belongs to the bonus set just cleared: a second pass
        // must count its effects again.
        m_nStrongestDexterityChange = 0;
        m_casterRecords.clear();
        const BOOL bEquipped = m_equippedEffects.Process(this);
        const BOOL bTimed = m_aEffects.Process(this);
        bApplied = bEquipped && bTimed;
        m_derivedStats += m_effectBonusStats;
        if (!m_equippedEffects.m_bStatsChanged && !m_aEffects.m_bStatsChanged)
            break;
    }
    m_bInEffectPass = FALSE;
    // Each skill takes its class and ability bonus from the rebuilt abilities; a penalty never
    // leaves a skill below 0.
    for (DWORD nSkill = 0; nSkill < CGAMESPRITE_SKILL_NUMSKILLS; ++nSkill) {
        signed char& nRank = m_derivedStats.m_aSkills[nSkill];
        nRank = (signed char)std::clamp<LONG>((LONG)nRank + GetSkillBonus(nSkill), 0, 127);
    }
    for (signed char& nRank : m_derivedStats.m_aSkills)
        nRank = std::max<signed char>(0, nRank);
    m_derivedStateFlags = m_derivedStats.m_generalState;
    return bApplied;
}

LONG CGameSprite::UpdateColorEffects(BOOL)
{
    // The colours the last pass laid on stay until a pass lays on none: then the creature
    // takes its own colours back once, and nothing re-applies them.
    const BOOL bColored =
        m_derivedStats.m_appliedColorEffects.GetCount() != 0 || m_derivedStats.m_appliedColorRanges.GetCount() != 0;
    // A stone or ice body keeps the look its state lays on every rebuild.
    const BOOL bStateLook = (m_derivedStateFlags & (CGAMESPRITESTATUS_PETRIFIED | CGAMESPRITESTATUS_FROZEN)) != 0;
    if (!bColored && m_bColoredByEffects && !bStateLook && m_animation != nullptr) {
        m_animation->ClearColorEffectsAll();
        for (BYTE i = 0; i < CCOLOREFFECTS_NUM_RANGES; ++i)
            m_animation->SetColorRange(i, m_baseStats.U8(CCreatureFileBaseStats::COLORS + i));
        StatusDispatcher().QueueMessage(new CMessageApplyColors(m_id, m_id), FALSE);
    }
    m_bColoredByEffects = bColored;
    return 1;
}
