// Abilities, hit points, experience and levels; saving throws, base attack bonus and the
// class pools. Dice come from CrtRand, shared with the rest of the game; a die of 0 sides
// adds nothing (there is nothing to roll), so a missing table still gives its floor.
// Cells are outside data: sums run in 64 bits and are held at the 32-bit limits, and no
// roll throws more than CRULETABLES_MAX_DICE dice, so a hostile table neither overflows nor
// spins.
#include "Tarsen/rules/CRuleTables.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The remainder runs from 0 to nSides - 1, so one is added: a six-sided die gives 1 to 6. The test
// for zero also keeps the remainder from dividing by zero.
int RollDie(int nSides)
{
    return nSides != 0 ? CrtRand() % nSides + 1 : 0;
}

// Narrows a 64-bit sum at the end of a calculation. Clamping midway would lose amounts that later
// terms bring back into range, so callers sum first and clamp last.
int Clamp32(int64_t n)
{
    return (int)std::clamp<int64_t>(n, INT32_MIN, INT32_MAX);
}

// A negative count becomes 0, so the rolling loops simply do not run.
int DiceCount(int nRolls)
{
    return std::clamp(nRolls, 0, CRULETABLES_MAX_DICE);
}

// The class order of the base attack sum: every class but the monk, who comes last.
const BYTE s_aAttackOrder[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11};

} // namespace

int CRuleTables::GetAbilityModifier(int nScore) const
{
    // The cast to int cuts toward zero, so scores below 10 are first lowered by one to make the
    // result round down: 15 gives 5 / 2 = 2, 9 gives -2 / 2 = -1, and 7 gives -4 / 2 = -2. The
    // subtraction is done in 64 bits so the lowest int does not wrap.
    return (int)((float)(((int64_t)nScore < 10 ? (int64_t)nScore - 1 : nScore) - 10) / 2.0f);
}

void CRuleTables::GetHitPointBonusPerLevel(int nScore, int& nModifier, int& nCount) const
{
    nModifier = GetAbilityModifier(nScore);
    nCount = 1;
}

// Multiplies by the total level, not by the level in one class. A low score takes points away:
// level 5 with a score of 8 gives -5.
int CRuleTables::GetAbilityHitPointBonus(const CDerivedStats& stats, int nScore) const
{
    // The class mask comes from the creature's data: a creature without a class has no
    // levels to multiply.
    if (stats.m_classMask == 0) {
        SnReport(__LINE__, __FILE__, "GetAbilityHitPointBonus: DStats.m_classMask == 0");
        return 0;
    }
    return stats.m_nLevel * GetAbilityModifier(nScore);
}

// A class whose level did not change between the two states adds 0, because its range of levels is
// empty. Only the levels gained are rolled.
int CRuleTables::GetHitPointGain(const CDerivedStats& before, const CDerivedStats& after) const
{
    int nGain = 0;
    for (BYTE nClass = 1; nClass <= CAIOBJECT_CLASS_MAX; ++nClass)
        if (after.GetClassLevel(nClass) > 0)
            nGain += GetClassHitPointGain(nClass, before, after);
    return nGain;
}

// Maps classes 1 to 11 to their shared hit dice tables. Other values give null, so a caller has to
// test the result before using it.
const C2daTable* CRuleTables::GetHitPointTable(BYTE nClass) const
{
    switch (nClass) {
    case 1:
    case 5:
    case 7:
    case 8:
        return &T(TABLE_HPWAR);
    case 2:
    case 9:
        return &T(TABLE_HPROG);
    case 3:
    case 4:
        return &T(TABLE_HPPRS);
    case 6:
        return &T(TABLE_HPMONK);
    case 10:
    case 11:
        return &T(TABLE_HPWIZ);
    default:
        return nullptr;
    }
}

int CRuleTables::GetClassHitPointGain(BYTE nClass, const CDerivedStats& before, const CDerivedStats& after) const
{
    const C2daTable* pTable = GetHitPointTable(nClass);
    if (pTable == nullptr || after.GetClassLevel(nClass) == 0)
        return 0;
    // The barbarian rolls twelve-sided dice whatever "HPWar" says.
    return RollHitPointRange(*pTable, before.GetClassLevel(nClass), after.GetClassLevel(nClass), nClass == 1, 12);
}

