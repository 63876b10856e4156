// What new levels and feats bring, applied once against a copy taken before the level-up: the
// one-time bonuses and abilities of newly gained feats, the class ability tables, the racial
// flags and abilities, the monk's unarmed strike by level and the number of attacks; and the
// selectable use levels of five feats, handed to the creature as effects.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSpriteConstants.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/SnUtil.h"

namespace {

using Slots = CGameSpriteEquipment;

constexpr BYTE LEVELUP_CLASS_FIGHTER = 1;
constexpr BYTE LEVELUP_CLASS_CLERIC = 3;
constexpr BYTE LEVELUP_CLASS_MONK = 6;
constexpr DWORD KIT_DEITY_BITS = 0xFF8000;
constexpr DWORD KIT_TURNING_DEITY = 0x400000;
constexpr int FEEDBACK_CLASS_ABILITY = 36;
constexpr DWORD STATE_RACIAL_SIGHT = 0x20000;
constexpr DWORD STATE_RACIAL_SIGHT_AND_LIGHT = 0x220000;

// A newly gained feat's one-time gift: a statistic raised (capped: by 5 within 0-100) or a
// special ability given; applied in this order.
struct FeatGift {
    // One feat may fill several rows: 37 raises statistics 9, 10 and 11 by one each.
    DWORD nFeat;
    int nStat;       // 0: the ability instead
    int nDelta;
    BOOL bCapped;
    const char* pszAbility;
};
constexpr FeatGift s_aFeatGifts[] = {
    {0, 15, 5, TRUE, nullptr},   {2, 17, 5, TRUE, nullptr},   {7, 11, 1, FALSE, nullptr},
    {15, 11, 1, FALSE, nullptr}, {26, 9, 2, FALSE, nullptr},  {34, 11, 2, FALSE, nullptr},
    {35, 10, 2, FALSE, nullptr}, {37, 9, 1, FALSE, nullptr},  {37, 10, 1, FALSE, nullptr},
    {37, 11, 1, FALSE, nullptr}, {51, 16, 5, TRUE, nullptr},  {59, 10, 1, FALSE, nullptr},
    {65, 14, 5, TRUE, nullptr},  {17, 0, 0, FALSE, "SPIN231"}, {45, 0, 0, FALSE, "SPIN197"},
    {72, 0, 0, FALSE, "SPIN111"}, {73, 0, 0, FALSE, "SPIN245"}, {74, 0, 0, FALSE, "SPIN246"},
    {47, 0, 0, FALSE, "SPIN275"}, {19, 0, 0, FALSE, "SPIN276"}, {5, 0, 0, FALSE, "SPIN277"},
    {27, 0, 0, FALSE, "SPIN278"}, {49, 0, 0, FALSE, "SPIN279"},
};

// The highest monk level of each unarmed-strike item "00MFIST1" .. "00MFIST9".
constexpr int s_aMonkFistLevels[] = {3, 7, 9, 11, 12, 15, 20, 25, 30};

// The feats with a selectable use level, in the order of m_featUseLevels, with the largest
// level each takes and the feat whose level it clears (none: -1).
struct FeatUseLevel {
    DWORD nFeat;
    int nMax;
    // A position in the table below, not a feat number.
    int nClears;
    WORD nOpcode;
};
// Feats 19 and 47 clear each other, as do 5 and 27; 49 clears none. Rows must stay in step with
// m_featUseLevels, which is indexed by the same positions.
constexpr FeatUseLevel s_aFeatUseLevels[] = {{19, MAX_SELECTABLE_FEAT_USE_LEVELS, 1, 454},
                                             {47, MAX_SELECTABLE_FEAT_USE_LEVELS, 0, 453},
                                             {5, 1, 3, 455},
                                             {27, 1, 2, 456},
                                             {49, 1, -1, 457}};
// The order their effects are given in.
constexpr int s_aFeatUseEffectOrder[] = {1, 0, 2, 3, 4};

int FeatUseIndex(DWORD nFeat)
{
    for (int n = 0; n < CGAMESPRITE_FEAT_USE_LEVELS; ++n)
        if (s_aFeatUseLevels[n].nFeat == nFeat)
            return n;
    // -1 marks a feat without a use level; the callers test for it before indexing.
    return -1;
}

BOOL HadFeat(const CGameSpriteLevelCopy& old, DWORD nFeat)
{
    // The range is tested first, so an id past the last feat counts as not had instead of reaching
    // test().
    return nFeat < CGAMESPRITE_FEAT_NUMFEATS && old.m_feats.test(nFeat);
}

int OldFeatValue(const CGameSpriteLevelCopy& old, DWORD nFeat)
{
    // A feat not had counts as 0, so one newly gained at value 1 shows a rise of 1, just like a
    // step from 2 to 3.
    return HadFeat(old, nFeat) ? old.m_aFeatValues[nFeat] : 0;
}

// The racial state flags of a race and subrace; FALSE for a pair the rules do not define,
// which still gets the flags shown.
BOOL RacialFlags(BYTE nRace, BYTE nSubrace, DWORD& dwFlags, BOOL& bArmorClass)
{
    // Set before the switch, so the outputs are defined even when FALSE is returned.
    dwFlags = 0;
    bArmorClass = FALSE;
    switch (nRace) {
    case 1:
        dwFlags = nSubrace == 1 || nSubrace == 2 ? STATE_RACIAL_SIGHT : 0;
        return TRUE;
    case 2:
        dwFlags = nSubrace == 1 ? STATE_RACIAL_SIGHT : 0;
        return nSubrace <= 2;
    case 3:
        return nSubrace == 0;
    case 4:
        dwFlags = STATE_RACIAL_SIGHT;
        // The flag is already set here: race 4 with subrace 5 returns FALSE yet keeps its sight,
        // and SetRacialFlags applies it after reporting the pair.
        return nSubrace <= 2;
    case 5:
        return nSubrace <= 2;
    case 6:
        if (nSubrace == 1) {
            dwFlags = STATE_RACIAL_SIGHT_AND_LIGHT;
            bArmorClass = TRUE;
        }
        return nSubrace <= 1;
    case 7:
        dwFlags = STATE_RACIAL_SIGHT;
        return nSubrace == 0;
    default:
        return FALSE;
    }
}

} // namespace

