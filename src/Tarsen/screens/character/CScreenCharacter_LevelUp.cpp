// The record screen's level-up around its steps: the start with its three copies, the class
// raise of the class step's done, what the last step's done applies, the inventory check that
// follows once the creature is given back, and the undo of the raise. The creature is changed
// live, so the sheet and the steps always show the new values; the copies put it back.
// Lock order: the interface manager's lock, then exclusive access to the creature.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include <algorithm>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSaveCharacter.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetIdle.h"
#include "Tarsen/messages/CMessageSetInCharacterScreen.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Class numbers count from 1, as GetClassLevel and AddClass take them; an array of levels indexed
// from 0 therefore holds class n at n - 1.
constexpr BYTE LEVELUP_BARBARIAN = 1;
constexpr BYTE LEVELUP_BARD = 2;
constexpr BYTE LEVELUP_CLERIC = 3;
constexpr BYTE LEVELUP_DRUID = 4;
constexpr BYTE LEVELUP_MONK = 6;
constexpr BYTE LEVELUP_PALADIN = 7;
constexpr BYTE LEVELUP_SORCERER = 10;
constexpr int LEVELUP_RAGE_LEVEL = 15;
constexpr LPCSTR LEVELUP_RAGE = "SPIN236";
constexpr LPCSTR LEVELUP_GREATER_RAGE = "SPIN260";
// The kit value packs several choices: bits 0 to 2 hold the paladin's order, bits 3 to 5 the
// monk's, and the nine bits 15 to 23 covered by this mask the deity, one bit each. The first deity
// is the lowest of them and the last the highest.
constexpr DWORD LEVELUP_DEITY_MASK = 0xFF8000;
constexpr DWORD LEVELUP_FIRST_DEITY = 0x8000;
constexpr DWORD LEVELUP_LAST_DEITY = 0x800000;
constexpr int LEVELUP_LAST_DEITY_STAT = 16;
constexpr WORD LEVELUP_ANY_BACKPACK_SLOT = 0x7FFF;
constexpr WORD LEVELUP_FIRST_QUICK_WEAPON = 43;
constexpr WORD LEVELUP_LAST_QUICK_WEAPON = 50;
// When this bit is set in a spell's exclusion flags, the alignment bits beside it are not looked
// at.
constexpr DWORD LEVELUP_EXCLUSION_NONE = 0x40000000;
// The slots the inventory check walks, in its order.
constexpr WORD s_aCheckedSlots[] = {43, 44, 45, 46, 47, 48, 49, 50, 11, 12, 13, 5, 1, 6, 0, 2, 7, 3, 4, 8, 15, 16, 17};

// The saving throws a raise improves: the column and the file offset of the ability it reads.
struct LevelUpSave {
    LPCSTR pszColumn;
    DWORD nAbilityAt;
    DWORD nSaveAt;
};
// Each row ties a rule column to one ability byte and one save byte, so a single loop can raise
// all three. The ability offsets must match the column, since nothing checks them later.
const LevelUpSave s_aSaves[] = {
    {"FORTITUDE", CCreatureFileBaseStats::ABILITIES + 4, CCreatureFileBaseStats::SAVING_THROWS},
    {"REFLEX", CCreatureFileBaseStats::ABILITIES + 3, CCreatureFileBaseStats::SAVING_THROWS + 1},
    {"WILL", CCreatureFileBaseStats::ABILITIES + 2, CCreatureFileBaseStats::SAVING_THROWS + 2},
};

// An alignment byte has two digits: the high one is 1 for lawful and 3 for chaotic, the low one is
// 1 for good and 3 for evil. So 0x11 is lawful good, and 0x23 is evil but neither lawful nor
// chaotic.
BOOL LevelUpIsGood(BYTE n) { return n == 0x11 || n == 0x21 || n == 0x31; }
BOOL LevelUpIsEvil(BYTE n) { return n == 0x13 || n == 0x23 || n == 0x33; }
BOOL LevelUpIsLawful(BYTE n) { return n >= 0x11 && n <= 0x13; }
BOOL LevelUpIsChaotic(BYTE n) { return n >= 0x31 && n <= 0x33; }

// Whether a domain spell's exclusion flags keep it from the alignment.
BOOL LevelUpExcludes(DWORD dwFlags, BYTE nAlignment)
{
    const BOOL bGood = LevelUpIsGood(nAlignment), bEvil = LevelUpIsEvil(nAlignment);
    const BOOL bLawful = LevelUpIsLawful(nAlignment), bChaotic = LevelUpIsChaotic(nAlignment);
    // One matching bit is enough to exclude. The bits 0x8 and 0x20 stand for the middle of each
    // axis: flags 0x8 shut out 0x12, 0x22 and 0x32 but let 0x11 through. An alignment of 0 counts
    // as the middle on both axes.
    return ((dwFlags & 0x4) && bGood) || ((dwFlags & 0x2) && bEvil) || ((dwFlags & 0x8) && !bGood && !bEvil) ||
           ((dwFlags & 0x10) && bLawful) || ((dwFlags & 0x1) && bChaotic) ||
           ((dwFlags & 0x20) && !bLawful && !bChaotic);
}

