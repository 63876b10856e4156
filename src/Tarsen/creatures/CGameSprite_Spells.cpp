// A creature's spell lists: seven class lists by caster index, the domain list, and the innate,
// song and shape levels. Entries store master-lookup indices, so each operation turns the name
// into its index first; a name the lookup lacks is a spell of another kind and changes nothing.
// Levels and classes here come from effects and actions, which read them from data: a level
// of 9 or more, or a class without a list, is refused rather than trusted.
#include "Tarsen/creatures/CGameSprite.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE SPELLS_CLASS_CLERIC = 3;
constexpr DWORD CLASS_BIT_BARD = 0x002;
// Class n has bit n - 1 in a class mask, so class 3 is 0x004.
constexpr DWORD CLASS_BIT_CLERIC = 0x004;

// The list index of a casting class, CSPELLLIST_NUM_CLASSES for another; quiet, since asking
// about a class that casts nothing is an ordinary question here.
int CasterIndexOf(BYTE nClass)
{
    // The index found here is also the place in m_spells and in the game's per-caster tables, so
    // these must keep the same order as GetSpellCasterClass.
    for (int n = 0; n < CSPELLLIST_NUM_CLASSES; ++n)
        if (COrvGame::GetSpellCasterClass(n) == nClass)
            return n;
    return CSPELLLIST_NUM_CLASSES;
}

// A missing lookup is treated like a missing name, which lets the callers work without a game.
BOOL FindIn(const CResRefLookup* pLookup, const CResRef& resRef, DWORD* pIndex)
{
    return pLookup != nullptr && pLookup->Find(resRef, pIndex);
}

// The game's master lookup of one kind; none without a game.
const CResRefLookup* MasterLookup(CResRefLookup COrvGame::*pLookup)
{
    // The pointer to member selects which of the game's lookups is returned, so the null test on
    // the game is written once.
    COrvGame* pGame = Game();
    return pGame != nullptr ? &(pGame->*pLookup) : nullptr;
}

// Each lookup numbers its own entries. An id from one of these four means nothing in a list filled
// from another, so every list must be paired with its own lookup.
const CResRefLookup* SpellLookup() { return MasterLookup(&COrvGame::m_spells); }
const CResRefLookup* InnateLookup() { return MasterLookup(&COrvGame::m_innateSpells); }
const CResRefLookup* SongLookup() { return MasterLookup(&COrvGame::m_songs); }
const CResRefLookup* ShapeLookup() { return MasterLookup(&COrvGame::m_shapeshifts); }

// The level range a level input asks for: one index below 9, else all nine.
void LevelRange(DWORD nLevel, DWORD* pFirst, DWORD* pEnd)
{
    *pFirst = nLevel < CSPELLLIST_MAX_LEVELS ? nLevel : 0;
    *pEnd = nLevel < CSPELLLIST_MAX_LEVELS ? nLevel + 1 : CSPELLLIST_MAX_LEVELS;
}

// The spell's id in the game's master list and the level range a level input asks for;
// FALSE for a spell the game does not know.
BOOL FindSpellAtLevels(const CResRef& spell, DWORD nLevel, DWORD& nId, DWORD& nFirst, DWORD& nEnd)
{
    // On a miss the range outputs are left untouched, so callers must not read them after FALSE.
    if (!FindIn(SpellLookup(), spell, &nId))
        return FALSE;
    LevelRange(nLevel, &nFirst, &nEnd);
    return TRUE;
}

// Looks through levels nFirst up to but not including nEnd, counted from 0.
BOOL SpellsListHolds(const CSpellList& list, DWORD nId, DWORD nFirst, DWORD nEnd, BOOL bNeedUses)
{
    for (DWORD nLevel = nFirst; nLevel < nEnd; ++nLevel) {
        const CSpellListLevel& level = list.GetLevel(nLevel);
        DWORD nIndex = 0;
        // An entry that is used up does not end the search when uses are needed: the same spell
        // may stand at another level with some left.
        if (level.Find(nId, &nIndex) && (!bNeedUses || level.GetAt(nIndex).m_nRemaining > 0))
            return TRUE;
    }
    return FALSE;
}

