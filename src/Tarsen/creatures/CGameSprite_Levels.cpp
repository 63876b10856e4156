// The values that follow from a creature's levels and abilities rather than from its file:
// spell pools, the uses of the charisma-paced innate ability, the constitution's hit points,
// saving throws and whether a new level is due; and the small rules that combat and effects
// ask of it (turning, sneak attack, lay on hands, morale), the special abilities given and
// taken by name, and the look its state flags give it when it is built.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSpriteConstants.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/network/CNetwork.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"

namespace {

// Bit mask tested against m_derivedStateFlags in UpdateHitPointBonus; one matching bit is enough.
constexpr DWORD STATE_NO_HIT_POINTS = 0x8C0; // dead, stone or frozen: hit points stay as they are
constexpr DWORD FEAT_EXTRA_INNATE_USES = 23;
constexpr BYTE LEVELS_CLASS_BARD = 2;
constexpr BYTE LEVELS_CLASS_CLERIC = 3;
constexpr BYTE LEVELS_CLASS_MONK = 6;
constexpr BYTE LEVELS_CLASS_PALADIN = 7;
constexpr BYTE LEVELS_CLASS_ROGUE = 9;
constexpr int FEEDBACK_LEVEL_UP = 21;
constexpr int FEEDBACK_ABILITY = 36;
constexpr int FEEDBACK_SONG = 56;
constexpr BYTE MORALE_CAP = 20;
constexpr BYTE MORALE_REST = 10;
constexpr DWORD INTERACTION_CUTSCENE = 322;
constexpr BYTE STATE_LOOK_SEQUENCE = 9;
constexpr COLORREF STATE_LOOK_GREY = 0x4B4B4B;

int LevelsModifier(COrvGame* pGame, int nScore)
{
    return pGame->m_cRuleTables.GetAbilityModifier(nScore);
}

} // namespace