// The armour bits of the animation id by best class; -1 for a class without them.
int LevelUpArmorBits(BYTE nClass)
{
    // The results lie within 0x300, the two bits ApplyArmorAnimation clears before it puts these
    // in. Zero is a real value here, which is why an unknown class needs -1.
    switch (nClass) {
    case 1: case 5: case 6: case 7: case 8: return 0x100;
    case 2: case 9: return 0x300;
    case 3: case 4: return 0x000;
    case 10: case 11: return 0x200;
    default: return -1;
    }
}

void LevelUpQueue(CMessage* pMessage)
{
    // The caller hands over a message made with new and does not touch it again. Without an
    // application there is no queue, so the message is deleted here instead of leaking.
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pMessage, FALSE);
    else
        delete pMessage;
}

// The peers hear that this player is in (1) or out of (0) a level-up.
void LevelUpTellPeers(LONG nCreatureId, BYTE nFlag)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr || !CScreenWorld::IsMultiplayerGame())
        return;
    const DWORD nPlayer = pApp->cNetwork.m_nLocalPlayerId.load();
    // The host owns the settings and changes them directly; a client can only ask by message. In a
    // single-player game the function has already returned.
    if (pApp->cNetwork.GetSessionHosting())
        pGame->m_cMultiplayerSettings.SetPlayerInCharacterScreen(nPlayer, nFlag);
    else
        LevelUpQueue(new CMessageSetInCharacterScreen((LONG)nPlayer, nFlag, nCreatureId, nCreatureId));
}

} // namespace

void CScreenCharacter::NameClassesInType(CGameSprite& sprite)
{
    CAIObjectType type = sprite.GetAIType();
    // The mask is emptied first so that a class without levels drops out. The other parts of the
    // type, such as the alignment, are kept because the copy started from the creature's own type.
    type.m_dwClassMask = 0;
    for (BYTE nClass = 1; nClass <= 11; ++nClass)
        if (sprite.m_derivedStats.GetClassLevel(nClass) > 0)
            type.AddClass(nClass);
    sprite.SetTypeAI(type, TRUE, TRUE);
}

void CScreenCharacter::Reevaluate(CGameSprite& sprite)
{
    // The current points are kept with the maxima and the bonus: the pass below applies the
    // new level's constitution bonus to all of them, and only the maxima were put back, so the
    // next pass added the bonus to the current points a second time (35 of 33).
    const SHORT nCurrent = sprite.m_nHitPoints;
    const WORD nHitPoints = sprite.m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS);
    const WORD nMaxHitPoints = sprite.m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS);
    const SHORT nDerivedMax = sprite.m_derivedStats.m_nMaxHitPoints;
    const LONG nBonus = sprite.m_hitPointBonus;
    // The request is set before the rebuild, and the five saved values go back only after it. A
    // caller must therefore set hit points before calling here: what it wrote is what remains,
    // whatever the pass computes.
    sprite.m_bUpdateRequested = 1;
    sprite.RebuildAnimation();
    sprite.m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, nHitPoints);
    sprite.m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, nMaxHitPoints);
    sprite.m_derivedStats.m_nMaxHitPoints = nDerivedMax;
    sprite.m_hitPointBonus = nBonus;
    sprite.m_nHitPoints = nCurrent;
}