// Handles the levels above nFromLevel up to and including nToLevel: from 3 to 5 it uses rows 4 and
// 5. If nToLevel is not above nFromLevel the result is 0.
int CRuleTables::RollHitPointRange(const C2daTable& table, BYTE nFromLevel, BYTE nToLevel, BOOL bForceSides,
                                   int nSides) const
{
    const COrvGame* pGame = Game();
    BOOL bMaxHP = pGame != nullptr && pGame->m_cOptions.m_bMaxHP;
    int64_t nTotal = 0;
    // The counter is an int because a BYTE would wrap after 255 and never pass an nToLevel of 255.
    for (int nLevel = nFromLevel + 1; nLevel <= nToLevel; ++nLevel) {
        CString sRow = FormatKey(nLevel);
        int nLevelSides = bForceSides ? nSides : table.GetInt(SIDES, sRow);
        int nRolls = table.GetInt(ROLLS, sRow);
        int nModifier = table.GetInt(MODIFIER, sRow);
        // With the maximum hit points option on, the dice are not thrown but taken at their
        // highest, so 2 rolls of 8 sides give 16. A row without rolls gives its flat modifier with
        // or without the option.
        int64_t nValue = bMaxHP ? (nRolls != 0 ? (int64_t)nRolls * nLevelSides : nModifier)
                                : RollHitDice(nLevelSides, nRolls, nLevel, nModifier);
        // The floor applies to each level on its own, so a level with a negative or zero value
        // still adds 1 and cannot eat into the points of another level.
        nTotal += std::max<int64_t>(nValue, 1);
    }
    return Clamp32(nTotal);
}

int CRuleTables::RollHitDice(int nSides, int nRolls, int nLevel, int nModifier) const
{
    // The modifier stands in for the dice when a row has none. It is not added to rows that do
    // have dice.
    if (nRolls == 0)
        return nModifier;
    // The first level gets the full value of its dice, so 1 roll of 10 sides gives 10. Random
    // rolls start at level 2.
    if (nLevel <= 1)
        return Clamp32((int64_t)nSides * nRolls);
    int64_t nTotal = 0;
    for (int i = 0; i < DiceCount(nRolls); ++i)
        nTotal += RollDie(nSides);
    return Clamp32(nTotal);
}

int CRuleTables::RollStartingGold(CGameSprite* pSprite) const
{
    SN_ASSERT(pSprite != nullptr, "pSprite != NULL");
    const CDerivedStats& stats = pSprite->m_derivedStats;
    if (stats.m_classMask == 0)
        return 0;
    // Only the class picked by GetBestClass counts. Its name is the row for all the cells below,
    // and its level sets the bonus at the end.
    BYTE nClass = stats.GetBestClass();
    CString sRow = GetClassString(nClass, 0);
    const C2daTable& table = T(TABLE_STRTGOLD);
    int nSides = table.GetInt(SIDES, sRow);
    int nRolls = table.GetInt(ROLLS, sRow);
    int nModifier = table.GetInt(MODIFIER, sRow);
    int nMultiplier = table.GetInt(MULTIPLIER, sRow);
    // Here each die adds the modifier and one; a die of 0 sides rolls 0 before them.
    int64_t nSum = 0;
    for (int i = 0; i < DiceCount(nRolls); ++i)
        nSum += (int64_t)(nSides != 0 ? CrtRand() % nSides : 0) + nModifier + 1;
    // The dice sum is clamped before the multiplication so that the product of two 32-bit values
    // fits in 64 bits. With 4 dice of 4 sides, modifier 0 and multiplier 10, the result lies
    // between 40 and 160.
    int64_t nGold = (int64_t)Clamp32(nSum) * nMultiplier;
    BYTE nLevel = stats.GetClassLevel(nClass);
    // The first level brings no bonus: at level 3 a cell of 50 adds 100.
    if (nLevel > 1)
        nGold += (int64_t)table.GetInt(BONUS_PER_LEVEL, sRow) * (nLevel - 1);
    return Clamp32(nGold);
}

int CRuleTables::GetStartingExperience(CGameSprite* pSprite) const
{
    SN_ASSERT(pSprite != nullptr, "pSprite != NULL");
    const CAIObjectType& type = pSprite->GetAIType();
    return T(TABLE_STRTXP).GetInt(VALUE, GetRaceString(type.m_nRace, type.m_nSubRace));
}