// The first level (within the range and below the list's highest) whose entry of the spell has
// uses left.
BOOL FindPrepared(const CSpellList& list, DWORD nId, DWORD nFirst, DWORD nEnd, DWORD* pLevel)
{
    // Stops at the list's own highest level too, unlike SpellsListHolds. With m_nHighestLevel 3
    // only the indices 0, 1 and 2 are looked at.
    for (DWORD nLevel = nFirst; nLevel < nEnd && nLevel < list.m_nHighestLevel; ++nLevel) {
        const CSpellListLevel& level = list.GetLevel(nLevel);
        DWORD nIndex = 0;
        if (level.Find(nId, &nIndex) && level.GetAt(nIndex).m_nRemaining > 0) {
            *pLevel = nLevel;
            // The level is written only on success, as an index from 0.
            return TRUE;
        }
    }
    return FALSE;
}

// Whether the spell's exclusion word leaves it out for a creature of that class and alignment.
BOOL IsExcluded(DWORD dwExclusion, BYTE nClass, BYTE nAlignment)
{
    // Classes 3 and 7 share one bit and all other classes the second. When the bit for the
    // creature's class is set, the alignment bits are not consulted and the spell stays in.
    const DWORD dwOwnBit = (nClass == 3 || nClass == 7) ? 0x40000000u : 0x80000000u;
    if (dwExclusion & dwOwnBit)
        return FALSE;
    // The low and high halves of the alignment byte are judged separately, and one match on either
    // is enough. For 0x13 the low half is 3 and the high half 1, so bit 0x02 or bit 0x10 excludes
    // the spell.
    const int nLow = nAlignment & 0x0F;
    const int nHigh = nAlignment >> 4;
    return ((dwExclusion & 0x04) && nLow == 1) || ((dwExclusion & 0x02) && nLow == 3) ||
           ((dwExclusion & 0x08) && nLow != 1 && nLow != 3) || ((dwExclusion & 0x10) && nHigh == 1) ||
           ((dwExclusion & 0x01) && nHigh == 3) || ((dwExclusion & 0x20) && nHigh != 1 && nHigh != 3);
}

} // namespace

// Returns the creature's own list, not a copy, so changes through the pointer take effect at once.
// Null means the class has no list, and callers must test for it.
CSpellList* CGameSprite::GetSpellList(BYTE nClass)
{
    const int nIndex = CasterIndexOf(nClass);
    return nIndex < CSPELLLIST_NUM_CLASSES ? &m_spells[nIndex] : nullptr;
}

// Null stands for either a class without a list or a level index of 9 or more; the caller cannot
// tell which.
CSpellListLevel* CGameSprite::GetSpellListLevel(BYTE nClass, DWORD nLevel)
{
    CSpellList* pList = GetSpellList(nClass);
    return pList != nullptr && nLevel < CSPELLLIST_MAX_LEVELS ? &pList->GetLevel(nLevel) : nullptr;
}

// Innates, songs and shapes are not part of the sum.
DWORD CGameSprite::CountAllSpells() const
{
    DWORD nCount = m_domainSpells.GetNumSpells();
    for (const CSpellList& list : m_spells)
        nCount += list.GetNumSpells();
    return nCount;
}

BOOL CGameSprite::IsSpellCaster()
{
    return (GetAIType().m_dwClassMask & CSPELLLIST_CASTER_CLASS_MASK) != 0;
}

BOOL CGameSprite::IsBard()
{
    return (GetAIType().m_dwClassMask & CLASS_BIT_BARD) != 0;
}

// The level is an index from 0. All three checks pass before the list is touched, so a refusal
// leaves it as it was.
BOOL CGameSprite::AddSpell(BYTE nClass, DWORD nLevel, const CResRef& spell, DWORD nMax, DWORD nRemaining, DWORD nExtra)
{
    CSpellList* pList = GetSpellList(nClass);
    DWORD nId = 0;
    if (pList == nullptr || nLevel >= CSPELLLIST_MAX_LEVELS || !FindIn(SpellLookup(), spell, &nId))
        return FALSE;
    return pList->Add(nId, nLevel, nMax, nRemaining, nExtra);
}

BOOL CGameSprite::RemoveSpell(BYTE nClass, DWORD nLevel, const CResRef& spell, BOOL bAll, DWORD nMax, DWORD nRemaining)
{
    CSpellList* pList = GetSpellList(nClass);
    DWORD nId = 0;
    // The lookup comes last because it fills nId, which is used only if the whole test passes.
    if (pList == nullptr || nLevel >= CSPELLLIST_MAX_LEVELS || !FindIn(SpellLookup(), spell, &nId))
        return FALSE;
    return pList->Remove(nId, nLevel, bAll, nMax, nRemaining);
}