// Must be taken before any feat or level changes, since ApplyLevelUp finds what is new by
// comparing against it.
CGameSpriteLevelCopy CGameSprite::CopyForLevelUp() const
{
    CGameSpriteLevelCopy copy;
    copy.m_baseStats = m_baseStats;
    copy.m_feats = m_feats;
    std::copy(std::begin(m_aFeatValues), std::end(m_aFeatValues), copy.m_aFeatValues);
    return copy;
}

void CGameSprite::AddToBaseStat(int nStat, int nDelta, BOOL bCapped)
{
    // Statistics 9 to 11 lie together at SAVING_THROWS and those from 14 on at STATS_14, so 18
    // lands at STATS_14 + 4. 12 and 13 have no place here and must not be passed.
    const DWORD nAt = nStat <= 11 ? CCreatureFileBaseStats::SAVING_THROWS + (nStat - 9)
                                  : CCreatureFileBaseStats::STATS_14 + (nStat - 14);
    // The byte is read as signed, so 0xFF counts as -1. Clamping before the cast stops a wrap: 98
    // + 5 becomes 100 when capped.
    const int nValue = (signed char)m_baseStats.U8(nAt) + nDelta;
    m_baseStats.SetU8(nAt, (BYTE)(bCapped ? std::clamp(nValue, 0, 100) : std::clamp(nValue, -128, 127)));
}