void CScreenCharacter::StartLevelUp()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    // A creature a peer holds, or one that cannot be had, starts nothing: no flag is set.
    if (pSprite == nullptr)
        return;
    CGameSprite& sprite = *pSprite;
    // A non-null base copy marks a level-up already in progress. Starting again would overwrite
    // the copies with values already raised, and the undo would then lead back to the wrong state.
    // This exit must release the creature, as it has been taken by now.
    if (!CanLevelUp(sprite) || m_pTempBaseStats != nullptr || !m_aPopups.empty()) {
        FreeDenyCreature(nId);
        return;
    }
    // The creature is brought to rest before anything is copied: path, search, queued actions,
    // current action, target and destination are all cleared, and the idle message carries the
    // same to the queue.
    sprite.ClearPath();
    sprite.CancelSearchRequest();
    sprite.ClearActions(FALSE);
    sprite.SetCurrentAction(CScriptAction());
    sprite.SetIdleSequence();
    sprite.m_targetId = -1;
    sprite.m_plannedDestination = POINT{-1, -1};
    LevelUpQueue(new CMessageSetIdle(nId, nId));
    LevelUpTellPeers(nId, 1);
    // The pass runs before the copies are made, so they hold derived values that are up to date
    // and not those of an earlier state.
    Reevaluate(sprite);
    // The type is kept apart from the three copies. RaiseChosenClass computes the old saving
    // throws with it, and an abandoned level-up puts it back.
    m_levelUpTypeAI = sprite.GetAIType();
    m_dwStartKit = m_dwChosenKit = sprite.GetKit();
    SN_ASSERT(m_pTempBaseStats == nullptr && m_pTempDerivedStats == nullptr,
              "(m_pTempBaseStats == NULL) && (m_pTempDerivedStats == NULL)");
    SN_ASSERT(m_pBeforeLevelUpDerivedStats == nullptr, "m_pBeforeLevelUpDerivedStats == NULL");
    m_pTempBaseStats = std::make_unique<CCreatureFileBaseStats>();
    memcpy(m_pTempBaseStats->m_aBytes, sprite.m_baseStats.m_aBytes, sizeof(m_pTempBaseStats->m_aBytes));
    m_pTempDerivedStats = std::make_unique<CDerivedStats>(sprite.m_derivedStats);
    // The spell lists the spell step's cancel gives back travel with the copy.
    for (int n = 0; n < CSPELLLIST_NUM_CLASSES; ++n)
        m_pTempDerivedStats->m_spells[n] = sprite.m_spells[n];
    m_pTempDerivedStats->m_domainSpells = sprite.m_domainSpells;
    // Made from the first derived copy, so it carries the spell lists as well. It outlives the
    // other copies in ApplyLevelUp, which reads from it whether the creature had any cleric level
    // before.
    m_pBeforeLevelUpDerivedStats = std::make_unique<CDerivedStats>(*m_pTempDerivedStats);
    m_pLevelCopy = std::make_unique<CGameSpriteLevelCopy>(sprite.CopyForLevelUp());
    // The bonus is a member of the creature itself, outside both statistics blocks, so it needs
    // its own saved value.
    m_nStartHitPointBonus = sprite.m_hitPointBonus;
    m_currentClassSelection = 0;
    m_nSpellLevel = 0;
    m_nLevelUpId = nId;
    LogPrintf("Character record: level-up of member %d begins\n", (int)m_nSelectedCharacter);
    // The first step opens while the creature is still held, since it works on the same reference;
    // only afterwards is it given back.
    NextLevelUpStep(CSCREENCHARACTER_MAIN_PANEL, sprite);
    FreeDenyCreature(nId);
}

void CScreenCharacter::RaiseChosenClass(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pTempBaseStats == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    // A full copy, taken before the next call changes the derived statistics in place. The saving
    // throws and the hit point gain both need the old and the new state side by side.
    const CDerivedStats old = sprite.m_derivedStats;
    rules.UpdateLevelFromXP(m_currentClassSelection, sprite.m_derivedStats, &sprite);
    for (const LevelUpSave& save : s_aSaves) {
        const int nNew = rules.GetSavingThrow(sprite.GetAIType(), sprite.m_derivedStats,
                                              sprite.m_baseStats.U8(save.nAbilityAt), save.pszColumn);
        const int nOld =
            rules.GetSavingThrow(m_levelUpTypeAI, old, m_pTempBaseStats->U8(save.nAbilityAt), save.pszColumn);
        // Only the difference is added, so whatever else is in the stored save stays. With a table
        // value going from 3 to 5 and a stored save of 4, the result is 6. A value that is equal
        // or lower leaves the byte alone.
        if (nNew > nOld)
            sprite.m_baseStats.SetU8(save.nSaveAt, (BYTE)(sprite.m_baseStats.U8(save.nSaveAt) + (nNew - nOld)));
    }
    // A raise undone and made again rolls anew: the record holds the levels before the raise.
    int nGain = 0;
    // The derived levels are already raised here, while the record holds those from before a
    // raise. A fighter going from 4 to 5 leaves 4 in the record; after an undo the same raise
    // compares 5 with 4, finds no match and rolls again.
    if (memcmp(sprite.m_derivedStats.m_aClassLevels, sprite.m_aHitPointRollLevels, CDERIVEDSTATS_CLASSES) == 0) {
        nGain = sprite.m_nHitPointRollGain;
    } else {
        nGain = rules.GetHitPointGain(old, sprite.m_derivedStats);
        // The base statistics still hold the old levels at this point. They are overwritten near
        // the end of this method, so this loop has to stay ahead of that.
        for (BYTE n = 0; n < CDERIVEDSTATS_CLASSES; ++n)
            sprite.m_aHitPointRollLevels[n] = sprite.m_baseStats.GetClassLevel((BYTE)(n + 1));
        sprite.m_nHitPointRollGain = nGain;
    }
    // The file keeps these as unsigned words holding signed numbers, hence the cast before adding
    // and the clamp to the signed range. Current and maximum gain alike, so a wound stays the same
    // size: 20 of 30 with a gain of 8 becomes 28 of 38.
    for (DWORD nAt : {CCreatureFileBaseStats::HIT_POINTS, CCreatureFileBaseStats::MAX_HIT_POINTS})
        sprite.m_baseStats.SetU16(nAt, (WORD)std::clamp((int)(SHORT)sprite.m_baseStats.U16(nAt) + nGain, -32768, 32767));
    sprite.m_nHitPoints = (SHORT)std::clamp((int)sprite.m_nHitPoints + nGain, -32768, 32767);
    // The record shows the derived maximum beside the base current points: it gains with them,
    // or a paused game would show more points than the maximum until the creature is updated.
    sprite.m_derivedStats.m_nMaxHitPoints =
        (SHORT)std::clamp((int)sprite.m_derivedStats.m_nMaxHitPoints + nGain, -32768, 32767);
    // The attack bonus reads the object type's classes: the raised class counts from now on.
    CAIObjectType type = sprite.GetAIType();
    type.AddClass(m_currentClassSelection);
    sprite.SetTypeAI(type, TRUE, TRUE);
    int nBonus = 0, nAttacks = 0, nStep = 0;
    // The call fills three results but only the bonus is stored. It comes after SetTypeAI because
    // it reads the classes from the creature's type.
    rules.GetBaseAttackBonus(&sprite, nBonus, nAttacks, nStep, FALSE);
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::BASE_ATTACK, (BYTE)std::clamp(nBonus, 0, 255));
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::LEVEL_SUM, sprite.m_derivedStats.m_nLevel);
    // The raised levels go from the derived to the base statistics, so that both agree before the
    // pass below runs.
    for (BYTE nClass = 1; nClass <= CDERIVEDSTATS_CLASSES; ++nClass)
        sprite.m_baseStats.SetClassLevel(nClass, sprite.m_derivedStats.GetClassLevel(nClass));
    Reevaluate(sprite);
}