// Spends uses of an entry, whereas RemoveSpell works on the entry itself.
BOOL CGameSprite::ExpendSpell(BYTE nClass, DWORD nLevel, const CResRef& spell, DWORD nCount, BOOL bAll)
{
    CSpellList* pList = GetSpellList(nClass);
    DWORD nId = 0;
    if (pList == nullptr || nLevel >= CSPELLLIST_MAX_LEVELS || !FindIn(SpellLookup(), spell, &nId))
        return FALSE;
    return pList->ExpendUses(nId, nLevel, nCount, bAll);
}

// There is one domain list for the whole creature, so no class is passed or checked.
BOOL CGameSprite::AddDomainSpell(DWORD nLevel, const CResRef& spell, DWORD nMax, DWORD nRemaining, DWORD nExtra)
{
    DWORD nId = 0;
    if (nLevel >= CSPELLLIST_MAX_LEVELS || !FindIn(SpellLookup(), spell, &nId))
        return FALSE;
    // The add's own answer: a refused add is no success.
    return m_domainSpells.Add(nId, nLevel, nMax, nRemaining, nExtra);
}

BOOL CGameSprite::RemoveDomainSpell(DWORD nLevel, const CResRef& spell, BOOL bAll, DWORD nMax, DWORD nRemaining)
{
    DWORD nId = 0;
    // Removal asks for a level in class 3, a condition that adding and expending do not have.
    if (nLevel >= CSPELLLIST_MAX_LEVELS || m_derivedStats.GetClassLevel(SPELLS_CLASS_CLERIC) == 0 ||
        !FindIn(SpellLookup(), spell, &nId))
        return FALSE;
    return m_domainSpells.Remove(nId, nLevel, bAll, nMax, nRemaining);
}

BOOL CGameSprite::ExpendDomainSpell(DWORD nLevel, const CResRef& spell, DWORD nCount, BOOL bAll)
{
    DWORD nId = 0;
    if (nLevel >= CSPELLLIST_MAX_LEVELS || !FindIn(SpellLookup(), spell, &nId))
        return FALSE;
    return m_domainSpells.ExpendUses(nId, nLevel, nCount, bAll);
}

BOOL CGameSprite::AddInnateSpell(const CResRef& spell, DWORD nMax, DWORD nRemaining, DWORD nExtra)
{
    DWORD nId = 0;
    // The && keeps the list untouched when the name is unknown, since nId would then hold no real
    // index. The other one-line operations on innates, songs and shapes rely on the same order.
    return FindIn(InnateLookup(), spell, &nId) && m_innateSpells.Add(nId, nMax, nRemaining, nExtra);
}

BOOL CGameSprite::RemoveInnateSpell(const CResRef& spell, BOOL bAll, DWORD nMax, DWORD nRemaining)
{
    DWORD nId = 0;
    return FindIn(InnateLookup(), spell, &nId) && m_innateSpells.Remove(nId, bAll, nMax, nRemaining);
}

// The counterpart of ExpendInnateSpell; it also looks the name up among the innates, so a class
// spell's name is refused.
BOOL CGameSprite::RestoreInnateSpell(const CResRef& spell, DWORD nCount, BOOL bFull)
{
    DWORD nId = 0;
    return FindIn(InnateLookup(), spell, &nId) && m_innateSpells.RestoreUses(nId, nCount, bFull);
}

BOOL CGameSprite::ExpendInnateSpell(const CResRef& spell, DWORD nCount, BOOL bAll)
{
    DWORD nId = 0;
    return FindIn(InnateLookup(), spell, &nId) && m_innateSpells.ExpendUses(nId, nCount, bAll);
}

BOOL CGameSprite::AddSong(const CResRef& song, DWORD nMax, DWORD nRemaining, DWORD nExtra)
{
    DWORD nId = 0;
    return FindIn(SongLookup(), song, &nId) && m_songs.Add(nId, nMax, nRemaining, nExtra);
}