// Gives the one-time gains of the feats that m_feats holds and the old copy lacks, or whose value
// has risen. The new feats must already be set; repeating the call with the same copy would give
// everything again.
void CGameSprite::ApplyLevelUp(const CGameSpriteLevelCopy& old, const CDerivedStats& oldDerived)
{
    for (const FeatGift& gift : s_aFeatGifts) {
        if (!m_feats.test(gift.nFeat) || HadFeat(old, gift.nFeat))
            continue;
        if (gift.pszAbility != nullptr)
            AddSpecialAbility(CResRef(gift.pszAbility), FALSE);
        else
            AddToBaseStat(gift.nStat, gift.nDelta, gift.bCapped);
    }

    // One ability for each level divisible by 4. With the feat already held, going from level 7 to
    // 9 gives one, for 8; gaining the feat at level 9 counts from level 1 and gives two, for 4 and
    // 8.
    if (m_feats.test(67)) {
        const int nLevels = m_derivedStats.GetClassMaskLevel(0xFFF);
        const int nFirst = HadFeat(old, 67) ? oldDerived.m_nLevel + 1 : 1;
        for (int nLevel = std::max(nFirst, 1); nLevel <= nLevels; ++nLevel)
            if (nLevel % 4 == 0)
                AddSpecialAbility(CGAMESPRITE_SPELL_SPIN232, FALSE);
    }
    // Three hit points per step, on the current and the maximum value alike: a rise of 2 adds 6 to
    // both.
    if (const int nRise = GetFeatValue(69) - OldFeatValue(old, 69); m_feats.test(69) && nRise != 0) {
        for (DWORD nAt : {CCreatureFileBaseStats::HIT_POINTS, CCreatureFileBaseStats::MAX_HIT_POINTS})
            m_baseStats.SetU16(nAt, (WORD)std::clamp((SHORT)m_baseStats.U16(nAt) + 3 * nRise, -32768, 32767));
    }
    auto giveRise = [&](DWORD nFeat, const CResRef& ability) {
        // One copy of the ability per step of rise; an unchanged or lowered value gives none.
        for (int n = GetFeatValue(nFeat) - OldFeatValue(old, nFeat); n > 0; --n)
            AddSpecialAbility(ability, FALSE);
    };
    // True only for the level-up that crosses 15, such as 14 to 15 or 13 to 16, not for 15 to 16.
    const BOOL bFighter15 = m_baseStats.GetClassLevel(LEVELUP_CLASS_FIGHTER) >= 15 && old.m_baseStats.GetClassLevel(LEVELUP_CLASS_FIGHTER) < 15;
    giveRise(20, bFighter15 ? CGAMESPRITE_SPELL_SPIN260 : CGAMESPRITE_SPELL_SPIN236);
    giveRise(22, CGAMESPRITE_SPELL_SPIN152);
    giveRise(23, CGAMESPRITE_SPELL_SPIN970);
}

// Works on the difference between the present and the old derived statistics, so the present ones
// must already contain the new levels.
void CGameSprite::ApplyLevelGains(const CDerivedStats& oldDerived, BOOL bFeedback)
{
    // A class that gained nothing passes 0: no table column is visited, but the number of attacks
    // is still brought up to date.
    for (BYTE nClass = 1; nClass <= CDERIVEDSTATS_CLASSES; ++nClass)
        if (m_derivedStats.GetClassLevel(nClass) > 0)
            ApplyClassAbilities(nClass, m_derivedStats.GetClassLevel(nClass) - oldDerived.GetClassLevel(nClass), bFeedback);
    const CAIObjectType& type = GetAIType();
    // These two peoples gain one point of statistic 18 for every character level, whatever the
    // class.
    if ((type.m_nRace == 2 || type.m_nRace == 6) && type.m_nSubRace == 1)
        for (int n = m_derivedStats.m_nLevel - oldDerived.m_nLevel; n > 0; --n)
            AddToBaseStat(18, 1, FALSE);
}