// Raises the class level to match the experience and never lowers it. All levels gained go to
// nClass, though the search itself starts from the total level.
void CRuleTables::UpdateLevelFromXP(BYTE nClass, CDerivedStats& stats, CGameSprite* pSprite) const
{
    const C2daTable& table = T(TABLE_XPLEVEL);
    int nLevel = stats.m_nLevel;
    DWORD nXP = stats.GetExperience();
    int nAdjust = 0;
    // The gap between effective and plain level shifts the thresholds. With an effective level 2
    // higher, a level 3 creature is measured against column 5 instead of column 3, so it needs the
    // experience of a higher level. Without a sprite the plain columns apply.
    if (pSprite != nullptr && nXP > 0)
        nAdjust = pSprite->GetEffectiveLevel() - nLevel;
    // A table without -1, or none at all, must still end: the search stops past the last
    // column and at the highest level.
    int k = nLevel;
    while (k < CRULETABLES_MAX_LEVEL && k + nAdjust < table.GetWidth()) {
        LONG nThreshold = table.GetInt(k + nAdjust, 0);
        // The -1 end mark is tested before the cast, which would otherwise turn it into the
        // largest DWORD. Experience equal to the threshold is enough to go up.
        if (nThreshold == -1 || nXP < (DWORD)nThreshold)
            break;
        // Several levels can be gained in one call, one for each threshold reached.
        ++k;
    }
    // The search can begin above the highest level if the stats already hold such a level. The
    // limit then leaves nNew no higher than nLevel and nothing is changed.
    int nNew = std::min(k, CRULETABLES_MAX_LEVEL);
    if (nClass >= 1 && nClass <= CAIOBJECT_CLASS_MAX && nNew > nLevel)
        stats.SetClassLevel(nClass, (BYTE)(stats.GetClassLevel(nClass) + (nNew - nLevel)));
}

int CRuleTables::GetExperienceForLevel(BYTE nLevel) const
{
    return T(TABLE_XPLEVEL).GetInt(FormatKey(nLevel), FIGHTER);
}

int CRuleTables::GetMoncRateExperience(DWORD nRating, DWORD nLevel) const
{
    // Only the low 16 bits count, so a rating of 65536 becomes 0 and gives no experience.
    WORD nRating16 = (WORD)nRating, nLevel16 = (WORD)nLevel;
    if (nRating16 == 0)
        return 0;
    // Both cell numbers count from 0 while rating and level count from 1: rating 5 at level 3
    // reads column 4, row 2. Level 0 is treated as level 1.
    return T(TABLE_MONCRATE).GetInt(nRating16 - 1, std::max<int>(nLevel16, 1) - 1);
}

int CRuleTables::GetEncumbrancePercent(CGameSprite* pSprite) const
{
    SN_ASSERT(pSprite != nullptr, "pSprite != NULL");
    // The cell is a difference from 100 percent, so -20 gives 80. The feat adds 50 points rather
    // than scaling the result, which makes 130 in that case.
    int64_t nPercent =
        (int64_t)T(TABLE_ENCMOD).GetInt(ENCUMBRANCE_MOD_PERCENT, GetClassString(pSprite->GetAIType().m_nClass, 0)) + 100;
    if (pSprite->HasFeat(66))
        nPercent += 50;
    return Clamp32(nPercent);
}

// The score counts from 1 and the rows from 0. The third value is both stored in nC and returned.
int CRuleTables::GetIntoxicationModifiers(BYTE nScore, int& nA, int& nB, int& nC) const
{
    const C2daTable& table = T(TABLE_INTOXCON);
    nA = table.GetInt(0, nScore - 1);
    nB = table.GetInt(1, nScore - 1);
    nC = table.GetInt(2, nScore - 1);
    return nC;
}

// The grouping differs from that of the hit point tables: classes 2 and 9 share hit dice but each
// has its own saves here.
const C2daTable* CRuleTables::GetSavingThrowTable(BYTE nClass) const
{
    switch (nClass) {
    case 1:
    case 5:
    case 7:
    case 8:
        return &T(TABLE_SAVEWAR);
    case 2:
        return &T(TABLE_SAVEBRD);
    case 3:
    case 4:
        return &T(TABLE_SAVEPRS);
    case 6:
        return &T(TABLE_SAVEMONK);
    case 9:
        return &T(TABLE_SAVEROG);
    case 10:
    case 11:
        return &T(TABLE_SAVEWIZ);
    default:
        return nullptr;
    }
}