// Puts the creature back to its state at the start. With bAbandon FALSE the copies are kept, so
// another class can be raised from the same starting point; with TRUE they are dropped and the
// level-up is over.
void CScreenCharacter::RestoreBeforeRaise(CGameSprite& sprite, BOOL bAbandon)
{
    SN_ASSERT(m_pTempBaseStats != nullptr && m_pTempDerivedStats != nullptr,
              "(m_pTempBaseStats != NULL) && (m_pTempDerivedStats != NULL)");
    SN_ASSERT(m_pBeforeLevelUpDerivedStats != nullptr, "m_pBeforeLevelUpDerivedStats != NULL");
    if (m_pTempBaseStats == nullptr || m_pTempDerivedStats == nullptr)
        return;
    // Read before the copies overwrite both blocks. The copies date from the start of the
    // level-up, and a creature that has died since must not come back to life through the undo.
    const BOOL bDead = ((sprite.m_baseStats.GetStateFlags() | sprite.m_derivedStats.m_generalState) &
                        CSCREENCHARACTER_STATE_DEAD) != 0;
    if (bAbandon) {
        m_dwChosenKit = m_dwStartKit;
        sprite.SetTypeAI(m_levelUpTypeAI, TRUE, TRUE);
    }
    memcpy(sprite.m_baseStats.m_aBytes, m_pTempBaseStats->m_aBytes, sizeof(sprite.m_baseStats.m_aBytes));
    sprite.m_derivedStats = *m_pTempDerivedStats;
    // This has to precede Reevaluate, which keeps the bonus it finds on entry.
    sprite.m_hitPointBonus = m_nStartHitPointBonus;
    if (m_pLevelCopy != nullptr)
        sprite.LoadFeatsFromBaseStats();
    Reevaluate(sprite);
    if (bDead) {
        // The flag returns to both blocks after the pass, so neither the restored bytes nor the
        // pass can remove it.
        sprite.m_baseStats.SetStateFlags(sprite.m_baseStats.GetStateFlags() | CSCREENCHARACTER_STATE_DEAD);
        sprite.m_derivedStats.m_generalState |= CSCREENCHARACTER_STATE_DEAD;
    }
    if (bAbandon) {
        // Dropping the base copy is also what lets StartLevelUp accept a new start, since it
        // refuses while that pointer is set.
        m_nStartHitPointBonus = 0;
        m_pTempBaseStats.reset();
        m_pTempDerivedStats.reset();
        m_pBeforeLevelUpDerivedStats.reset();
        m_pLevelCopy.reset();
        m_currentClassSelection = 0;
        LogPrintf("Character record: level-up of member %d abandoned\n", (int)m_nSelectedCharacter);
    }
}