// Adjusts the derived statistics in place. The saving throws are added to and not recomputed, so a
// second call on the same statistics would add the modifiers again; call it once for each fresh
// set.
void CGameSprite::UpdateLevelValues()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    AddRacialInnateSpells();

    for (int nCaster = 0; nCaster < CSPELLLIST_NUM_CLASSES; ++nCaster) {
        const BYTE nClass = COrvGame::GetSpellCasterClass(nCaster);
        // nLevel counts from 0 to index the spell list, while the rule table takes spell levels
        // from 1, hence the + 1 in the call.
        for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
            int nBonus = 0;
            const int nMax = rules.GetMaxSpells(nClass, m_defaultTypeAI, m_derivedStats,
                                                m_baseStats.U32(CCreatureFileBaseStats::KIT), (int)nLevel + 1, nBonus);
            CSpellListLevel& level = m_spells[nCaster].GetLevel(nLevel);
            // The sum of base and bonus spells is floored at 0 before the cast, since a negative
            // count would turn into a huge DWORD.
            level.m_nPoolMax = (DWORD)std::max(0, nMax + nBonus);
            // The pool is only cut down to a smaller maximum and never refilled here. With 4
            // spells left and a new maximum of 3 it becomes 3; with 2 left and a maximum raised to
            // 5 it stays 2.
            level.m_nPool = std::min(level.m_nPool, level.m_nPoolMax);
        }
    }

    DWORD nInnateId = 0;
    DWORD nEntry = 0;
    // Two lookups: the game's table turns the name into an id, then the creature's own list is
    // searched for that id. A creature without the ability skips the whole block.
    if (pGame->m_innateSpells.Find(CGAMESPRITE_SPELL_SPIN970, &nInnateId) && m_innateSpells.Find(nInnateId, &nEntry)) {
        // At least one use remains however low the charisma: a modifier of -4 gives max(1, -1) =
        // 1, and +2 gives 5. The feat's value is added after this floor, so it counts in full.
        LONG nUses = std::max(1, LevelsModifier(pGame, m_derivedStats.m_nCHR) + 3);
        if (HasFeat(FEAT_EXTRA_INNATE_USES))
            nUses += GetFeatValue(FEAT_EXTRA_INNATE_USES);
        // Only the difference from the listed maximum is applied, so a repeated call with the same
        // charisma changes nothing. A listed 5 against a computed 3 gives -2: two uses are
        // expended, then two removed.
        const LONG nDelta = nUses - (LONG)m_innateSpells.GetAt(nEntry).m_nMax;
        if (nDelta > 0) {
            m_innateSpells.Add(nInnateId, (DWORD)nDelta, 0, 0);
            m_innateSpells.RestoreUses(nInnateId, (DWORD)nDelta, FALSE);
        } else if (nDelta < 0) {
            m_innateSpells.ExpendUses(nInnateId, (DWORD)-nDelta, FALSE);
            m_innateSpells.Remove(nInnateId, FALSE, (DWORD)-nDelta, 0);
        }
    }

    UpdateHitPointBonus(rules);

    // Saving throws take the ability modifiers; a paladin adds a positive charisma to all three.
    SHORT* aSaves = m_derivedStats.m_aSavingThrows;
    // Index 0 takes constitution, 1 dexterity and 2 wisdom. A negative modifier lowers the save,
    // unlike the paladin's charisma, which is skipped when it is not positive.
    aSaves[0] = ClampShort(aSaves[0] + LevelsModifier(pGame, m_derivedStats.m_nCON));
    aSaves[1] = ClampShort(aSaves[1] + LevelsModifier(pGame, m_derivedStats.m_nDEX));
    aSaves[2] = ClampShort(aSaves[2] + LevelsModifier(pGame, m_derivedStats.m_nWIS));
    const int nCharisma = LevelsModifier(pGame, m_derivedStats.m_nCHR);
    if (GetAIType().IsClassValid(LEVELS_CLASS_PALADIN) && nCharisma > 0)
        for (int n = 0; n < 3; ++n)
            aSaves[n] = ClampShort(aSaves[n] + nCharisma);

    // Level-up notice is kept for party members only; other creatures leave m_bLevelUpAvailable
    // untouched.
    if (pGame->GetPartySlot(GetId()) != -1)
        UpdateLevelAvailable(rules);
    ApplyWeaponSpecialization();
}

// Works by difference: m_hitPointBonus remembers the bonus already inside the maximum, and only
// the change is applied. Going from 10 to 16 adds 6 to the derived and base maximum alike, and a
// second call then finds a difference of 0.
void CGameSprite::UpdateHitPointBonus(const CRuleTables& rules)
{
    // Without any class the bonus is 0, so one granted earlier is taken back through the negative
    // difference.
    const LONG nBonus = m_derivedStats.m_classMask != 0 ? rules.GetAbilityHitPointBonus(m_derivedStats, m_derivedStats.m_nCON) : 0;
    const LONG nDelta = nBonus - m_hitPointBonus;
    const BOOL bFixed = (m_derivedStateFlags & STATE_NO_HIT_POINTS) != 0;
    if (nDelta > 0)
        m_nHitPoints = bFixed ? 0 : ClampShort(m_nHitPoints + nDelta);
    else if (nDelta < 0 && !bFixed)
        m_nHitPoints = std::max<SHORT>(1, ClampShort(m_nHitPoints + nDelta)); // a lower bonus never kills
    if (nDelta != 0) {
        m_derivedStats.m_nMaxHitPoints = ClampShort(m_derivedStats.m_nMaxHitPoints + nDelta);
        // The base maximum moves by the same amount and so carries the bonus too. It must stay in
        // step with m_hitPointBonus, or the next difference would be taken from the wrong start.
        m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS,
                           (WORD)ClampShort((SHORT)m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS) + nDelta));
    }
    // The maximum is at least one hit point per level: level 8 with a maximum of 5 gets 8. This
    // floor touches the derived value only, not the base one.
    m_derivedStats.m_nMaxHitPoints = std::max<SHORT>(m_derivedStats.m_nMaxHitPoints, m_derivedStats.m_nLevel);
    m_hitPointBonus = nBonus;
    m_bHitPointBonusPending = FALSE;
    m_nMaxHitPoints = m_derivedStats.m_nMaxHitPoints;
    // The cap comes after the level floor, so that current hit points are held to the final
    // maximum.
    m_nHitPoints = std::min(m_nHitPoints, m_derivedStats.m_nMaxHitPoints);
    // The threshold only rises here; losing hit points does not lower it.
    m_nHitPointThreshold = std::max<LONG>(m_nHitPointThreshold, m_nHitPoints);
}