// The saves of all classes held are added together, each read at its own class level rather than
// at the total level.
int CRuleTables::GetClassSavingThrow(const CDerivedStats& stats, const CString& sColumn) const
{
    int64_t nSum = 0;
    for (BYTE nClass = 1; nClass <= CAIOBJECT_CLASS_MAX; ++nClass) {
        BYTE nLevel = stats.GetClassLevel(nClass);
        // The table is used without a null test, so a class number added to this loop also needs a
        // case in GetSavingThrowTable.
        if (nLevel > 0)
            nSum += GetSavingThrowTable(nClass)->GetInt(sColumn, FormatKey(nLevel));
    }
    return Clamp32(nSum);
}

int CRuleTables::GetSavingThrow(const CAIObjectType& type, const CDerivedStats& stats, BYTE,
                                const CString& sColumn) const
{
    int64_t nSum = (int64_t)GetClassSavingThrow(stats, sColumn) +
                   T(TABLE_SAVERACE).GetInt(sColumn, GetRaceString(type.m_nRace, type.m_nSubRace));
    // The limit of 40 either way applies to classes and race together, after the sum, so a racial
    // penalty can still offset a class total above 40.
    return (int)std::clamp<int64_t>(nSum, -40, 40);
}

int CRuleTables::GetTrapSaveBonus(const CDerivedStats& stats) const
{
    int64_t nSum = 0;
    // Classes are the columns and levels the rows, both counted from 0 here: class 1 at level 3
    // reads column 0, row 2.
    for (BYTE nClass = 1; nClass <= CAIOBJECT_CLASS_MAX; ++nClass)
        nSum += T(TABLE_TRAPSAVE).GetInt(nClass - 1, stats.GetClassLevel(nClass) - 1);
    return Clamp32(nSum);
}

// Adds up the bonus of each class in the mask, then derives the number of attacks from the final
// sum. nStep is how many points of bonus lie between one attack and the next.
void CRuleTables::GetBaseAttackBonus(CGameSprite* pSprite, int& nBonus, int& nAttacks, int& nStep,
                                     BOOL bWithWeaponBonus) const
{
    SN_ASSERT(pSprite != nullptr, "pSprite != NULL");
    const CDerivedStats& stats = pSprite->m_derivedStats;
    DWORD dwMask = pSprite->GetAIType().m_dwClassMask;
    int64_t nSum = 0;
    nStep = 5;
    for (BYTE nClass : s_aAttackOrder) {
        if ((dwMask & (1u << (nClass - 1))) == 0)
            continue;
        const C2daTable* pTable = nClass == 10 || nClass == 11 ? &T(TABLE_BAATMAG)
                                  : nClass == 1 || nClass == 5 || nClass == 7 || nClass == 8 ? &T(TABLE_BAATFGT)
                                                                                            : &T(TABLE_BAATNFG);
        nSum += pTable->GetInt(0, stats.GetClassLevel(nClass) - 1);
    }
    // Bit 0x20 is class 6. It is handled after the loop because the test below needs to know
    // whether other classes have already added to the sum.
    if (dwMask & 0x20) {
        const CGameSpriteEquipment& equipment = *pSprite->GetEquipment();
        const C2daTable* pTable = &T(TABLE_BAATNFG);
        // The unarmed table and the shorter step of 3 need three things at once: nothing in the
        // sum from other classes, the fist slot selected and the armor slot empty. Otherwise class
        // 6 uses the same table as classes 2, 3, 4 and 9, with a step of 5.
        if (nSum == 0 && equipment.m_selectedWeapon == CGameSpriteEquipment::SLOT_FIST &&
            equipment.m_items[CGameSpriteEquipment::SLOT_ARMOR] == nullptr) {
            nStep = 3;
            pTable = &T(TABLE_BAATMKU);
        }
        nSum += pTable->GetInt(0, stats.GetClassLevel(6) - 1);
    }
    if (bWithWeaponBonus == 1 && pSprite->m_derivedStats.HasSpellState(88)) {
        const CGameSpriteEquipment& equipment = *pSprite->GetEquipment();
        // The selected slot is checked against the array size before it is used as an index. A
        // slot outside it counts as no weapon.
        CItem* pWeapon = equipment.m_selectedWeapon < CGAMESPRITEEQUIPMENT_SLOTS
                             ? equipment.m_items[equipment.m_selectedWeapon]
                             : nullptr;
        // Release is called only after Demand succeeds, and only once the ability data has been
        // read.
        if (pWeapon != nullptr && pWeapon->Demand()) {
            const BYTE* pAbility = pWeapon->GetAbility(equipment.m_selectedWeaponAbility);
            if (pAbility != nullptr && (pAbility[0] == 4 || pAbility[0] == 2))
                nSum += 5;
            pWeapon->Release();
        }
    }
    // The bonus is settled before the attacks are counted, so the 5 points for the weapon can
    // bring one more: a sum of 6 gives 2 attacks, 11 gives 3.
    nBonus = Clamp32(nSum);
    // With a step of 5, a bonus of 5 gives 4 / 5 + 1 = 1 and 16 gives 15 / 5 + 1 = 4. With a step
    // of 3, a bonus of 7 gives 3.
    int64_t nCount = ((int64_t)nBonus - 1) / nStep + 1;
    // At most 4 attacks come out of this. A bonus of 0 or slightly below still gives one, since
    // the division cuts toward zero. With a step of 5, none are left from -4 down.
    nAttacks = nCount <= 0 ? 0 : (int)std::min<int64_t>(nCount, 4);
}