void CScreenCharacter::ApplyLevelUp(CGameSprite& sprite)
{
    SN_ASSERT(m_pBeforeLevelUpDerivedStats != nullptr, "m_pBeforeLevelUpDerivedStats != NULL");
    SN_ASSERT(m_pTempBaseStats != nullptr && m_pTempDerivedStats != nullptr,
              "(m_pTempBaseStats != NULL) && (m_pTempDerivedStats != NULL)");
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pBeforeLevelUpDerivedStats == nullptr || m_pTempBaseStats == nullptr ||
        m_pTempDerivedStats == nullptr || m_pLevelCopy == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    const BYTE nClass = m_currentClassSelection;
    // These calls work out the gains against the state before the raise, so both copies must still
    // exist; they are released further down.
    sprite.ApplyLevelUp(*m_pLevelCopy, *m_pTempDerivedStats);
    sprite.ApplyLevelUpExtra(*m_pLevelCopy, *m_pTempDerivedStats);
    // The file has a single byte for the points left over, so anything above 255 is cut off there.
    sprite.m_baseStats.SetU8(CSCREENCHARACTER_UNSPENT_SKILL_POINTS_AT, (BYTE)std::clamp(m_nSkillPointsLeft, 0, 255));
    sprite.ApplyLevelGains(*m_pTempDerivedStats, TRUE);
    for (BYTE nDivine : {LEVELUP_CLERIC, LEVELUP_DRUID, LEVELUP_PALADIN, (BYTE)8})
        sprite.AddAllClassSpells(nDivine);
    // A bard's or sorcerer's new uses per day reach every spell it knows at the level.
    if (nClass == LEVELUP_SORCERER || nClass == LEVELUP_BARD) {
        for (int nLevel = 1; nLevel <= 9; ++nLevel) {
            int nBonusNew = 0, nBonusOld = 0;
            const int nNew = rules.GetMaxSpells(nClass, sprite.GetAIType(), sprite.m_derivedStats, sprite.GetKit(),
                                                nLevel, nBonusNew) + nBonusNew;
            const int nOld = rules.GetMaxSpells(nClass, sprite.GetAIType(), *m_pTempDerivedStats, sprite.GetKit(),
                                                nLevel, nBonusOld) + nBonusOld;
            CSpellListLevel* pLevel = sprite.GetSpellListLevel(nClass, (DWORD)(nLevel - 1));
            // A level at which nothing is known is skipped whole: neither its pool maximum nor its
            // uses change.
            if (pLevel == nullptr || pLevel->GetCount() == 0)
                continue;
            pLevel->m_nPoolMax = (DWORD)std::max(nNew, 0);
            // Only added uses are handed out. Going from 4 to 5 uses gives 1 more, and the ones
            // already spent today stay spent. With no increase the pool maximum above is still
            // brought up to date.
            const int nDelta = nNew - nOld;
            if (nDelta <= 0)
                continue;
            // The loop runs over a copy, because Add changes the level's own list and could
            // invalidate the iterators of a loop over it.
            const std::vector<CSpellListEntry> aEntries = pLevel->m_List;
            for (const CSpellListEntry& entry : aEntries) {
                pLevel->Add(entry.m_nId, (DWORD)nDelta, (DWORD)nDelta, entry.m_nExtra);
                if (entry.m_nId < pGame->m_spells.GetCount())
                    sprite.UpdateQuickSpell(1, pGame->m_spells.GetResRef(entry.m_nId), nClass, (BYTE)nLevel, 0, nDelta,
                                            FALSE, FALSE);
            }
            pLevel->RestorePool((DWORD)nDelta, FALSE);
        }
    }
    ApplyGreaterRage(sprite);
    // The gain is the difference between the counts for the new and the old statistics. With 3 now
    // and 2 before, one use is added and one restored.
    if (nClass == LEVELUP_DRUID) {
        const int nGain =
            rules.GetWildShapeCount(sprite.m_baseStats, sprite.m_derivedStats.GetClassLevel(LEVELUP_DRUID)) -
            rules.GetWildShapeCount(*m_pTempBaseStats, m_pTempDerivedStats->GetClassLevel(LEVELUP_DRUID));
        if (nGain > 0) {
            sprite.AddShapeUses((DWORD)nGain);
            sprite.m_shapes.RestorePool((DWORD)nGain, FALSE);
        }
    }
    // Applies once, with the first cleric level taken under the last deity. The level before the
    // raise is what tells this apart from later cleric levels.
    if (nClass == LEVELUP_CLERIC && (m_dwChosenKit & LEVELUP_DEITY_MASK) == LEVELUP_LAST_DEITY &&
        m_pBeforeLevelUpDerivedStats->GetClassLevel(LEVELUP_CLERIC) == 0)
    {
        const DWORD nAt = CCreatureFileBaseStats::STATS_14 + (LEVELUP_LAST_DEITY_STAT - 14);
        // The byte is read as signed, then limited to 0 through 100: 98 becomes 100 and not 103,
        // and 0xFE, which is -2, becomes 3.
        sprite.m_baseStats.SetU8(nAt, (BYTE)std::clamp((signed char)sprite.m_baseStats.U8(nAt) + 5, 0, 100));
    }
    // Nothing after this may read the copies; the uses per day and the shape counts above were the
    // last to need them. From here on the raise can no longer be undone.
    m_pTempBaseStats.reset();
    m_pTempDerivedStats.reset();
    m_pLevelCopy.reset();
    m_nStartHitPointBonus = 0;
    // The inventory helpers take the creature themselves: the check runs once it is given back.
    m_bInventoryCheckPending = TRUE;
    Reevaluate(sprite);
    // The domain spells follow the pass and run for each cleric level, as a new level may open a
    // new spell level.
    if (nClass == LEVELUP_CLERIC)
        AddDomainSpells(sprite);
    ApplyOrderRestrictions(sprite);
    ApplyArmorAnimation(sprite);
    m_pBeforeLevelUpDerivedStats.reset();
    LogPrintf("Character record: member %d raised to level %d\n", (int)m_nSelectedCharacter,
              (int)sprite.m_derivedStats.GetCharacterLevel());
}

