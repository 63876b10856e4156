// Spell rules: spells a day, the highest spell level, wild shapes, learnable levels,
// automatic picks and the class-ability tables.
#include "Tarsen/rules/CRuleTables.h"

#include <algorithm>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The spells-a-day table of a casting class; null for the others.
const C2daTable* SpellTable(const CRuleTables& rules, BYTE nClass)
{
    // Covers the same classes as GetCastingScore. The two must change together, since GetMaxSpells
    // tests only the score look-up before it uses the table.
    switch (nClass) {
    case 2:
        return &rules.GetTable(CRuleTables::TABLE_MXSPLBRD);
    case 3:
        return &rules.GetTable(CRuleTables::TABLE_MXSPLCLR);
    case 4:
        return &rules.GetTable(CRuleTables::TABLE_MXSPLDRD);
    case 7:
        return &rules.GetTable(CRuleTables::TABLE_MXSPLPAL);
    case 8:
        return &rules.GetTable(CRuleTables::TABLE_MXSPLRGR);
    case 10:
        return &rules.GetTable(CRuleTables::TABLE_MXSPLSOR);
    case 11:
        return &rules.GetTable(CRuleTables::TABLE_MXSPLWIZ);
    default:
        return nullptr;
    }
}

} // namespace

// Gives the ability score that drives a class's casting: charisma for 2 and 10, wisdom for 3, 4, 7
// and 8, intelligence for 11. Others get FALSE and a score of 0.
BOOL CRuleTables::GetCastingScore(BYTE nClass, const CDerivedStats& stats, int& nScore)
{
    switch (nClass) {
    case 2:
    case 10:
        nScore = stats.m_nCHR;
        return TRUE;
    case 3:
    case 4:
    case 7:
    case 8:
        nScore = stats.m_nWIS;
        return TRUE;
    case 11:
        nScore = stats.m_nINT;
        return TRUE;
    default:
        nScore = 0;
        return FALSE;
    }
}

// Returns the base number of spells and gives the ability bonus separately in nBonus, so the
// caller has to add the two. nBonus is set to 0 first and stays so on each early return.
int CRuleTables::GetMaxSpells(BYTE nClass, const CAIObjectType& type, const CDerivedStats& stats, DWORD dwKit,
                              int nSpellLevel, int& nBonus) const
{
    nBonus = 0;
    const C2daTable* pTable = SpellTable(*this, nClass);
    int nScore = 0;
    if (!GetCastingScore(nClass, stats, nScore)) {
        // Classes come from creature data: one that does not cast has no spells.
        SnReport(__LINE__, __FILE__, "GetMaxSpells: not a casting class");
        return 0;
    }
    // This must come after the test above, which has ruled out class 0 and with it a shift by -1.
    if ((type.m_dwClassMask & (1u << (nClass - 1))) == 0)
        return 0;
    int nBase = pTable->GetInt(FormatKey(nSpellLevel), FormatKey(stats.GetClassLevel(nClass)));
    // The extra spell needs a base above 0, so a specialist does not gain a spell level before the
    // table opens it. The upper limit keeps the increment from overflowing.
    if (nClass == 11 && nBase > 0 && (dwKit & 0x4000) == 0 && nBase < INT32_MAX)
        ++nBase; // every specialist gets one more spell a level
    // No bonus is looked up without a base number, so a high score alone does not open a spell
    // level.
    if (nBase <= 0)
        return 0;
    nBonus = T(TABLE_MXSPLBON).GetInt(FormatKey(nSpellLevel), FormatKey(nScore));
    return nBase;
}

// Unlike GetMaxSpells, a valid class that does not cast gives 0 without a report. Only a number
// above the class range is reported.
int CRuleTables::GetMaxSpellLevel(BYTE nClass, BYTE nClassLevel) const
{
    if (nClass > CAIOBJECT_CLASS_MAX) {
        SnReport(__LINE__, __FILE__, "GetMaxSpellLevel: not a class");
        return 0;
    }
    const C2daTable* pTable = SpellTable(*this, nClass);
    if (pTable == nullptr)
        return 0;
    CString sRow = FormatKey(nClassLevel);
    int nLevel = 0;
    // Counts up to the first zero cell: with spells at levels 1 to 3 and none at 4 the result is
    // 3, even if a later column is filled. It stops at 9.
    while (nLevel < 9 && pTable->GetInt(FormatKey(nLevel + 1), sRow) != 0)
        ++nLevel;
    return nLevel;
}

int CRuleTables::GetWildShapeCount(const CCreatureFileBaseStats& baseStats, BYTE nDruidLevel) const
{
    if (baseStats.GetClassLevel(4) == 0)
        return 0;
    int nCount = T(TABLE_MXDRDSHP).GetInt(0, nDruidLevel - 1);
    // Uses from feats are added only where the table already gives some: 2 with 1 extra makes 3,
    // but 0 stays 0.
    return nCount != 0 ? (int)std::min<int64_t>((int64_t)nCount + baseStats.GetFeatExtraShapeshifting(), INT32_MAX) : 0;
}

int CRuleTables::GetMaxLearnableSpellLevel(const CDerivedStats& stats) const
{
    return T(TABLE_INTMOD).GetInt(1, stats.m_nINT);
}

void CRuleTables::GetAutoPickSpell(CResRef& resSpell, int nSpellLevel, int nIndex) const
{
    const C2daTable& table = T(TABLE_SPLAUTOP);
    // Spell levels 1 to 9 become columns 0 to 8. Levels outside that range use the nearest column.
    int nColumn = std::clamp(nSpellLevel - 1, 0, 8);
    int nRow = std::min(nIndex, table.GetHeight());
    resSpell = CResRef(table.GetAt(nColumn, nRow));
}

const C2daTable* CRuleTables::GetClassAbilityTable(BYTE nClass, DWORD dwKit) const
{
    switch (nClass) {
    case 1:
        return &T(TABLE_CLABFI05);
    case 2:
        return &T(TABLE_CLABBA01);
    case 3: {
        // The order matters: entry i belongs to kit bit 0x8000 shifted left by i, so 0x10000 picks
        // the second table.
        static const Table s_aDeities[] = {TABLE_CLABCL01, TABLE_CLABCL02, TABLE_CLABCL03,
                                           TABLE_CLABCL04, TABLE_CLABCL05, TABLE_CLABCL06,
                                           TABLE_CLABCL07, TABLE_CLABCL08, TABLE_CLABCL09};
        // Keeps the nine bits from 0x8000 to 0x800000. The comparison below is for equality, so
        // just one of them may be set; none or several lead to the general table.
        DWORD dwDeity = dwKit & 0xFF8000;
        for (int i = 0; i < 9; ++i)
            if (dwDeity == (0x8000u << i))
                return &T(s_aDeities[i]);
        return &T(TABLE_CLABPR01);
    }
    case 4:
        return &T(TABLE_CLABDR01);
    case 5:
        return &T(TABLE_CLABFI01);
    case 6:
        return &T(TABLE_CLABMO01);
    case 7:
        return &T(TABLE_CLABPA01);
    case 8:
        return &T(TABLE_CLABRN01);
    case 9:
        return &T(TABLE_CLABTH01);
    case 10:
        return &T(TABLE_CLABSR01);
    case 11:
        return &T(TABLE_CLABMA01);
    default:
        // An unknown class is reported and gives null, so the caller has to test the result.
        SnReport(__LINE__, __FILE__, "GetClassAbilityTable Being  called incorrectly");
        return nullptr;
    }
}