int CRuleTables::GetCastingAbilityModifier(CGameSprite* pSprite, const CResRef&, int nSchool, BYTE nClass,
                                           DWORD dwKit) const
{
    SN_ASSERT(pSprite != nullptr, "pSprite != NULL");
    const CDerivedStats& stats = pSprite->m_derivedStats;
    int nScore = 0;
    // The return value is not needed: a class that does not cast leaves the score at 0, which
    // GetAbilityModifier turns into -5. GetCastingAbilityBonus answers 0 for such a class instead.
    GetCastingScore(nClass, stats, nScore);
    int nModifier = GetAbilityModifier(nScore);
    if (nClass == 3 && dwKit == 0x200000 && nSchool == 16)
        ++nModifier;
    return nModifier;
}

int CRuleTables::GetLayOnHandsPoints(const CAIObjectType& type, const CDerivedStats& stats) const
{
    if ((type.m_dwClassMask & 0x40) == 0)
        return 0;
    // The modifier counts as at least 1, so a poor score does not remove the pool: level 4 with a
    // score of 8 still gives 4 points.
    return stats.GetClassLevel(7) * std::max(GetAbilityModifier(stats.m_nCHR), 1);
}

int CRuleTables::GetMonkHealPoints(const CAIObjectType& type, const CDerivedStats& stats) const
{
    // Bit 0x20 is class 6. The pool opens at class level 7 with 14 points and grows by 2 a level.
    if ((type.m_dwClassMask & 0x20) == 0 || stats.GetClassLevel(6) < 7)
        return 0;
    return 2 * stats.GetClassLevel(6);
}

int CRuleTables::GetClericKitHealPoints(const CAIObjectType& type, const CDerivedStats& stats) const
{
    // Needs the class bit, the kit bit and at least one level in class 3.
    if ((type.m_dwClassMask & 0x4) == 0 || (stats.m_nKit & 0x10000) == 0 || stats.GetClassLevel(3) < 1)
        return 0;
    return 2 * stats.GetClassLevel(3);
}

DWORD CRuleTables::GetTrackingText(CGameSprite* pSprite, const CString& sArea) const
{
    SN_ASSERT(pSprite != nullptr, "pSprite != NULL");
    const C2daTable& table = T(TABLE_TRACKING);
    int nColumn = -1, nRow = -1;
    int nRank = pSprite->m_derivedStats.m_aSkills[15];
    // An unknown area, a creature without the skill and a failed roll all return the same text, so
    // the caller cannot tell them apart. In the first two cases nothing is rolled and no feedback
    // is shown.
    if (!table.Find(sArea, nColumn, nRow, TRUE) || nRow < 0 || nRank <= 0)
        return 19534;
    int nDifficulty = table.GetInt(1, nRow);
    int nRoll = CrtRand() % 20 + 1;
    // The target is a fifth of the table's difficulty plus 10. A difficulty of 30 gives 16, so a
    // rank of 4 needs a roll of 12. The feedback and the test below must use the same formula.
    pSprite->DisplayRollFeedback(83, nRank + nRoll, nDifficulty / 5 + 10, nRank, 40285, 0, 0);
    if (nRank + nRoll >= nDifficulty / 5 + 10)
        return (DWORD)table.GetInt(0, nRow);
    return 19534;
}