void CScreenCharacter::ApplyGreaterRage(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    const CResRef rage(LEVELUP_RAGE), greater(LEVELUP_GREATER_RAGE);
    DWORD nRage = 0, nGreater = 0;
    // Both abilities must be present in the game's innate list, or nothing is changed. That keeps
    // the old ability from being removed without its replacement.
    if (pGame == nullptr || sprite.m_derivedStats.GetClassLevel(LEVELUP_BARBARIAN) < LEVELUP_RAGE_LEVEL ||
        !pGame->m_innateSpells.Find(rage, &nRage) || !pGame->m_innateSpells.Find(greater, &nGreater))
        return;
    DWORD nEntry = 0;
    // This also makes later levels harmless: once the old ability has been exchanged, it is not
    // found at level 16 and the method ends here.
    if (!sprite.m_innateSpells.Find(nRage, &nEntry))
        return;
    // Held by value, because the list is added to and removed from below and a reference into it
    // might not survive that.
    const CSpellListEntry entry = sprite.m_innateSpells.GetAt(nEntry);
    sprite.AddInnateSpell(greater, entry.m_nMax, entry.m_nRemaining, entry.m_nExtra);
    // Its uses are those the rage had: the entry was added with them.
    sprite.RestoreInnateSpell(greater, 0, FALSE);
    sprite.ExpendInnateSpell(rage, 0, TRUE);
    sprite.RemoveInnateSpell(rage, TRUE, 0, 0);
    CQuickButtonData button;
    sprite.BuildSpellButton(greater, 2, button, 0, 0, 0);
    if (!button.m_abilityId.m_res.IsEmpty()) {
        DWORD nGreaterEntry = 0;
        // The button's count is a signed short, so the uses are capped at 0x7FFF; 40000 would
        // otherwise turn negative. If the new entry cannot be found the count is 0, and the button
        // is disabled just below.
        button.m_nCount = sprite.m_innateSpells.Find(nGreater, &nGreaterEntry)
                              ? (SHORT)std::min<DWORD>(sprite.m_innateSpells.GetAt(nGreaterEntry).m_nRemaining, 0x7FFF)
                              : 0;
        if (button.m_nCount <= 0)
            button.m_bDisabled = 1;
    }
    // Every quick slot that held the old ability receives the same prepared button, so an ability
    // placed in two slots is replaced in both. Slots with other contents are left as they are.
    for (int buttonNum = 0; buttonNum < CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22; ++buttonNum) {
        SN_ASSERT(buttonNum < CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22");
        if (sprite.m_quickAbilities[buttonNum].m_abilityId.m_res == rage)
            sprite.m_quickAbilities[buttonNum] = button;
    }
}

void CScreenCharacter::AddDomainSpells(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    const int nDomain = COrvGame::GetSpellCasterDomainIndex(m_dwChosenKit);
    // The index comes from the chosen kit and is used on a fixed array, so both ends of its range
    // are tested before the lookup.
    if (pGame == nullptr || nDomain < 0 || nDomain >= CORVGAME_DOMAINS)
        return;
    const int nTop = pGame->m_cRuleTables.GetMaxSpellLevel(LEVELUP_CLERIC, sprite.m_derivedStats.GetClassLevel(LEVELUP_CLERIC));
    const BYTE nAlignment = sprite.GetAIType().m_nAlignment;
    // Spell levels count from 1 but the lists from 0. The cap of 9 keeps the index at 8 or below,
    // whatever the rule table returns.
    for (int nLevel = 1; nLevel <= std::min(nTop, 9); ++nLevel) {
        const CResRefLookup& list = pGame->m_aDomainSpellLevels[nDomain].m_aLevels[nLevel - 1];
        for (DWORD n = 0; n < list.GetCount(); ++n) {
            const DWORD nMaster = list.GetPair(n).nMasterIndex;
            if (nMaster >= pGame->m_spells.GetCount())
                continue;
            const CResRef spellRef = pGame->m_spells.GetResRef(nMaster);
            CSpell spell(spellRef);
            // A spell whose data cannot be loaded is added all the same: only flags that were
            // actually read can keep it out.
            BOOL bAdd = TRUE;
            if (spell.Demand()) {
                const DWORD dwFlags = spell.GetExclusionFlags();
                // Flags 0x40000004 let a spell through for alignment 0x11, although 0x4 alone
                // would exclude it.
                bAdd = (dwFlags & LEVELUP_EXCLUSION_NONE) != 0 || !LevelUpExcludes(dwFlags, nAlignment);
                spell.Release();
            }
            if (bAdd)
                sprite.AddDomainSpell((DWORD)(nLevel - 1), spellRef, 0, 0, 0);
        }
    }
}

void CScreenCharacter::ApplyOrderRestrictions(CGameSprite& sprite)
{
    const BYTE nClass = m_currentClassSelection;
    const DWORD dwKit = sprite.GetKit();
    const DWORD dwDeity = dwKit & LEVELUP_DEITY_MASK;
    BYTE nFlags = sprite.m_baseStats.U8(CSCREENCHARACTER_CLASS_RESTRICTIONS_AT);
    // Checked only when a class other than paladin was raised on a creature that has paladin
    // levels. A flag already set is never cleared here, so a forbidden raise has a lasting effect.
    if (nClass != LEVELUP_PALADIN && sprite.m_derivedStats.HasClass(LEVELUP_PALADIN) &&
        (nFlags & CSCREENCHARACTER_NO_MORE_PALADIN) == 0) {
        BOOL bAllowed = TRUE;
        // Each order permits particular other classes, and a kit without one of these values
        // permits them all. With kit 0x8001, raising cleric is allowed because the first deity is
        // set too, while raising class 5 sets the flag.
        switch (dwKit & 7) {
        case 1: bAllowed = nClass == LEVELUP_CLERIC && dwDeity == LEVELUP_FIRST_DEITY; break;
        case 2: bAllowed = nClass == 5; break;
        case 4: bAllowed = nClass == 11; break;
        default: break;
        }
        if (!bAllowed)
            nFlags |= CSCREENCHARACTER_NO_MORE_PALADIN;
    }
    // Independent of the paladin test, so one raise can set both flags or just one. With kit 0x9,
    // raising class 9 sets the paladin's flag but not the monk's, whose order allows that class.
    if (nClass != LEVELUP_MONK && sprite.m_derivedStats.HasClass(LEVELUP_MONK) &&
        (nFlags & CSCREENCHARACTER_NO_MORE_MONK) == 0) {
        BOOL bAllowed = TRUE;
        switch (dwKit & 0x38) {
        case 0x8: bAllowed = nClass == 9; break;
        case 0x10: bAllowed = nClass == LEVELUP_CLERIC && dwDeity == LEVELUP_FIRST_DEITY; break;
        case 0x20: bAllowed = nClass == LEVELUP_SORCERER; break;
        default: break;
        }
        if (!bAllowed)
            nFlags |= CSCREENCHARACTER_NO_MORE_MONK;
    }
    sprite.m_baseStats.SetU8(CSCREENCHARACTER_CLASS_RESTRICTIONS_AT, nFlags);
}

void CScreenCharacter::ApplyArmorAnimation(CGameSprite& sprite)
{
    const int nBits = LevelUpArmorBits(sprite.m_derivedStats.GetBestClass());
    if (nBits < 0)
        return;
    const WORD nOld = sprite.m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID);
    // Only the two armour bits are exchanged; the rest of the id stays. For best class 10, 0x6310
    // becomes 0x6210.
    const WORD nNew = (WORD)((nOld & ~0x300) | nBits);
    if (nNew == nOld)
        return;
    sprite.m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, nNew);
    // A creature standing in its area is given its new figure by the status pass, which moves
    // its footprint with it; one outside any area gets it here.
    if (sprite.m_bFootprintMarked) {
        // The mark is set before the pass so that it is already there when the status is worked
        // out.
        sprite.m_bAnimationChanged = TRUE;
        Reevaluate(sprite);
        return;
    }
    // The equipment comes off the old figure before that is replaced and goes onto the new one
    // afterwards. Swapping this order would equip a figure about to be destroyed.
    sprite.UnequipAll(TRUE);
    sprite.m_animation.reset(CGameAnimationType::Create(nNew, sprite.m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS, 0));
    sprite.EquipAll(TRUE);
}