void CGameSprite::UpdateLevelAvailable(const CRuleTables& rules)
{
    m_derivedStats.m_nXP = std::min(m_derivedStats.m_nXP, rules.GetMaxExperience());
    // The level that the experience allows is worked out on a copy, so m_derivedStats keeps its
    // present level and the two can be compared.
    CDerivedStats scratch = m_derivedStats;
    rules.UpdateLevelFromXP(m_defaultTypeAI.m_nClass, scratch, this);
    const BOOL bDue = scratch.m_nLevel != m_derivedStats.m_nLevel;
    CNetwork* pNetwork = g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->cNetwork : nullptr;
    const BOOL bSession = pNetwork != nullptr && pNetwork->m_bSessionOpen;
    // The old flag is read before it is overwritten below, so the message appears once, when the
    // level first becomes due, and not at each call. In an open session only the machine
    // controlling the creature shows it.
    if (bDue && !m_bLevelUpAvailable && (!bSession || IsLocallyControlled()))
        DisplayRollFeedback(FEEDBACK_LEVEL_UP, 0, 0, 0, 0, 0, 0);
    m_bLevelUpAvailable = bDue;
}

// Paladin levels count from the third on, less two. Cleric 5 with paladin 4 turns as level 7; with
// paladin 2 it stays at 5.
int CGameSprite::GetTurnUndeadLevel() const
{
    const int nCleric = m_derivedStats.GetClassLevel(LEVELS_CLASS_CLERIC);
    const int nPaladin = m_derivedStats.GetClassLevel(LEVELS_CLASS_PALADIN);
    return nPaladin < 3 ? nCleric : nCleric + nPaladin - 2;
}

int CGameSprite::GetBackstabValue()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || !GetAIType().IsClassValid(LEVELS_CLASS_ROGUE))
        return 0;
    // While an effect pass is under way the levels are read from the snapshot, not from
    // m_derivedStats.
    const CDerivedStats& stats = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    int nLevel = 0;
    // A rogue's bard and monk levels count as well: rogue 3 with monk 2 looks up entry 5. Class
    // numbers start at 1 and mask bits at 0, so rogue, 9, is tested with bit 8.
    for (BYTE nClass : {LEVELS_CLASS_BARD, LEVELS_CLASS_MONK, LEVELS_CLASS_ROGUE})
        if (stats.HasClassInMask(1u << (nClass - 1)))
            nLevel += stats.GetClassLevel(nClass);
    return C2daTable::ToInt(pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_BACKSTAB).GetAt(nLevel, 0));
}

int CGameSprite::GetLayOnHandsPoints()
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? pGame->m_cRuleTables.GetLayOnHandsPoints(GetAIType(), m_derivedStats) : 0;
}