BOOL CRuleTables::RollItemUseCheck(CGameSprite* pSprite, CItem* pItem) const
{
    SN_ASSERT(pSprite != nullptr, "pSprite != NULL");
    SN_ASSERT(pItem != nullptr, "pItem != NULL");
    int nLevel = pItem->GetMaxEffectPower();
    if (pItem->GetItemType() == CITEM_TYPE_SCROLL) {
        CString sSpell;
        pItem->GetResRef().GetResRefStr(sSpell);
        // A scroll's spell is found through its own resource name, cut before the first Z of
        // either case. A name without a Z is used whole.
        const int nCut = sSpell.FindOneOf("Zz");
        if (nCut >= 0)
            sSpell = sSpell.Left(nCut);
        CSpell spell(sSpell);
        const WORD nSpellLevel = spell.GetLevel();
        // A spell level of 0 does not replace the item's effect power, which then still sets the
        // difficulty.
        if (nSpellLevel != 0)
            nLevel = nSpellLevel;
    }
    const int nRank = pSprite->m_derivedStats.m_aSkills[14];
    const int nRoll = CrtRand() % 20 + 1;
    pSprite->DisplayRollFeedback(83, nRank + nRoll, nLevel + 20, nLevel, 39304, 0, 0);
    // Meeting the target is enough: level 3 gives 23, so a rank of 8 needs a roll of 15.
    return nRoll + nRank >= nLevel + 20;
}

// Takes nB times nC from nA and stops at 0: 10 - 3 * 2 gives 4, while 10 - 4 * 3 gives 0.
int CRuleTables::ClampedSubtract(int nA, int nB, int nC)
{
    int64_t nRest = (int64_t)nA - (int64_t)nB * nC;
    return nRest > 0 ? Clamp32(nRest) : 0;
}

int CRuleTables::GetSkillCheckMargin(int nMode, CGameSprite* pSprite, int nA, int nB) const
{
    SN_ASSERT(pSprite != nullptr, "Invalid Sprite.");
    if (nMode != 1)
        return 0;
    // The margin can be negative, so 0 here means a check just met, while for the other modes it
    // is the fixed answer. A rank of 12 with 3 and 2 taken off leaves 2.
    return Clamp32((int64_t)pSprite->m_derivedStats.m_aSkills[1] - nA - nB - 5);
}

int CRuleTables::GetCastingAbilityBonus(const CGameSprite* pCaster, const CResRef&, DWORD dwSaveType, BYTE nClass,
                                        DWORD dwKit, BYTE) const
{
    SN_ASSERT(pCaster != nullptr, "pSprite != NULL");
    const CDerivedStats& stats = pCaster->m_derivedStats;
    int nScore = 10;
    switch (nClass) {
    case 2:
    case 10:
        nScore = stats.m_nCHR;
        break;
    case 3:
    case 4:
    case 7:
    case 8:
        nScore = stats.m_nWIS;
        break;
    case 11:
        nScore = stats.m_nINT;
        break;
    default:
        return 0;
    }
    // Rounded down, below 10 too.
    const int nDelta = nScore - 10;
    // Whole-number form of the same rounding as GetAbilityModifier: a score of 7 gives -(4 / 2) =
    // -2, 8 gives -(3 / 2) = -1 and 9 gives -(2 / 2) = -1.
    int nBonus = nDelta >= 0 ? nDelta / 2 : -((1 - nDelta) / 2);
    // Here 16 is tested as a bit of the save type, while GetCastingAbilityModifier compares the
    // whole school number with 16.
    if (nClass == 3 && dwKit == 0x200000 && (dwSaveType & 16) != 0)
        ++nBonus;
    return nBonus;
}
