// The spell master lists: every class spell (a creature's spells are indexes into it), the
// innate abilities, songs and shapeshift forms, and the spells of each caster and domain by
// level. The tables are rule data: a missing one, a level above 9 or a domain spell missing
// from the master list is logged and left out, and a look-up of a spell no list holds answers
// "no level".
#include "Tarsen/game/COrvGame.h"

#include "sarnic/core/SnUtil.h"

namespace {

// Turns the spell list tables into lookups by resource name and by level, then answers queries
// from them. BuildSpellMasterLists has to run before GetSpellListType or GetSpellLevel can find
// anything. One caster index serves three places that must keep the same order: this array, the
// class columns of LISTSPLL and m_aCasterSpellLevels. Level tables store positions in m_spells
// rather than names, so a level query first finds the spell there.
const BYTE s_aCasterClasses[CORVGAME_SPELL_CASTERS] = {2, 3, 4, 7, 8, 10, 11};
constexpr int LISTSPLL_RESREF_COLUMN = 7;
constexpr int LISTDOMN_RESREF_COLUMN = 9;
// One past the last valid result: GetSpellLevel counts levels from 0, so a real answer is always
// smaller than this.
constexpr int NO_LEVEL = CSPELLLIST_MAX_LEVELS;
constexpr int DOMAIN_FIRST_BIT = 15;

void Report(const CString& sMessage)
{
    SnReport(__LINE__, __FILE__, sMessage);
}

} // namespace

void COrvGame::BuildSpellMasterLists()
{
    CString sMissing;
    // A table too short or too narrow only has its name collected, so loading goes on and a single
    // message at the end names them all.
    auto load = [&sMissing](C2daTable& table, const char* pszName, int nColumn) {
        table.Load(CResRef(pszName));
        if (table.GetHeight() <= 0 || table.GetWidth() <= nColumn)
            sMissing += CString(" ") + pszName;
    };
    C2daTable spells;
    load(spells, "LISTSPLL", LISTSPLL_RESREF_COLUMN);
    // Must come before the domain tables are built, since they look their spells up in m_spells.
    m_spells.Load(spells, LISTSPLL_RESREF_COLUMN);
    for (int n = 0; n < CORVGAME_SPELL_CASTERS; ++n)
        BuildSpellLevelTable(&m_aCasterSpellLevels[n], spells, n, LISTSPLL_RESREF_COLUMN, nullptr);
    C2daTable domains;
    load(domains, "LISTDOMN", LISTDOMN_RESREF_COLUMN);
    for (int n = 0; n < CORVGAME_DOMAINS; ++n)
        BuildSpellLevelTable(&m_aDomainSpellLevels[n], domains, n, LISTDOMN_RESREF_COLUMN, &m_spells);
    const struct {
        const char* pszTable;
        CResRefLookup* pList;
    } aLists[] = {{"LISTINNT", &m_innateSpells}, {"LISTSONG", &m_songs}, {"LISTSHAP", &m_shapeshifts}};
    for (const auto& list : aLists) {
        C2daTable table;
        load(table, list.pszTable, 0);
        list.pList->Load(table, 0);
    }
    if (!sMissing.IsEmpty())
        Report("spell lists without their tables (no spell of them has a level):" + sMissing);
}

// Sorts the rows of one class or domain column into levels. Without pMasterList the row number
// itself is stored, which is right only for the table the master list was loaded from; other
// tables must pass the list so that names become its indexes.
void COrvGame::BuildSpellLevelTable(CSpellLevelTable* pTable, const C2daTable& table, int nClassColumn,
                                    int nResRefColumn, const CResRefLookup* pMasterList)
{
    if (table.GetWidth() <= 0 || table.GetHeight() <= 0 || nClassColumn >= table.GetWidth() ||
        nResRefColumn >= table.GetWidth())
        return; // the list's own load has said the table is missing
    std::vector<CSpellLevelPair> aLevels[CSPELLLIST_MAX_LEVELS];
    for (int nRow = 0; nRow < table.GetHeight(); ++nRow) {
        const LONG nLevel = C2daTable::ToInt(table.GetAt(nClassColumn, nRow));
        const CString& sName = table.GetAt(nResRefColumn, nRow);
        if (nLevel > CSPELLLIST_MAX_LEVELS) {
            CString sMessage;
            sMessage.Format("spell %s has level %d, above %d: left out", sName.GetString(), nLevel,
                            CSPELLLIST_MAX_LEVELS);
            Report(sMessage);
            continue;
        }
        // Level 0 or less means this class or domain does not get the spell, so the row is skipped
        // without a message.
        if (nLevel <= 0 || sName.Left(2) == "**")
            continue;
        DWORD nIndex = (DWORD)nRow;
        if (pMasterList != nullptr && !pMasterList->Find(CResRef(sName), &nIndex)) {
            CString sMessage;
            sMessage.Format("domain spell %s is not in LISTSPLL: left out", sName.GetString());
            Report(sMessage);
            continue;
        }
        // A level 3 spell with index 40 goes into aLevels[2] as {40, 3}.
        aLevels[nLevel - 1].push_back({nIndex, (DWORD)nLevel});
    }
    for (int n = 0; n < CSPELLLIST_MAX_LEVELS; ++n) {
        if (aLevels[n].empty())
            continue;
        // Empty levels are not written, so pTable should arrive empty. As n rises, the last
        // assignment leaves the highest level in use: levels 1, 2 and 5 give 5.
        pTable->m_aLevels[n].Assign(aLevels[n]);
        pTable->m_nHighestLevel = (DWORD)(n + 1);
    }
}