// Walks the class table with one column per level and any number of entries down the rows. A class
// without a table returns at once, which also skips the level rules, the fist and the attacks.
void CGameSprite::ApplyClassAbilities(BYTE nClass, int nGained, BOOL bFeedback)
{
    COrvGame* pGame = Game();
    const C2daTable* pTable = pGame != nullptr ? pGame->m_cRuleTables.GetClassAbilityTable(nClass, GetKit()) : nullptr;
    if (pTable == nullptr)
        return;
    // While an effect pass is under way the snapshot is read, because the live statistics may be
    // only partly built.
    const CDerivedStats& stats = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    const int nLevel = stats.GetClassLevel(nClass);
    // nGained of -1 asks for all levels from the first. At level 5 with 2 gained, the loop starts
    // at column 3 and covers levels 4 and 5.
    const int nFirst = nGained == -1 ? 0 : std::max(0, nLevel - nGained);
    const CString sDefault = pTable->GetDefault();
    // Levels past the table's width get neither entries nor ApplyClassLevelRules, so the table has
    // to be as wide as the levels it should serve.
    for (int nColumn = nFirst; nColumn < nLevel && nColumn < pTable->GetWidth(); ++nColumn) {
        for (int nRow = 0; nRow < pTable->GetHeight(); ++nRow) {
            const CString& sCell = pTable->GetAt(nColumn, nRow);
            if (sCell == sDefault)
                continue;
            // The first three characters choose what to do, in either letter case; the rest is a
            // number or a resource name, depending on that code.
            const CString sCode = sCell.Left(3);
            const CString sArgument = sCell.Mid(3);
            if (sCode.CompareNoCase(CGAMESPRITE_ABILITY_FEEDBACK) == 0)
                DisplayRollFeedback(FEEDBACK_CLASS_ABILITY, 0, 0, 0, (DWORD)C2daTable::ToInt(sArgument), 0, 0);
            else if (sCode.CompareNoCase(CGAMESPRITE_ABILITY_ADD) == 0)
                AddSpecialAbility(CResRef(sArgument), bFeedback);
            else if (sCode.CompareNoCase(CGAMESPRITE_ABILITY_REMOVE) == 0)
                RemoveSpecialAbility(CResRef(sArgument));
            else if (sCode.CompareNoCase(CGAMESPRITE_ABILITY_APPLY) == 0)
                ApplySpellToSelf(CResRef(sArgument));
            else
                SnReport(__LINE__, __FILE__, "Invalid ability type"); // table data: the cell is passed over
        }
        // Columns count from 0 and levels from 1. The fixed rules run once per level, after that
        // level's table entries.
        ApplyClassLevelRules(nClass, nColumn + 1);
    }
    if (nClass == LEVELUP_CLASS_MONK)
        SetMonkFist();
    UpdateNumberOfAttacks();
}

// Holds the gains that are written in code instead of in the table. They add up, so each level
// must pass through here only once.
void CGameSprite::ApplyClassLevelRules(BYTE nClass, int nLevel)
{
    auto giveFeat = [this](DWORD nFeat) {
        // Copied before SetFeat, so that ApplyLevelUp sees this one feat as new and hands over its
        // gift. If the creature already had the feat, no gift is repeated.
        const CGameSpriteLevelCopy copy = CopyForLevelUp();
        SetFeat(nFeat, 1);
        ApplyLevelUp(copy, m_derivedStats);
    };
    // Levels 11, 14, 17 and so on, every third from 11.
    if (nClass == LEVELUP_CLASS_FIGHTER && nLevel > 10 && (nLevel - 11) % 3 == 0) {
        for (int nStat : {14, 15, 16, 17, 21, 22, 23, 24})
            AddToBaseStat(nStat, 1, FALSE);
    } else if (nClass == LEVELUP_CLASS_CLERIC && nLevel == 1 &&
               (m_baseStats.U32(CCreatureFileBaseStats::KIT) & KIT_DEITY_BITS) == KIT_TURNING_DEITY) {
        giveFeat(6);
    } else if (nClass == LEVELUP_CLASS_MONK) {
        if (nLevel == 2)
            giveFeat(13);
        else if (nLevel == 9)
            giveFeat(31);
        // Level 13 brings 23 points at once and each later level one more, 25 in total by level
        // 15.
        if (nLevel == 13)
            AddToBaseStat(18, 23, FALSE);
        else if (nLevel > 13)
            AddToBaseStat(18, 1, FALSE);
        // Levels 5, 10, 15 and so on: a monk at level 10 has gained 2 this way.
        if (nLevel % 5 == 0)
            m_baseStats.SetU16(CCreatureFileBaseStats::ARMOR_CLASS,
                               (WORD)(m_baseStats.U16(CCreatureFileBaseStats::ARMOR_CLASS) + 1));
    }
}

