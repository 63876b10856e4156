// A creature's character-building rules: base class levels, the 75 feats with their ranks and
// prerequisites, the 16 skills with their ranks, bonuses and costs, what a level-up gives, the
// effective level, the favoured class and the multiclass penalty, and the lines the character
// screens and the message log show of them.
//
// Feats live in m_feats and m_aFeatValues; SetFeat writes the creature file's feat words and
// rank bytes as well, so a save keeps what the rules changed. Numbers outside the tables are
// our callers' bugs and assert; the rule tables and creature files are outside data, so a cell
// or a stored value past its limit is reported and taken at its nearest sound value.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/rules/CRuleTables.h"
#include "sarnic/core/SnUtil.h"

namespace {
namespace SpriteFeats {

// Class n sits at bit n - 1 of a class mask and in column n - 1 of the tables read by class, so
// these numbers start at 1 and their order must not change.
enum : BYTE {
    BARBARIAN = 1, BARD, CLERIC, DRUID, FIGHTER, MONK, PALADIN, RANGER, ROGUE, SORCERER, WIZARD
};
// A sub-race number means something only together with its race: sub-race 2 is the tiefling under
// HUMAN and the gray dwarf under DWARF, so the code below tests the pair.
enum : BYTE { HUMAN = 1, ELF, HALF_ELF, DWARF, HALFLING, GNOME, HALF_ORC };
// Bits 1, 9 and 10, which by the n - 1 rule are BARD, SORCERER and WIZARD.
constexpr DWORD ARCANE_MASK = 0x602;
// Bits 2, 3, 6 and 7: CLERIC, DRUID, PALADIN and RANGER.
constexpr DWORD DIVINE_MASK = 0xCC;
constexpr DWORD DEITY_FIRST_BIT = 0x8000; // nine deity bits from here, index 0-8
constexpr int DEITY_COUNT = 9;
constexpr int SKILLS_UNTRAINED_COLUMN = 3;
constexpr int SKILLS_DEITY_COLUMN = 15;
constexpr DWORD KIT_ILLUSIONIST = 0x400;
constexpr COLORREF SAVE_TEXT_COLOR = 0x00BED7D7;
// Tested as a bit of m_nEffectTextLevel: with it the saving throw line also shows the sum. It has
// an effect only when SAVE_TEXT_ON is set as well, because that bit is tested first.
constexpr int SAVE_TEXT_ARITHMETIC = 0x8;
constexpr int SAVE_TEXT_ON = 0x1;
constexpr DWORD STRREF_SAVE_SUCCEEDED = 33753;
constexpr DWORD STRREF_SAVE_FAILED = 33752;

// The order is that of the creature file's ability bytes. MeetsFeatPrerequisites uses the value
// both as an offset into those bytes and as an index into its array of current scores, so both
// must keep this order.
enum Ability { ABILITY_STR, ABILITY_INT, ABILITY_WIS, ABILITY_DEX, ABILITY_CON, ABILITY_CHR };

// The ranked feats in the order of the creature file's rank bytes.
constexpr BYTE RANK_BYTE_FEATS[CGAMESPRITE_FEAT_RANK_BYTES] = {39, 53, 55, 38, 54, 40, 44, 42, 56, 41, 43, 57, 69,
                                                               4,  8,  3,  60, 61, 62, 63, 64, 20, 21, 22, 23, 18};

// One ranked feat, its highest rank and the text SetFeat asserts with when a caller goes past that
// rank.
struct RankLimit {
    BYTE nFeat;
    int nMax;
    LPCSTR pszAssertion;
};
// The # operator takes the constant's name before it is expanded, so the assertion text names the
// constant while nMax receives its value.
#define SPRITEFEATS_LIMIT(feat, constant) {feat, constant, "iFeatValue <= " #constant}
// A feat is ranked exactly when it has a row here. The same 26 feats must also stand in
// RANK_BYTE_FEATS: SetFeat adds the result of RankByteIndex to an offset unchecked, and a feat
// missing there would give -1 and write the byte before the ranks.
constexpr RankLimit RANK_LIMITS[] = {
    SPRITEFEATS_LIMIT(3, CGAMESPRITE_FEAT_MAX_ARMOR_PROFICIENCY_UPGRADE),
    SPRITEFEATS_LIMIT(4, CGAMESPRITE_FEAT_MAX_ARMORED_ARCANA_UPGRADE),
    SPRITEFEATS_LIMIT(8, CGAMESPRITE_FEAT_MAX_CLEAVE_UPGRADE),
    SPRITEFEATS_LIMIT(18, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(20, CGAMESPRITE_FEAT_MAX_EXTRA_RAGE_UPGRADE),
    SPRITEFEATS_LIMIT(21, CGAMESPRITE_FEAT_MAX_EXTRA_SHAPESHIFTING_UPGRADE),
    SPRITEFEATS_LIMIT(22, CGAMESPRITE_FEAT_MAX_EXTRA_SMITING_UPGRADE),
    SPRITEFEATS_LIMIT(23, CGAMESPRITE_FEAT_MAX_EXTRA_TURNING_UPGRADE),
    SPRITEFEATS_LIMIT(38, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(39, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(40, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(41, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(42, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(43, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(44, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(53, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(54, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(55, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(56, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(57, CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE),
    SPRITEFEATS_LIMIT(60, CGAMESPRITE_FEAT_MAX_SPELL_FOCUS_ENCHANTMENT_UPGRADE),
    SPRITEFEATS_LIMIT(61, CGAMESPRITE_FEAT_MAX_SPELL_FOCUS_EVOCATION_UPGRADE),
    SPRITEFEATS_LIMIT(62, CGAMESPRITE_FEAT_MAX_SPELL_FOCUS_NECROMANCY_UPGRADE),
    SPRITEFEATS_LIMIT(63, CGAMESPRITE_FEAT_MAX_SPELL_FOCUS_TRANSMUTATION_UPGRADE),
    SPRITEFEATS_LIMIT(64, CGAMESPRITE_FEAT_MAX_SPELL_PENETRATION_UPGRADE),
    SPRITEFEATS_LIMIT(69, CGAMESPRITE_FEAT_TOUGHNESS_MAX_LEVEL),
};
#undef SPRITEFEATS_LIMIT

// The null result is an answer, not a failure: callers read it as "this feat has no ranks, it is
// held or not".
const RankLimit* FindRankLimit(DWORD nFeat)
{
    for (const RankLimit& limit : RANK_LIMITS)
        if (limit.nFeat == nFeat)
            return &limit;
    return nullptr;
}

// Gives the place of a feat among the file's rank bytes, which follows RANK_BYTE_FEATS and not the
// feat number: feat 39 is byte 0 and feat 18 is the last one listed.
int RankByteIndex(DWORD nFeat)
{
    for (int n = 0; n < CGAMESPRITE_FEAT_RANK_BYTES; ++n)
        if (RANK_BYTE_FEATS[n] == nFeat)
            return n;
    return -1;
}

// Feat 18 shares the weapon limit in RANK_LIMITS but is left out here, because the prerequisite
// and selection switches give it cases of its own.
BOOL IsWeaponClassFeat(DWORD nFeat)
{
    return (nFeat >= 38 && nFeat <= 44) || (nFeat >= 53 && nFeat <= 57);
}

// Null while there is no program object or no game. Users must test it: the helpers below fall
// back to a formula or to 0, and the two list methods show nothing.
const CRuleTables* Rules()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr ? &pGame->m_cRuleTables : nullptr;
}

int FeatsModifier(int nScore)
{
    const CRuleTables* pRules = Rules();
    if (pRules != nullptr)
        return pRules->GetAbilityModifier(nScore);
    // Rounds down on both sides of 10. Plain (nScore - 10) / 2 would truncate toward zero and make
    // 9 worth 0; here 9 gives -((11 - 9) / 2) = -1, 8 gives -1 and 7 gives -2.
    return nScore >= 10 ? (nScore - 10) / 2 : -((11 - nScore) / 2);
}

// Columns and rows count from 0, so callers subtract 1 from class numbers and levels. Without rule
// tables each cell reads as 0.
LONG TableInt(CRuleTables::Table nTable, int nColumn, int nRow)
{
    const CRuleTables* pRules = Rules();
    return pRules != nullptr ? pRules->GetTable(nTable).GetInt(nColumn, nRow) : 0;
}

// A cost cell past 2 is a fault of the table: it counts as not available.
LONG SkillCostCell(DWORD nSkill, BYTE nClass)
{
    const LONG nCost = TableInt(CRuleTables::TABLE_SKILCOST, nClass - 1, (int)nSkill);
    if (nCost > 2) {
        SnReport(__LINE__, __FILE__, "Invalid Skill Cost (not 0, 1 or 2) in SKILCOST.2DA");
        // With 0 GetSkillCost passes over the class twice, once for the price and once for the sum
        // of levels: a cell of 5 neither sells the skill nor raises its limit.
        return 0;
    }
    return nCost;
}

} // namespace SpriteFeats
} // namespace

using namespace SpriteFeats;

// Reads the level stored in the creature file, not the one in m_derivedStats. Class 0 and numbers
// past CAIOBJECT_CLASS_MAX assert.
int CGameSprite::GetBaseClassLevel(BYTE nClass) const
{
    SN_ASSERT(nClass > 0, "iClassType > 0");
    SN_ASSERT(nClass <= CAIOBJECT_CLASS_MAX, "iClassType <= CAIOBJECT_CLASS_MAX");
    return m_baseStats.GetClassLevel(nClass);
}

// Keeps the file's level sum in step with the single class levels, so base levels should be
// changed through here rather than in m_baseStats directly.
void CGameSprite::SetBaseClassLevel(BYTE nClass, BYTE nLevel)
{
    SN_ASSERT(nClass > 0, "iClassType > 0");
    SN_ASSERT(nClass <= CAIOBJECT_CLASS_MAX, "iClassType <= CAIOBJECT_CLASS_MAX");
    const BYTE nSum = m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM);
    // The sum moves by the difference, which needs the old class level, so this has to run before
    // SetClassLevel. With a sum of 7 and a class going from 3 to 4, it becomes 7 + 4 - 3 = 8.
    m_baseStats.SetU8(CCreatureFileBaseStats::LEVEL_SUM, (BYTE)(nSum + nLevel - m_baseStats.GetClassLevel(nClass)));
    m_baseStats.SetClassLevel(nClass, nLevel);
}

BOOL CGameSprite::HasBaseClass(BYTE nClass) const
{
    return GetBaseClassLevel(nClass) != 0;
}

// True when at least one class of the mask is present; it does not ask for all of them. The mask
// read is the one in m_typeAI.
BOOL CGameSprite::HasClassInMask(DWORD dwMask) const
{
    return (m_typeAI.m_dwClassMask & dwMask) != 0;
}

// A feat without a row in RANK_LIMITS counts as having one rank, so callers need not tell the two
// sorts apart.
int CGameSprite::GetFeatMaxValue(DWORD nFeat)
{
    const RankLimit* pLimit = FindRankLimit(nFeat);
    return pLimit != nullptr ? pLimit->nMax : 1;
}

// Changes up to four places together: the bit in the file's feat word, the bit in m_feats, the
// value in m_aFeatValues and, for a ranked feat, its rank byte in the file. Writing just one of
// them would make the running game and the save disagree. A rank of 0 or less takes the feat away.
void CGameSprite::SetFeat(DWORD nFeat, int nRank)
{
    SN_ASSERT(nFeat < CGAMESPRITE_FEAT_NUMFEATS, "nFeatNumber < CGAMESPRITE_FEAT_NUMFEATS");
    // The bits are spread over 32-bit words: feat 39 lies in word 39 / 32 = 1, four bytes past
    // FEATS, at bit 39 % 32 = 7.
    const DWORD nWordAt = CCreatureFileBaseStats::FEATS + 4 * (nFeat / 32);
    const DWORD dwBit = 1u << (nFeat % 32);
    const DWORD dwWord = m_baseStats.U32(nWordAt);
    m_baseStats.SetU32(nWordAt, nRank > 0 ? dwWord | dwBit : dwWord & ~dwBit);
    m_feats.set(nFeat, nRank > 0);
    const RankLimit* pLimit = FindRankLimit(nFeat);
    if (pLimit == nullptr) {
        // A feat without ranks has no rank byte in the file, so a larger nRank is stored as 1 and
        // the method ends here.
        m_aFeatValues[nFeat] = nRank > 0 ? 1 : 0;
        return;
    }
    if (nRank > pLimit->nMax)
        SnAssert(__LINE__, __FILE__, pLimit->pszAssertion, pLimit->pszAssertion);
    // Negative ranks become 0 before the cast, as -1 cast to BYTE would turn into 255.
    m_aFeatValues[nFeat] = (BYTE)std::max(nRank, 0);
    m_baseStats.SetU8(CCreatureFileBaseStats::FEAT_RANKS + RankByteIndex(nFeat), m_aFeatValues[nFeat]);
}

// The rank held, without regard to prerequisites; HasFeat is the one that asks whether the feat
// works at present. The bit is tested first, so a rank byte loaded for a feat whose bit is clear
// still gives 0.
int CGameSprite::GetFeatValue(DWORD nFeat) const
{
    SN_ASSERT(nFeat < CGAMESPRITE_FEAT_NUMFEATS, "nFeatNumber < CGAMESPRITE_FEAT_NUMFEATS");
    if (!m_feats.test(nFeat))
        return 0;
    return FindRankLimit(nFeat) != nullptr ? m_aFeatValues[nFeat] : 1;
}

// Rebuilds m_feats and m_aFeatValues from the creature file: first the bits, with each held feat
// at 1, then the rank bytes, which overwrite that 1 for the ranked feats. The order matters, since
// the other way round each rank would be reset to 1 or 0.
void CGameSprite::LoadFeatsFromBaseStats()
{
    m_feats.reset();
    std::fill(std::begin(m_aFeatValues), std::end(m_aFeatValues), 0);
    for (DWORD nFeat = 0; nFeat < CGAMESPRITE_FEAT_NUMFEATS; ++nFeat) {
        const BOOL bHeld = (m_baseStats.U32(CCreatureFileBaseStats::FEATS + 4 * (nFeat / 32)) >> (nFeat % 32)) & 1;
        m_feats.set(nFeat, bHeld != 0);
        m_aFeatValues[nFeat] = bHeld ? 1 : 0;
    }
    // Bits past feat 74 stay in the file's words as they are; no feat reads them.
    for (int n = 0; n < CGAMESPRITE_FEAT_RANK_BYTES; ++n) {
        const BYTE nFeat = RANK_BYTE_FEATS[n];
        const int nMax = GetFeatMaxValue(nFeat);
        int nRank = m_baseStats.U8(CCreatureFileBaseStats::FEAT_RANKS + n);
        // Outside data is brought within its limit instead of asserting. The corrected rank goes
        // back into the file's byte as well, so the next save carries it and the next load has
        // nothing to report.
        if (nRank > nMax) {
            CString sNote;
            sNote.Format("creature %s: feat %u at rank %d, above its limit %d", (LPCSTR)m_resRef.FormatResRef(), nFeat,
                         nRank, nMax);
            SnReport(__LINE__, __FILE__, sNote);
            nRank = nMax;
            m_baseStats.SetU8(CCreatureFileBaseStats::FEAT_RANKS + n, (BYTE)nRank);
        }
        m_aFeatValues[nFeat] = (BYTE)nRank;
    }
    for (DWORD nSkill = 0; nSkill < CGAMESPRITE_SKILL_NUMSKILLS; ++nSkill) {
        // Rank bytes are read as signed, so a stored 0xFF shows up here as -1. It must be set to 0
        // on loading, because SetSkillRank refuses negative ranks.
        if (GetSkillRank(nSkill) >= 0)
            continue;
        CString sNote;
        sNote.Format("creature %s: skill %u at a negative rank, taken as 0", (LPCSTR)m_resRef.FormatResRef(), nSkill);
        SnReport(__LINE__, __FILE__, sNote);
        SetSkillRank(nSkill, 0);
    }
}

// With bBase the ability scores come from the creature file, as IsFeatSelectable wants for a
// lasting choice; without it they are the current scores, as HasFeat wants. The flag switches
// nothing else: level, attack and skill read the file in both cases, while current and inMask read
// m_derivedStats. Feats with no case and outside the weapon group have no prerequisite.
BOOL CGameSprite::MeetsFeatPrerequisites(DWORD nFeat, BOOL bBase) const
{
    SN_ASSERT(nFeat < CGAMESPRITE_FEAT_NUMFEATS, "nFeatNumber < CGAMESPRITE_FEAT_NUMFEATS");
    auto ability = [&](Ability nAbility) -> int {
        if (bBase)
            return m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + nAbility);
        const SHORT aCurrent[] = {m_derivedStats.m_nSTR, m_derivedStats.m_nINT, m_derivedStats.m_nWIS,
                                  m_derivedStats.m_nDEX, m_derivedStats.m_nCON, m_derivedStats.m_nCHR};
        return aCurrent[nAbility];
    };
    auto level = [&](BYTE nClass) -> int { return m_baseStats.GetClassLevel(nClass); };
    auto current = [&](BYTE nClass) -> int { return m_derivedStats.GetClassLevel(nClass); };
    auto inMask = [&](DWORD dwMask) { return (m_derivedStats.m_classMask & dwMask) != 0; };
    // The byte is signed; without the cast an attack bonus of -1 would read as 255 and pass each
    // attack test below.
    const int nAttack = (signed char)m_baseStats.U8(CCreatureFileBaseStats::BASE_ATTACK);
    auto skill = [&](DWORD nSkill) { return GetSkillRank(nSkill); };
    const BYTE nRace = m_typeAI.m_nRace;
    const BYTE nSubRace = m_typeAI.m_nSubRace;
    const BOOL bGrayDwarf = nRace == DWARF && nSubRace == 2;
    const BOOL bDeepGnome = nRace == GNOME && nSubRace == 1;
    // Adds up the base levels of the classes in the mask: FIGHTER 1 alone passes, FIGHTER 1 with
    // ROGUE 1 sums to 2 and does not.
    auto firstLevel = [&]() {
        int nSum = 0;
        BOOL bAny = FALSE;
        for (BYTE nClass = 1; nClass <= CAIOBJECT_CLASS_MAX; ++nClass) {
            if ((m_typeAI.m_dwClassMask & (1u << (nClass - 1))) == 0)
                continue;
            bAny = TRUE;
            nSum += level(nClass);
        }
        return bAny && nSum == 1;
    };

    switch (nFeat) {
    case 0: case 2: case 51: case 65:
        // One class level is enough, but the skill is needed in addition: WIZARD 7 with skill 13
        // at 10 passes, WIZARD 7 with the skill at 9 does not. Levels and skill are the derived
        // ones here.
        return (current(BARD) >= 11 || current(CLERIC) >= 7 || current(DRUID) >= 7 || current(WIZARD) >= 7 ||
                current(PALADIN) >= 15 || current(RANGER) >= 15 || current(SORCERER) >= 8) &&
               m_derivedStats.m_aSkills[13] >= 10;
    case 1:
        return ability(ABILITY_DEX) >= 15;
    case 4:
        return inMask(ARCANE_MASK);
    case 5:
        return level(ROGUE) >= 1 && nAttack >= 4;
    case 7:
        return nRace == HUMAN || nRace == DWARF;
    case 8:
        // The value tested is the rank already held, so this asks about the next one: from rank 0
        // no attack bonus is needed, from rank 1 it must be at least 4. HasFeat therefore has its
        // own test for this feat.
        return ability(ABILITY_STR) >= 13 && HasFeat(47) && (m_aFeatValues[8] < 1 || nAttack >= 4);
    case 9: case 68:
        return inMask(ARCANE_MASK | DIVINE_MASK);
    case 11: case 58:
        return level(ROGUE) >= 10;
    case 13: case 16: case 49:
        return ability(ABILITY_DEX) >= 13;
    case 14:
        return ability(ABILITY_DEX) >= 13 && nAttack >= 2;
    case 17:
        return level(ROGUE) >= 1 && skill(0) >= 8;
    case 18:
        return !(m_aFeatValues[18] == 2 && level(FIGHTER) < 4);
    case 19:
        return ability(ABILITY_INT) >= 13;
    case 20:
        return level(BARBARIAN) >= 1;
    case 21:
        return level(DRUID) >= 3;
    case 22:
        return level(PALADIN) >= 2;
    case 23: case 33:
        return level(PALADIN) >= 3 || level(CLERIC) >= 1;
    case 24:
        // Rank 2 in either feat 43 or feat 41 will do, together with eight levels of PALADIN.
        return (m_aFeatValues[43] >= 2 || m_aFeatValues[41] >= 2) && level(PALADIN) >= 8;
    case 27:
        return level(ROGUE) >= 3;
    case 28:
        return nAttack >= 4 && inMask(DIVINE_MASK);
    case 29:
        return level(BARBARIAN) >= 1 || level(BARD) >= 1 || level(PALADIN) >= 1;
    case 30:
        return nAttack >= 8;
    case 31:
        return level(ROGUE) >= 10 || level(MONK) >= 9;
    case 36:
        return level(BARD) >= 1;
    case 37:
        return nRace == HUMAN;
    case 45: {
        int nMastered = 0;
        for (DWORD n : {38, 39, 40, 41, 42, 43, 44, 18})
            nMastered += m_aFeatValues[n] >= 3 ? 1 : 0;
        // The second group of weapon feats is counted only when the first has not given two at
        // rank 3 already. One from each group also makes two.
        if (nMastered < 2)
            for (DWORD n = 53; n <= 57; ++n)
                nMastered += m_aFeatValues[n] >= 3 ? 1 : 0;
        return nMastered >= 2 && skill(3) >= 4;
    }
    case 46:
        return nRace == HUMAN || bGrayDwarf || bDeepGnome;
    case 47:
        return ability(ABILITY_STR) >= 13;
    case 50:
        return (bGrayDwarf || nRace == HALF_ORC) && firstLevel();
    case 59:
        return nRace == HUMAN && firstLevel();
    case 67:
        return (ability(ABILITY_DEX) >= 13 && ability(ABILITY_WIS) >= 13 && nAttack >= 8) || level(MONK) >= 1;
    case 71:
        return m_aFeatValues[57] >= 1 && nAttack >= 1;
    case 72: case 73:
        return level(DRUID) >= 5;
    case 74:
        return level(DRUID) >= 8;
    default:
        // The rank held is tested, so a third rank in a weapon feat counts only while the creature
        // has at least FIGHTER 4. The step from 2 to 3 is stopped separately in IsFeatSelectable.
        if (IsWeaponClassFeat(nFeat))
            return !(m_aFeatValues[nFeat] == 3 && level(FIGHTER) < 4);
        return TRUE;
    }
}

// Whether the feat works now: its bit must be set and its prerequisites must hold with the current
// ability scores. A feat with an ability prerequisite stops when that score drops and returns when
// it recovers, and m_feats stays as it is.
BOOL CGameSprite::HasFeat(DWORD nFeat) const
{
    SN_ASSERT(nFeat < CGAMESPRITE_FEAT_NUMFEATS, "nFeatNumber < CGAMESPRITE_FEAT_NUMFEATS");
    if (!m_feats.test(nFeat))
        return FALSE;
    // MeetsFeatPrerequisites would read rank 1 as a wish for rank 2 and ask for attack 4. Here
    // rank 1 works at any attack bonus and rank 2 needs 4. The inner HasFeat(47) ends the
    // recursion, since feat 47 only looks at strength.
    if (nFeat == 8) {
        const int nAttack = (signed char)m_baseStats.U8(CCreatureFileBaseStats::BASE_ATTACK);
        return m_derivedStats.m_nSTR >= 13 && HasFeat(47) &&
               (m_aFeatValues[8] == 1 || (m_aFeatValues[8] == 2 && nAttack >= 4));
    }
    return MeetsFeatPrerequisites(nFeat, FALSE);
}

// Whether a point may be spent on the feat now. Ranked feats are open until their top rank and
// have their prerequisites tested regardless of bCheck; the flag matters only for feats that are
// simply held or not.
BOOL CGameSprite::IsFeatSelectable(DWORD nFeat, BOOL bCheck) const
{
    SN_ASSERT(nFeat < CGAMESPRITE_FEAT_NUMFEATS, "nFeatNumber < CGAMESPRITE_FEAT_NUMFEATS");
    const int nRank = m_aFeatValues[nFeat];
    switch (nFeat) {
    // The limits are written out in this switch and not taken from RANK_LIMITS, so a limit changed
    // in that table has to be changed here too.
    case 3: case 4: case 18: case 20: case 21: case 22: case 23:
        return nRank < 3 && MeetsFeatPrerequisites(nFeat, TRUE);
    case 8: case 60: case 61: case 62: case 63: case 64:
        return nRank < 2 && MeetsFeatPrerequisites(nFeat, TRUE);
    case 69:
        return nRank < 5 && MeetsFeatPrerequisites(nFeat, TRUE);
    default:
        break;
    }
    if (IsWeaponClassFeat(nFeat)) {
        // MeetsFeatPrerequisites looks for rank 3 already held and would let the step from 2 to 3
        // pass, so the FIGHTER 4 rule for that step is tested here.
        if (nRank == 2 && m_baseStats.GetClassLevel(FIGHTER) < 4)
            return FALSE;
        return nRank < 3 && MeetsFeatPrerequisites(nFeat, TRUE);
    }
    if (m_feats.test(nFeat))
        return FALSE;
    // With bCheck false a feat not yet held is offered even if its prerequisites are missing.
    return bCheck ? MeetsFeatPrerequisites(nFeat, TRUE) : TRUE;
}

// Expects the new level to be in m_derivedStats already: the rows are level - 1, so a class still
// at level 0 would ask for row -1.
int CGameSprite::GetFeatsToChoose(BYTE nClass) const
{
    const int nLevelSum = m_derivedStats.m_nLevel;
    int nFeats = TableInt(CRuleTables::TABLE_FEATLVL, 0, nLevelSum - 1) +
                 TableInt(CRuleTables::TABLE_FEATCLAS, nClass - 1, m_derivedStats.GetClassLevel(nClass) - 1);
    const BYTE nRace = m_typeAI.m_nRace;
    const BYTE nSubRace = m_typeAI.m_nSubRace;
    // One more feat at the first character level for HUMAN of sub-race 0 and HALFLING of sub-race
    // 1. The total level is tested, so taking a first level in a second class does not bring it
    // again.
    if (nLevelSum == 1 && ((nRace == HUMAN && nSubRace == 0) || (nRace == HALFLING && nSubRace == 1)))
        ++nFeats;
    return nFeats;
}

void CGameSprite::SetSkillRank(DWORD nSkill, int nRank)
{
    SN_ASSERT(nSkill < CGAMESPRITE_SKILL_NUMSKILLS, "iSkillNumber < CGAMESPRITE_SKILL_NUMSKILLS");
    SN_ASSERT(nRank >= 0, "iSkillValue >= 0");
    // Capped at 127 because GetSkillRank reads the byte as signed: 130 would come back as -126.
    m_baseStats.SetU8(CCreatureFileBaseStats::SKILL_RANKS + nSkill, (BYTE)std::min(nRank, 127));
}

int CGameSprite::GetSkillRank(DWORD nSkill) const
{
    SN_ASSERT(nSkill < CGAMESPRITE_SKILL_NUMSKILLS, "iSkillNumber < CGAMESPRITE_SKILL_NUMSKILLS");
    return (signed char)m_baseStats.U8(CCreatureFileBaseStats::SKILL_RANKS + nSkill);
}

// What is added to a skill on top of its rank: an ability modifier, plus deity, race, bard and
// feat bonuses where the skill has them. The rank itself is not part of the result.
int CGameSprite::GetSkillBonus(DWORD nSkill)
{
    SN_ASSERT(nSkill < CGAMESPRITE_SKILL_NUMSKILLS, "iSkillNumber < CGAMESPRITE_SKILL_NUMSKILLS");
    // A cell of 0 in this column marks a skill that gives nothing while its rank is 0: neither
    // ability nor race counts then. One rank is enough to let all the bonuses in.
    if (GetSkillRank(nSkill) == 0 && TableInt(CRuleTables::TABLE_SKILLS, SKILLS_UNTRAINED_COLUMN, (int)nSkill) == 0)
        return 0;
    int nDeity = 0;
    if (m_derivedStats.HasClass(CLERIC)) {
        const DWORD dwKit = m_baseStats.U32(CCreatureFileBaseStats::KIT);
        int nColumn = SKILLS_DEITY_COLUMN + (int)nSkill;
        for (int n = 0; n < DEITY_COUNT; ++n) {
            // The lowest deity bit that is set picks the column: a kit of 0x20000 is
            // DEITY_FIRST_BIT << 2, so n is 2 and column 17 is read.
            if ((dwKit & (DEITY_FIRST_BIT << n)) != 0) {
                nColumn = SKILLS_DEITY_COLUMN + n;
                break;
            }
        }
        nDeity = TableInt(CRuleTables::TABLE_SKILLS, nColumn, (int)nSkill);
    }
    const BYTE nRace = m_typeAI.m_nRace;
    const BYTE nSubRace = m_typeAI.m_nSubRace;
    const BOOL bTiefling = nRace == HUMAN && nSubRace == 2;
    const BOOL bDeepGnome = nRace == GNOME && nSubRace == 1;
    const int nBard = m_derivedStats.HasClass(BARD) ? 1 : 0;
    const int nINT = FeatsModifier(m_derivedStats.m_nINT);
    const int nCHR = FeatsModifier(m_derivedStats.m_nCHR);
    // Kept as a lambda so that the armour cap is worked out only for skills 6, 9, 10 and 11, which
    // rest on dexterity. The other ability modifiers are taken without a cap.
    auto dexterity = [this]() { return CapByArmor(FeatsModifier(m_derivedStats.m_nDEX)); };
    auto with = [this](DWORD nFeat, int nBonus) { return HasFeat(nFeat) ? nBonus : 0; };
    switch (nSkill) {
    case 0:
        return nDeity + nINT + (nRace == GNOME && nSubRace == 0 ? 2 : 0) + nBard;
    case 1: case 14:
        return nDeity + nCHR;
    case 2:
        return nDeity + nCHR + (bTiefling ? 2 : 0);
    case 3:
        return FeatsModifier(m_derivedStats.m_nCON) + with(15, 2) + with(9, 4);
    case 4:
        return nDeity + nCHR + with(10, 2);
    case 5:
        return nINT;
    case 6:
        return nDeity + dexterity() + (bTiefling || bDeepGnome ? 2 : 0);
    case 7:
        return nDeity + nCHR + with(7, 2);
    case 8:
        return nDeity + nINT + nBard;
    case 9:
        return nDeity + dexterity() + (nRace == HALFLING || (nRace == DWARF && nSubRace == 2) ? 4 : 0);
    case 10: case 11:
        return nDeity + dexterity();
    case 12:
        // The race bonuses exclude each other: ELF, DWARF and the deep gnome get 2, HALF_ELF gets
        // 1.
        return nDeity + nINT + (nRace == ELF || nRace == DWARF || bDeepGnome ? 2 : 0) + (nRace == HALF_ELF ? 1 : 0);
    case 13:
        return nDeity + nINT + with(10, 2) + nBard;
    default: // 15
        return nDeity + FeatsModifier(m_derivedStats.m_nWIS) + with(25, 2);
    }
}

// The price in points of one more rank when the level is taken in nClass, or 0 when it cannot be
// bought. The price depends on nClass alone, while the rank limit depends on all the creature's
// classes.
int CGameSprite::GetSkillCost(DWORD nSkill, BYTE nClass) const
{
    SN_ASSERT(nSkill < CGAMESPRITE_SKILL_NUMSKILLS, "iSkillNumber < CGAMESPRITE_SKILL_NUMSKILLS");
    int nCost = 0;
    int nBest = 0;
    for (BYTE nOwn = 1; nOwn <= CAIOBJECT_CLASS_MAX; ++nOwn) {
        if (!m_derivedStats.HasClass(nOwn))
            continue;
        const LONG nCell = SkillCostCell(nSkill, nOwn);
        if (nCell == 1) {
            nBest = 1;
            if (nOwn == nClass) {
                nCost = 1;
                break;
            }
            // A cell of 1 settles nBest. If the price for nClass is known too, no later class can
            // change either value and the loop may end; otherwise it must go on until it reaches
            // nClass.
            if (nCost != 0)
                break;
        } else if (nCell == 2) {
            if (nBest == 0)
                nBest = 2;
            if (nOwn == nClass)
                nCost = 2;
        }
    }
    // Covers a class the creature does not have as well as a skill closed to that class. Past this
    // point nBest is 1 or 2, because each branch that sets nCost has set nBest, so the division
    // below cannot be by zero.
    if (nCost == 0)
        return 0;
    int nSum = 0;
    for (BYTE nOwn = 1; nOwn <= CAIOBJECT_CLASS_MAX; ++nOwn)
        if (m_derivedStats.HasClass(nOwn) && SkillCostCell(nSkill, nOwn) > 0)
            nSum += m_derivedStats.GetClassLevel(nOwn);
    // Levels count from each class that can buy the skill. FIGHTER 4 and ROGUE 2 give a sum of 6:
    // the limit is 9 if one of them pays 1, and 9 / 2 = 4 if both pay 2. A rank already at the
    // limit gives 0.
    const int nLimit = (nSum + 3) / nBest;
    return GetSkillRank(nSkill) < nLimit ? nCost : 0;
}

// Uses the intelligence of the creature file, so a passing change of the current score does not
// alter the points of a level.
int CGameSprite::GetSkillPointsPerLevel(BYTE nClass) const
{
    int nPoints = TableInt(CRuleTables::TABLE_SKILLPTS, nClass - 1, 0) +
                  FeatsModifier(m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + ABILITY_INT));
    // The minimum of 1 is applied before the first level multiplies, so even a poor score gives at
    // least 4 points there.
    nPoints = std::max(nPoints, 1);
    const BOOL bFirstLevel = m_derivedStats.m_nLevel == 1;
    if (bFirstLevel)
        nPoints *= 4;
    // Added after the multiplication, so it is not multiplied itself. A table value of 2 with a
    // modifier of +2 gives 4 * 4 + 2 = 18 at the first level and 4 + 1 = 5 later.
    if (m_typeAI.m_nRace == HUMAN && m_typeAI.m_nSubRace == 0)
        nPoints += bFirstLevel ? 2 : 1;
    return nPoints;
}

// The total level plus a racial adjustment plus the creature's own m_nLevelAdjustment. A gray
// dwarf with 5 levels and no adjustment of its own counts as 5 + 2 = 7.
int CGameSprite::GetEffectiveLevel() const
{
    const BYTE nRace = m_typeAI.m_nRace;
    const BYTE nSubRace = m_typeAI.m_nSubRace;
    int nAdjustment = 0;
    if (nRace == HUMAN && (nSubRace == 1 || nSubRace == 2))
        nAdjustment = 1;
    else if ((nRace == ELF && nSubRace == 1) || (nRace == DWARF && nSubRace == 2))
        nAdjustment = 2;
    else if (nRace == GNOME && nSubRace == 1)
        nAdjustment = 3;
    return m_derivedStats.m_nLevel + nAdjustment + m_nLevelAdjustment;
}

// dwKit comes back as 0 unless the race favours one kit of the class, which is so only for GNOME.
// Callers must test the kit as well as the class.
BYTE CGameSprite::GetRacialFavoredClass(DWORD& dwKit) const
{
    dwKit = 0;
    const BYTE nBest = m_derivedStats.GetBestClass();
    const BYTE nSubRace = m_typeAI.m_nSubRace;
    switch (m_typeAI.m_nRace) {
    case HUMAN:
        if (nSubRace == 1)
            return PALADIN;
        if (nSubRace == 2)
            return ROGUE;
        // Such a creature favours whichever class GetBestClass names, so the answer may change as
        // levels are gained. Before the first level there is none to name and FIGHTER stands in.
        return m_derivedStats.m_nLevel == 0 ? (BYTE)FIGHTER : nBest;
    case HALF_ELF:
        return m_derivedStats.m_nLevel == 0 ? (BYTE)FIGHTER : nBest;
    case ELF:
        if (nSubRace == 2)
            return SORCERER;
        if (nSubRace != 1)
            return WIZARD;
        if (m_typeAI.m_nGender == 1)
            return WIZARD;
        if (m_typeAI.m_nGender == 2)
            return CLERIC;
        SnReport(__LINE__, __FILE__, "Character has no gender");
        return nBest;
    case DWARF:
        return FIGHTER;
    case HALFLING:
        return nSubRace == 2 ? BARBARIAN : ROGUE;
    case GNOME:
        dwKit = KIT_ILLUSIONIST;
        return WIZARD;
    case HALF_ORC:
        return BARBARIAN;
    default:
        SnReport(__LINE__, __FILE__, "GetRacialFavoredClass() returned 0!");
        return nBest;
    }
}

// The penalty in percent: 20 for each class that trails the highest counted class by two levels or
// more, up to 100. The racial favoured class never adds to it.
int CGameSprite::GetMulticlassPenalty() const
{
    const int nLevelSum = m_derivedStats.m_nLevel;
    if (nLevelSum == 0)
        return 0;
    DWORD dwKit = 0;
    const BYTE nFavoured = GetRacialFavoredClass(dwKit);
    BYTE nTop = m_derivedStats.GetBestClass();
    BYTE nExcluded = 0;
    // The favoured class is set aside only if it is also the highest one and the kit fits. A GNOME
    // whose WIZARD levels lack the illusionist bit keeps WIZARD as nTop, and the other classes are
    // then measured against it.
    if (nFavoured == nTop && (dwKit == 0 || (dwKit & m_baseStats.U32(CCreatureFileBaseStats::KIT)) != 0)) {
        if (m_derivedStats.GetClassLevel(nTop) == nLevelSum)
            return 0;
        nExcluded = nFavoured;
        // Finds the highest class among the rest. The comparison is strict, so of two equal
        // classes the lower number stays, which leaves the sum unchanged because an equal class is
        // not behind.
        nTop = 0;
        for (BYTE nClass = 1; nClass <= CAIOBJECT_CLASS_MAX; ++nClass) {
            if (nClass == nFavoured)
                continue;
            const int nLevel = m_derivedStats.GetClassLevel(nClass);
            if (nLevel != 0 && (nTop == 0 || nLevel > m_derivedStats.GetClassLevel(nTop)))
                nTop = nClass;
        }
    }
    const int nTopLevel = nTop != 0 ? m_derivedStats.GetClassLevel(nTop) : 0;
    // With a top of 2 a trailing class would need a level below 1, so no penalty is possible.
    if (nTopLevel <= 2)
        return 0;
    int nPenalty = 0;
    for (BYTE nClass = 1; nClass <= CAIOBJECT_CLASS_MAX; ++nClass) {
        if (nClass == nExcluded || nClass == nTop || nClass == nFavoured)
            continue;
        const int nLevel = m_derivedStats.GetClassLevel(nClass);
        // A DWARF with FIGHTER 6, ROGUE 3 and WIZARD 1 has FIGHTER set aside and ROGUE as top: 1 <
        // 3 - 1 adds 20. With WIZARD at 2 nothing is added.
        if (nLevel != 0 && nLevel < nTopLevel - 1)
            nPenalty += 20;
    }
    return std::min(nPenalty, 100);
}

// Goes by GetFeatValue and not HasFeat, so a feat whose prerequisites fail for the moment is still
// listed. The order on screen is that of the rule table's rows.
void CGameSprite::AddFeatsText(CUIControlTextDisplay* pText) const
{
    SN_ASSERT(pText != nullptr, "pText != NULL");
    SN_ASSERT(g_pTarsenSarnic != nullptr && g_pTarsenSarnic->GetActiveEngine() != nullptr, "pEngine != NULL");
    const CRuleTables* pRules = Rules();
    if (pRules == nullptr)
        return;
    for (int nRow = 0; nRow < CGAMESPRITE_FEAT_NUMFEATS; ++nRow) {
        // The id is a cell of the table: one that names no feat is passed over.
        const int nFeat = pRules->GetFeatId(nRow);
        if (nFeat < 0 || nFeat >= CGAMESPRITE_FEAT_NUMFEATS || GetFeatValue((DWORD)nFeat) <= 0)
            continue;
        const CString sName = FetchString((DWORD)pRules->GetFeatNameRef(nFeat));
        if (FindRankLimit((DWORD)nFeat) != nullptr)
            DisplayTextFormat(pText, "%s: %d", (LPCSTR)sName, GetFeatValue((DWORD)nFeat));
        else
            DisplayTextFormat(pText, "%s", (LPCSTR)sName);
    }
}

void CGameSprite::AddSkillsText(CUIControlTextDisplay* pText) const
{
    SN_ASSERT(pText != nullptr, "pText != NULL");
    SN_ASSERT(g_pTarsenSarnic != nullptr && g_pTarsenSarnic->GetActiveEngine() != nullptr, "pEngine != NULL");
    const CRuleTables* pRules = Rules();
    if (pRules == nullptr)
        return;
    for (int nRow = 0; nRow < CGAMESPRITE_SKILL_NUMSKILLS; ++nRow) {
        const int nSkill = pRules->GetSkillId(nRow);
        // This check must come before GetSkillRank, which asserts on a number out of range, while
        // the table is outside data.
        if (nSkill < 0 || nSkill >= CGAMESPRITE_SKILL_NUMSKILLS)
            continue;
        const int nRank = GetSkillRank((DWORD)nSkill);
        const int nValue = m_derivedStats.m_aSkills[nSkill];
        // Tests both numbers, so a skill without ranks is still listed when bonuses give it a
        // value.
        if (nRank == 0 && nValue == 0)
            continue;
        const CString sName = FetchString((DWORD)pRules->GetSkillNameRef(nSkill));
        // The rank is shown in brackets only where it differs from the value: rank 4 with value 7
        // reads "7 (4)", rank 4 with value 4 reads "4".
        if (nRank != nValue)
            DisplayTextFormat(pText, "%s: %d (%d)", (LPCSTR)sName, nValue, nRank);
        else
            DisplayTextFormat(pText, "%s: %d", (LPCSTR)sName, nValue);
    }
}

// Builds one line of up to four parts: the name of the save, sExtra in brackets if there is any,
// the sum if the option asks for it, and the outcome. nType must be 4, 8 or 16.
void CGameSprite::DisplaySaveFeedback(int nType, BOOL bSucceeded, int nRoll, int nBonus, const CString& sExtra)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || (pGame->m_cOptions.m_nEffectTextLevel & SAVE_TEXT_ON) == 0)
        return;
    CString sArithmetic;
    // The sign is written out so that a negative bonus reads as a subtraction: roll 12 with bonus
    // -3 gives "12 - 3 = 9". A bonus of 0 is shown as "12 + 0 = 12".
    if (nBonus >= 0)
        sArithmetic.Format("%d + %d = %d", nRoll, nBonus, nRoll + nBonus);
    else
        sArithmetic.Format("%d - %d = %d", nRoll, -nBonus, nRoll + nBonus);
    DWORD nStrref = 0;
    switch (nType) {
    case 4:
        nStrref = 14009;
        break;
    case 8:
        nStrref = 14006;
        break;
    case 16:
        nStrref = 14005;
        break;
    default:
        SnAssert(__LINE__, __FILE__, "nType == 4 || nType == 8 || nType == 16", "a saving throw of no known type");
    }
    CString sLine = FetchString(nStrref);
    if (!sExtra.IsEmpty())
        sLine += " (" + sExtra + ")";
    if ((pGame->m_cOptions.m_nEffectTextLevel & SAVE_TEXT_ARITHMETIC) != 0)
        sLine += " : " + sArithmetic;
    sLine += " : " + FetchString(bSucceeded == 1 ? STRREF_SAVE_SUCCEEDED : STRREF_SAVE_FAILED);
    g_pTarsenSarnic->m_cTarsenMessage.DisplayText(GetName(), sLine, GetNameColor(), SAVE_TEXT_COLOR, -1, m_id, m_id);
}

// Needs an animation to be in place. Each call appends an entry to m_appliedColorRanges, with 0xFF
// as its first value, so repeated calls make the list longer instead of replacing what it holds.
void CGameSprite::SetColorRangeAll(BYTE nColor)
{
    m_bColorsChanged = TRUE;
    SN_ASSERT(m_animation != nullptr, "m_animation != NULL");
    m_animation->SetColorRangeAll(nColor);
    m_appliedColorRanges.emplace_back((BYTE)0xFF, nColor);
}