BOOL CGameSprite::RemoveSong(const CResRef& song, BOOL bAll, DWORD nMax, DWORD nRemaining)
{
    DWORD nId = 0;
    return FindIn(SongLookup(), song, &nId) && m_songs.Remove(nId, bAll, nMax, nRemaining);
}

// A shape comes in with no uses of its own; AddShapeUses hands them out from the shared pool.
BOOL CGameSprite::AddShape(const CResRef& shape, DWORD nExtra)
{
    DWORD nId = 0;
    return FindIn(ShapeLookup(), shape, &nId) && m_shapes.Add(nId, 0, 0, nExtra);
}

// Passes TRUE for the removal of all, so the two zero counts carry no amount to take off.
BOOL CGameSprite::RemoveShape(const CResRef& shape)
{
    DWORD nId = 0;
    return FindIn(ShapeLookup(), shape, &nId) && m_shapes.Remove(nId, TRUE, 0, 0);
}

// All shapes share one maximum. The pool grows first, and then each shape below it is topped up by
// the difference: with the pool going from 1 to 3, a shape with a maximum of 1 is given 2 more.
// The pool must be raised before the loop, which compares against the new value.
BOOL CGameSprite::AddShapeUses(DWORD nCount)
{
    m_shapes.m_nPoolMax += nCount;
    for (DWORD n = 0; n < m_shapes.GetCount(); ++n) {
        const CSpellListEntry& entry = m_shapes.m_List[n];
        if (entry.m_nMax < m_shapes.m_nPoolMax)
            m_shapes.Add(entry.m_nId, m_shapes.m_nPoolMax - entry.m_nMax, 0, 0);
    }
    return FALSE;
}

// Searches the lists of the classes in the mask. A level index of 9 or more searches all nine
// levels.
BOOL CGameSprite::HasSpell(const CResRef& spell, DWORD dwClassMask, DWORD nLevel, BOOL bNeedUses)
{
    DWORD nId = 0, nFirst = 0, nEnd = 0;
    if (!FindSpellAtLevels(spell, nLevel, nId, nFirst, nEnd))
        return FALSE;
    for (int n = 0; n < CSPELLLIST_NUM_CLASSES; ++n)
        if ((COrvGame::GetSpellCasterClassMask(n) & dwClassMask) != 0 && SpellsListHolds(m_spells[n], nId, nFirst, nEnd, bNeedUses))
            return TRUE;
    // Domain spells count as class 3 spells, so they are looked at only when the mask includes
    // that class.
    return (dwClassMask & CLASS_BIT_CLERIC) != 0 && SpellsListHolds(m_domainSpells, nId, nFirst, nEnd, bNeedUses);
}

BOOL CGameSprite::HasDomainSpell(const CResRef& spell, DWORD nLevel, BOOL bNeedUses)
{
    DWORD nId = 0, nFirst = 0, nEnd = 0;
    if (!FindSpellAtLevels(spell, nLevel, nId, nFirst, nEnd))
        return FALSE;
    return SpellsListHolds(m_domainSpells, nId, nFirst, nEnd, bNeedUses);
}

BOOL CGameSprite::HasInnateSpell(const CResRef& spell, BOOL bNeedUses)
{
    DWORD nId = 0;
    DWORD nIndex = 0;
    // Find must succeed before GetAt below may use nIndex.
    if (!FindIn(InnateLookup(), spell, &nId) || !m_innateSpells.Find(nId, &nIndex))
        return FALSE;
    return !bNeedUses || m_innateSpells.GetAt(nIndex).m_nRemaining > 0;
}