void CGameSprite::SetRacialFlags()
{
    const CAIObjectType& type = GetAIType();
    DWORD dwFlags = 0;
    BOOL bArmorClass = FALSE;
    if (!RacialFlags(type.m_nRace, type.m_nSubRace, dwFlags, bArmorClass)) {
        CString sNote;
        sNote.Format("race %d with subrace %d has no racial rules", type.m_nRace, type.m_nSubRace);
        SnReport(__LINE__, __FILE__, sNote);
    }
    // Only adds bits; the creature's other state flags stay set.
    m_baseStats.SetStateFlags(m_baseStats.GetStateFlags() | dwFlags);
    // Overwrites the armour class with 14, so it must come before anything that adds to it, such
    // as the monk's level bonus, or that would be lost.
    if (bArmorClass)
        m_baseStats.SetU16(CCreatureFileBaseStats::ARMOR_CLASS, 10 + 4);
}

// Sets the racial flags, then reads the race's own table, with the ability name in column 0 and
// the count in column 1. The flags are set even without a game.
void CGameSprite::ApplyRacialAbilities()
{
    SetRacialFlags();
    const CAIObjectType& type = GetAIType();
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    const CString sFile = rules.GetTable(CRuleTables::TABLE_RACESPAB)
                              .GetAt(CRuleTables::SPECIAL_ABILITIES_FILE, rules.GetRaceString(type.m_nRace, type.m_nSubRace));
    // Either form means that the race has no table of abilities.
    if (sFile == "*" || sFile.IsEmpty())
        return;
    C2daTable table;
    table.Load(CResRef(sFile));
    for (int nRow = 0; nRow < table.GetHeight(); ++nRow) {
        const CString& sName = table.GetAt(0, nRow);
        if (sName == "*")
            continue;
        const CResRef ability(sName);
        const LONG nCount = C2daTable::ToInt(table.GetAt(1, nRow));
        if (nCount == 1) {
            DWORD nIndex = 0;
            // A count of 1 is given only if the game knows the ability as innate and the creature
            // lacks it, so a second run does not double it.
            if (pGame->m_innateSpells.Find(ability, &nIndex) && !HasInnateSpell(ability, FALSE))
                AddSpecialAbility(ability, FALSE);
            continue;
        }
        // The count is table data: a huge one is cut rather than looped through.
        if (nCount > CGAMESPRITE_MAX_RACIAL_ABILITY_COUNT) {
            CString sNote;
            sNote.Format("racial ability %s given %d times, not %ld", (LPCSTR)sName, (int)CGAMESPRITE_MAX_RACIAL_ABILITY_COUNT, (long)nCount);
            SnReport(__LINE__, __FILE__, sNote);
        }
        // Counts above 1 skip that check and are added anew on every run: 3 adds three. Zero or
        // less adds nothing.
        for (LONG n = std::min(nCount, CGAMESPRITE_MAX_RACIAL_ABILITY_COUNT); n > 0; --n)
            AddSpecialAbility(ability, FALSE);
    }
}

// Replaces the fist item with the one for the present level. A fist in use is unequipped before
// the deletion and the new one equipped afterwards, so the old item is not freed while still worn.
void CGameSprite::SetMonkFist()
{
    if (GetAIType().m_nClass != LEVELUP_CLASS_MONK)
        return;
    // A reference to the slot itself: assigning to pFist below puts the new item into the
    // equipment.
    CItem*& pFist = m_equipment.m_items[Slots::SLOT_FIST];
    // Noted before unequipping, since the last step depends on what was selected at the start.
    const BOOL bSelected = m_equipment.m_selectedWeapon == Slots::SLOT_FIST;
    if (bSelected && pFist != nullptr)
        UnequipItemAt(Slots::SLOT_FIST, FALSE, FALSE);
    delete pFist;
    const CDerivedStats& stats = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    const int nLevel = stats.GetClassLevel(LEVELUP_CLASS_MONK);
    int nItem = 1; // also for level 0 and past the table
    // The first limit not below the level wins: level 8 passes 3 and 7, stops at 9 and gives
    // 00MFIST3. Level 31 matches none and keeps item 1.
    for (int n = 0; n < (int)std::size(s_aMonkFistLevels); ++n)
        if (nLevel <= s_aMonkFistLevels[n]) {
            nItem = n + 1;
            break;
        }
    CString sName;
    sName.Format("00MFIST%d", nItem);
    pFist = new CItem(CResRef(sName), 0, 0, 0, 0, 0);
    if (bSelected)
        EquipItemAt(Slots::SLOT_FIST, FALSE);
}