// The inventory check.

void CScreenCharacter::CheckInventoryAfterRelease()
{
    // Must be called without holding the creature, because the slot check below takes and releases
    // it by itself.
    if (!m_bInventoryCheckPending)
        return;
    // Cleared before the work starts, so the check runs once for each completed level-up even if
    // this is entered again meanwhile.
    m_bInventoryCheckPending = FALSE;
    CheckInventorySlots();
    LONG nId = -1;
    if (CGameSprite* pSprite = DenyCreature(nId)) {
        // The slots may have lost items, so the creature is worked out anew once all of them are
        // done.
        Reevaluate(*pSprite);
        FreeDenyCreature(nId);
    }
}

void CScreenCharacter::CheckInventorySlots()
{
    for (WORD nSlot : s_aCheckedSlots)
        CheckInventorySlot(nSlot);
}

// Moves an item the creature may no longer use out of its slot: to the backpack, else to the
// ground, else back into the slot. An empty slot or a permitted item ends the method early.
void CScreenCharacter::CheckInventorySlot(WORD nSlot)
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pGame == nullptr)
        return;
    const SHORT nPosition = (SHORT)m_nSelectedCharacter;
    CItem* pItem = nullptr;
    DWORD nNameRef = 0;
    CResRef icon, item;
    WORD nCount = 0;
    if (!pGame->GetInventorySlotInfo(nPosition, nSlot, pItem, nNameRef, icon, item, nCount, FALSE) || pItem == nullptr)
        return;
    const BOOL bQuickWeapon = nSlot >= LEVELUP_FIRST_QUICK_WEAPON && nSlot <= LEVELUP_LAST_QUICK_WEAPON;
    // A quick weapon slot past the character's limit fails without the item being tested. With a
    // limit of 4, slot 46 has index 3 and goes on to the test, while slot 47 has index 4 and is
    // emptied.
    if (!bQuickWeapon || nSlot - LEVELUP_FIRST_QUICK_WEAPON < pGame->GetCharacterRuleLimit(nPosition)) {
        DWORD nStrref = 0;
        if (pGame->TestItemForCharacter(nPosition, pItem, nStrref, TRUE))
            return;
    }
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    // Finds the quick button tied to the slot: slot 45 gives button 2. For slots 11 to 13 it is
    // the button of the launcher found for them, if that lies in the quick weapon range; otherwise
    // -1 leaves the buttons alone.
    int buttonNum = -1;
    if (bQuickWeapon)
        buttonNum = nSlot - LEVELUP_FIRST_QUICK_WEAPON;
    else if (nSlot >= 11 && nSlot <= 13) {
        const int nLauncher = pSprite->FindLauncherSlot(nSlot, 0);
        if (nLauncher >= LEVELUP_FIRST_QUICK_WEAPON && nLauncher <= LEVELUP_LAST_QUICK_WEAPON)
            buttonNum = nLauncher - LEVELUP_FIRST_QUICK_WEAPON;
    }
    if (buttonNum >= 0) {
        SN_ASSERT(buttonNum < CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22");
        pSprite->m_quickWeapons[buttonNum] = CQuickButtonData();
        pSprite->m_quickButtonBytes[buttonNum] = 0;
    }
    // The id is read while the creature is held, since the pointer must not be used after the
    // release. The release itself has to come before the swap, which takes the creature on its
    // own.
    const LONG nCreatureId = pSprite->GetId();
    FreeDenyCreature(nId);
    CItem* pHand = nullptr;
    LONG nOut = -1;
    // The hand starts empty, so the swap lifts the item out of the slot. A count of 0 is passed on
    // as 1 here and in the calls below.
    const BYTE nSwapped = pGame->SwapItemSlots(nPosition, nSlot, pHand, nOut, std::max<WORD>(nCount, 1), FALSE);
    if (!nSwapped || pHand == nullptr)
        return;
    // Success needs both the return value and an emptied hand. If the item is still in hand, it
    // has not been placed and the ground is tried next.
    if (pGame->TakeItemFromCharacter(nPosition, pHand, LEVELUP_ANY_BACKPACK_SLOT, nOut, std::max<WORD>(nCount, 1),
                                     FALSE, FALSE) &&
        pHand == nullptr) {
        LogPrintf("Character record: the item of slot %u went to the backpack\n", (unsigned)nSlot);
        return;
    }
    // The pile's own exchange tells the peers of the item it takes: one message, not two.
    const LONG nPile = pGame->GetGroundPile(nCreatureId);
    if (nPile != -1 && pGame->AddItemToCharacter(nPile, LEVELUP_ANY_BACKPACK_SLOT, pHand, nOut,
                                                 std::max<WORD>(nCount, 1), FALSE))
        LogPrintf("Character record: the item of slot %u went to the ground\n", (unsigned)nSlot);
    // Nowhere to go: the item goes back where it was rather than being lost.
    if (pHand != nullptr)
        pGame->SwapItemSlots(nPosition, nSlot, pHand, nOut, std::max<WORD>(nCount, 1), FALSE);
    // Deleting a null pointer does nothing, so this line is harmless when the item has been handed
    // on and the hand is empty.
    delete pHand;
}

// Uses the creature shown on the screen and ends without effect outside a multiplayer game.
void CScreenCharacter::SetLevelUpFlag(BYTE nFlag)
{
    LevelUpTellPeers(GetShownId(), nFlag);
}