// The three references are both question and answer: they bring in what to look for and, on
// success, carry the class, domain and level where a prepared copy was found. On FALSE they keep
// their values. Level 3 searches index 2 and comes back as 3; 0 or anything above 9 searches all
// levels.
BOOL CGameSprite::CheckSpellMemorized(const CResRef& spell, BYTE& nClass, DWORD& dwDomain, DWORD& nLevel)
{
    DWORD nId = 0, nFirst = 0, nEnd = 0;
    // Levels count from 1 here.
    if (!FindSpellAtLevels(spell, nLevel >= 1 && nLevel <= CSPELLLIST_MAX_LEVELS ? nLevel - 1 : CSPELLLIST_MAX_LEVELS,
                           nId, nFirst, nEnd))
        return FALSE;
    DWORD nFound = 0;
    // A caller that names a domain skips the class lists and goes straight to the domain list.
    if (dwDomain == 0) {
        // The class gives the starting point, and the scan goes on through the lists after it. A
        // class that casts nothing starts past the end, which leaves only the domain list.
        const int nStart = (nClass >= 1 && nClass <= CDERIVEDSTATS_CLASSES) ? CasterIndexOf(nClass) : 0;
        for (int n = nStart; n < CSPELLLIST_NUM_CLASSES; ++n) {
            if (FindPrepared(m_spells[n], nId, nFirst, nEnd, &nFound)) {
                // Overwrites the caller's class, because the spell may have been found in a later
                // list than the one asked for.
                nClass = COrvGame::GetSpellCasterClass(n);
                nLevel = nFound + 1;
                dwDomain = 0;
                return TRUE;
            }
        }
    }
    if (FindPrepared(m_domainSpells, nId, nFirst, nEnd, &nFound)) {
        nClass = SPELLS_CLASS_CLERIC;
        nLevel = nFound + 1;
        // The creature's kit is handed back as the domain.
        dwDomain = GetKit();
        return TRUE;
    }
    return FALSE;
}

// Fills one class list with the spells its level gives access to, skipping those already there and
// those its alignment excludes. Running it again after a level gain adds only what is new.
void CGameSprite::AddAllClassSpells(BYTE nClass)
{
    // Only the divine casters know their whole list; callers pass only these.
    if (nClass != 3 && nClass != 4 && nClass != 7 && nClass != 8) {
        SnReport(__LINE__, __FILE__, "AddAllClassSpells: not a divine class, nothing added");
        return;
    }
    COrvGame* pGame = Game();
    if (pGame == nullptr || !GetAIType().IsClassValid(nClass))
        return;
    // Used as an index without a further check, so each class admitted above must have a caster
    // list.
    const int nIndex = CasterIndexOf(nClass);
    // The table's answer is a count of levels, used as an open end: 3 fills the indices 0, 1 and
    // 2.
    const int nHighest = pGame->m_cRuleTables.GetMaxSpellLevel(nClass, m_derivedStats.GetClassLevel(nClass));
    const BYTE nAlignment = GetAIType().m_nAlignment;
    CSpellList& list = m_spells[nIndex];
    for (int nLevel = 0; nLevel < nHighest && nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
        const CResRefLookup& table = pGame->m_aCasterSpellLevels[nIndex].m_aLevels[nLevel];
        for (DWORD n = 0; n < table.GetCount(); ++n) {
            // The class table stores indices into the master spell lookup, the same ids the list
            // holds, so no name lookup is needed.
            const DWORD nId = table.GetPair(n).nMasterIndex;
            DWORD nFound = 0;
            // Entries already present keep their uses and are not added twice.
            if (list.Find(nId, (DWORD)nLevel, &nFound))
                continue;
            // The file is loaded only for its exclusion word. If it cannot be loaded, the
            // alignment test is skipped and the spell is still added.
            CSpell spellFile(pGame->m_spells.GetResRef(nId));
            if (spellFile.Demand()) {
                // Copied out before the release, because the spell's data must not be read
                // afterwards.
                const DWORD dwExclusion = spellFile.GetExclusionFlags();
                spellFile.Release();
                if (IsExcluded(dwExclusion, nClass, nAlignment))
                    continue;
            }
            // Added with no uses: the spell is known but not prepared, so HasSpell finds it only
            // when uses are not asked for.
            const BOOL bResult = list.Add(nId, (DWORD)nLevel, 0, 0, 0);
            SN_ASSERT(bResult == TRUE, "bResult == true");
        }
    }
}

BOOL CGameSprite::IsSpecialistSchool(BYTE nSchool) const
{
    // Indexed by school number, with entry 0 as filler so that school 1 is at index 1. The bits do
    // not simply double: school 5 has 0x800 and school 6 has 0x400, so a shift cannot replace the
    // table.
    static constexpr DWORD s_aSchoolBits[10] = {0, 0x40, 0x80, 0x100, 0x200, 0x800, 0x400, 0x1000, 0x2000, 0x4000};
    // The range test must precede the array access; school 0 or one above 9 gives FALSE.
    return nSchool >= 1 && nSchool <= 9 && (GetKit() & s_aSchoolBits[nSchool]) != 0;
}