void CGameSprite::UpdateNumberOfAttacks()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    int nBonus = 0, nAttacks = 0, nStep = 0;
    pGame->m_cRuleTables.GetBaseAttackBonus(this, nBonus, nAttacks, nStep, FALSE);
    // Clamped before the cast, so a negative or large result cannot wrap round in the byte.
    m_baseStats.SetU8(CCreatureFileBaseStats::ATTACKS, (BYTE)std::clamp(nAttacks, 0, CDERIVEDSTATS_ATTACKS_MAX));
}

int CGameSprite::GetFeatUseLevel(DWORD nFeat) const
{
    const int nIndex = FeatUseIndex(nFeat);
    // 0 for a feat that is not in the table or not held, the same answer as for one switched off.
    return nIndex >= 0 && m_feats.test(nFeat) ? m_featUseLevels[nIndex] : 0;
}

void CGameSprite::SetFeatUseLevel(DWORD nFeat, int nValue)
{
    const int nIndex = FeatUseIndex(nFeat);
    if (nIndex < 0 || !m_feats.test(nFeat))
        return;
    const FeatUseLevel& entry = s_aFeatUseLevels[nIndex];
    // The action bar offers only the valid levels.
    if (nValue < 0)
        SnAssert(__LINE__, __FILE__, "nValue >= 0", "Invalid feat level.");
    if (nValue > entry.nMax)
        SnAssert(__LINE__, __FILE__, entry.nMax == 1 ? "nValue <= 1" : "nValue <= MAX_SELECTABLE_FEAT_USE_LEVELS",
                 "Invalid feat level.");
    // Setting feat 19 to 3 stores 3 at position 0 and clears position 1, feat 47. The partner is
    // cleared even when the new value is 0.
    m_featUseLevels[nIndex] = nValue;
    if (entry.nClears >= 0)
        m_featUseLevels[entry.nClears] = 0;
}

// Turns the stored levels into effects, in the order feat 47, 19, 5, 27, 49. The effects are
// queued as messages, not added to the creature directly.
void CGameSprite::ApplyFeatUseLevels()
{
    for (int nIndex : s_aFeatUseEffectOrder) {
        // A level of 0 means switched off and sends nothing.
        if (m_featUseLevels[nIndex] <= 0)
            continue;
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, s_aFeatUseLevels[nIndex].nOpcode);
        record.durationType = 1;
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, GetId(), POINT{-1, -1});
        // The message takes over the effect. Without an application to send it through, the effect
        // is deleted here; deleting null does nothing.
        if (pEffect != nullptr && g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, GetId(), GetId()), FALSE);
        else
            delete pEffect;
    }
}

void CGameSprite::ApplySpellToSelf(const CResRef& resRef)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    // The ability of its own level, at least the first; each effect reaches it as any cast
    // spell's does, through its intake.
    std::vector<CGameEffect*> aEffects;
    // Fills the list with the spell's effects; the creature's level is raised to at least 1 before
    // it becomes a byte.
    ApplySpellToTarget(aEffects, this, resRef, (BYTE)std::max<int>(1, GetLevel()));
    for (CGameEffect* pEffect : aEffects) {
        // Written before the effect is handed to the message, so that it can later be traced back
        // to its spell.
        pEffect->m_parentResource = resRef;
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, GetId(), GetId()), FALSE);
    }
}