// Returns TRUE while the creature holds its nerve. It also moves the stored morale, so two calls
// at the same m_updateCounter can move it two steps.
BOOL CGameSprite::CheckMorale()
{
    if ((m_baseStats.U8(CCreatureFileBaseStats::STRENGTHENED) & 1) != 0)
        return TRUE;
    BYTE nMorale = std::min(m_baseStats.U8(CCreatureFileBaseStats::MORALE), MORALE_CAP);
    const DWORD nRecovery = m_derivedStats.m_nMoraleRecoveryTime;
    // A recovery time of 0 puts morale at 10 at once, and testing it first keeps the modulo below
    // from dividing by zero. Otherwise morale moves one point towards 10 at each multiple: a time
    // of 4 means every 60 updates, 13 to 12 or 7 to 8.
    if (nRecovery == 0)
        nMorale = MORALE_REST;
    else if (m_updateCounter % (nRecovery * 15) == 0 && nMorale != MORALE_REST)
        nMorale = nMorale > MORALE_REST ? nMorale - 1 : nMorale + 1;
    m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, nMorale);
    COrvGame* pGame = Game();
    // Tested after the store, so morale goes on recovering in this mode although the answer is
    // fixed.
    if (pGame != nullptr && pGame->m_nInteractionMode == INTERACTION_CUTSCENE)
        return TRUE;
    // Morale must be above the break value: with a break of 5, morale 6 holds and 5 fails.
    return m_derivedStats.m_nMoraleBreak < nMorale;
}

void CGameSprite::AddSpecialAbility(const CResRef& resRef, BOOL bFeedback)
{
    COrvGame* pGame = Game();
    CSpell spell(resRef);
    if (pGame == nullptr || !spell.Demand())
        return;
    DWORD nIndex = 0;
    // The tables are tried in the order songs, shapeshifts, innate spells, and the first match
    // decides. RemoveSpecialAbility must keep the same order, or a name in two tables would be
    // taken from the wrong list.
    const BOOL bSong = pGame->m_songs.Find(resRef, &nIndex);
    if (bSong)
        AddSong(resRef, 1, 1, 0);
    else if (pGame->m_shapeshifts.Find(resRef, &nIndex))
        AddShape(resRef, 0);
    else if (pGame->m_innateSpells.Find(resRef, &nIndex))
        AddInnateSpell(resRef, 1, 1, 0);
    if (bFeedback)
        DisplayRollFeedback(bSong ? FEEDBACK_SONG : FEEDBACK_ABILITY, 0, 0, 0, spell.GetNameRef(), 0, 0);
    // Released last because the feedback above still reads the spell's name.
    spell.Release();
}

void CGameSprite::RemoveSpecialAbility(const CResRef& resRef)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    DWORD nIndex = 0;
    if (pGame->m_songs.Find(resRef, &nIndex))
        RemoveSong(resRef, TRUE, 0, 0);
    else if (pGame->m_shapeshifts.Find(resRef, &nIndex))
        RemoveShape(resRef);
    else if (pGame->m_innateSpells.Find(resRef, &nIndex))
        RemoveInnateSpell(resRef, TRUE, 0, 0);
    // Runs whichever table matched, and also when none did.
    UpdateQuickSpell(1, resRef, 0, 0, 0, -1, FALSE, FALSE);
}

void CGameSprite::ApplyStateLook()
{
    const DWORD dwState = m_baseStats.GetStateFlags();
    if (dwState == 0)
        return;
    // The sequence is set before the animation is tested, so it does not depend on m_animation.
    if ((dwState & CGAMESPRITE_STATE_DEAD) != 0)
        SetSequence(STATE_LOOK_SEQUENCE);
    if (m_animation == nullptr)
        return;
    if ((dwState & 0x200) != 0)
        m_animation->SetColorEffectAll(0, STATE_LOOK_GREY, 0);
    // Stone and frozen creatures wear one colour over every range.
    for (const auto& look : {std::pair<DWORD, BYTE>{0x80, 72}, std::pair<DWORD, BYTE>{0x40, 71}}) {
        if ((dwState & look.first) == 0 || !m_animation->IsFalseColored())
            continue;
        // With both states set the loop runs twice, and the later pass, colour 71, is what the
        // animation keeps. Each pass also appends its seven ranges to the derived statistics'
        // list.
        for (BYTE nRange = 0; nRange < 7; ++nRange) {
            m_derivedStats.m_appliedColorRanges.AddTail({nRange, look.second});
            m_animation->SetColorRange(nRange, look.second);
        }
    }
}