int COrvGame::GetSpellListType(const CResRef& spell) const
{
    DWORD nIndex = 0;
    // The order decides for a name held by several lists: songs win over shapeshifts, then
    // innates, then class spells.
    if (m_songs.Find(spell, &nIndex))
        return 3;
    if (m_shapeshifts.Find(spell, &nIndex))
        return 4;
    if (m_innateSpells.Find(spell, &nIndex))
        return 2;
    if (m_spells.Find(spell, &nIndex))
        return 1;
    return 0;
}

// The result is zero-based: a first-level spell gives 0. Nonzero domain bits take precedence, and
// nCasterClass is then ignored.
int COrvGame::GetSpellLevel(const CResRef& spell, BYTE nCasterClass, DWORD dwDomainBits) const
{
    DWORD nMaster = 0;
    if (!m_spells.Find(spell, &nMaster)) {
        CString sMessage;
        sMessage.Format("Spell not in master list - Invalid spell: %s", spell.GetResRefBuffer().szName);
        Report(sMessage);
        return NO_LEVEL;
    }
    const CSpellLevelTable* pTable = nullptr;
    if (dwDomainBits != 0) {
        const int nDomain = GetSpellCasterDomainIndex(dwDomainBits);
        pTable = nDomain < CORVGAME_DOMAINS ? &m_aDomainSpellLevels[nDomain] : nullptr;
    } else {
        const int nCaster = GetSpellCasterIndex(nCasterClass);
        pTable = nCaster < CORVGAME_SPELL_CASTERS ? &m_aCasterSpellLevels[nCaster] : nullptr;
    }
    if (pTable == nullptr)
        return NO_LEVEL;
    for (int n = 0; n < CSPELLLIST_MAX_LEVELS; ++n) {
        DWORD nIndex = 0;
        if (pTable->m_aLevels[n].FindValue(nMaster, &nIndex))
            return n;
    }
    return NO_LEVEL;
}

int COrvGame::GetSpellCasterIndex(BYTE nClass)
{
    for (int n = 0; n < CORVGAME_SPELL_CASTERS; ++n)
        if (s_aCasterClasses[n] == nClass)
            return n;
    CString sMessage;
    sMessage.Format("Invalid spell caster index: %d", nClass);
    Report(sMessage);
    // Not a usable index: callers must compare the result with CORVGAME_SPELL_CASTERS before
    // indexing, as GetSpellLevel does.
    return 8;
}

BYTE COrvGame::GetSpellCasterClass(int nCasterIndex)
{
    if (nCasterIndex >= 0 && nCasterIndex < CORVGAME_SPELL_CASTERS)
        return s_aCasterClasses[nCasterIndex];
    CString sMessage;
    sMessage.Format("Invalid spell caster class: %d", nCasterIndex);
    Report(sMessage);
    return 0;
}

DWORD COrvGame::GetSpellCasterClassMask(int nCasterIndex)
{
    // Takes a caster index, not a class: index 0 is class 2 and gives 0x2, index 6 is class 11 and
    // gives 0x400.
    if (nCasterIndex >= 0 && nCasterIndex < CORVGAME_SPELL_CASTERS)
        return 1u << (s_aCasterClasses[nCasterIndex] - 1);
    Report("Invalid spell caster class mask");
    return 0;
}

int COrvGame::GetSpellCasterDomainIndex(DWORD dwKitBits)
{
    // The lowest matching bit wins: 0x18000 has bits 15 and 16 set and gives domain 0. Bits below
    // 15 are ignored.
    for (int n = 0; n < CORVGAME_DOMAINS; ++n)
        if (dwKitBits & (1u << (DOMAIN_FIRST_BIT + n)))
            return n;
    Report("Invalid spell caster domain index");
    return 10;
}

DWORD COrvGame::GetClassMask(BYTE nClass)
{
    // The range check also keeps the shift valid, as class 0 would shift by -1. Class 1 gives 0x1.
    if (nClass >= 1 && nClass <= 11)
        return 1u << (nClass - 1);
    Report("COrvGame::GetClassMask() - Invalid class mask!");
    return 0;
}
