// Counts are unsigned in the saved form, so every sum is taken in 64 bits and every fall below
// zero is tested as a signed difference: a use restored past the top, or spent below nothing,
// holds at the limit instead of wrapping.
#include "Tarsen/game/CSpellList.h"

#include <algorithm>

#include "sarnic/core/SnUtil.h"

namespace {

constexpr uint64_t DWORD_TOP = 0xFFFFFFFFull;

// Holds a signed result within the unsigned range: -3 becomes 0, and 0x100000005 becomes
// 0xFFFFFFFF.
DWORD ClampToDword(int64_t n)
{
    return (DWORD)std::clamp<int64_t>(n, 0, (int64_t)DWORD_TOP);
}

} // namespace

void CSpellListLevel::SetRemaining(CSpellListEntry& entry, DWORD nRemaining)
{
    // Moves the total by the entry's change, so it must run while the entry still has its old
    // count: a total of 10 with an entry going from 3 to 5 becomes 12.
    m_nRemainingTotal = ClampToDword((int64_t)m_nRemainingTotal + (int64_t)nRemaining - (int64_t)entry.m_nRemaining);
    entry.m_nRemaining = nRemaining;
}

BOOL CSpellListLevel::Add(DWORD nId, DWORD nMax, DWORD nRemaining, DWORD nExtra)
{
    DWORD nIndex = 0;
    if (Find(nId, &nIndex)) {
        CSpellListEntry& entry = m_List[nIndex];
        const uint64_t nNewMax = (uint64_t)entry.m_nMax + nMax;
        const uint64_t nNewRemaining = (uint64_t)entry.m_nRemaining + nRemaining;
        // Tested before either count is written, so a refusal changes nothing. An entry with 2
        // copies and 1 use accepts 1 and 1 more, but refuses 0 copies and 2 uses, which would make
        // 3 uses of 2 copies. Uses within copies, and copies within 32 bits, make both casts below
        // exact.
        if (nNewMax < nNewRemaining || nNewMax > DWORD_TOP)
            return FALSE;
        entry.m_nMax = (DWORD)nNewMax;
        entry.m_nRemaining = (DWORD)nNewRemaining;
    } else {
        m_List.push_back({nId, nMax, nRemaining, nExtra});
    }
    m_nRemainingTotal = ClampToDword((int64_t)m_nRemainingTotal + nRemaining);
    return TRUE;
}

BOOL CSpellListLevel::Remove(DWORD nId, BOOL bAll, DWORD nMax, DWORD nRemaining)
{
    if (!bAll && nMax == 0 && nRemaining == 0)
        return FALSE;
    DWORD nIndex = 0;
    if (!Find(nId, &nIndex))
        return FALSE;
    CSpellListEntry& entry = m_List[nIndex];
    if (bAll) {
        // The erased entry's uses leave the total with it, whatever amounts were asked for.
        m_nRemainingTotal = ClampToDword((int64_t)m_nRemainingTotal - entry.m_nRemaining);
        // Later entries move down one place, so positions obtained from Find before this no longer
        // hold.
        m_List.erase(m_List.begin() + nIndex);
        return TRUE;
    }
    // Each reduction is capped at what the entry has, so neither count can wrap. An entry lowered
    // to zero copies stays in the list; erasing takes bAll.
    const DWORD nFewerMax = std::min(nMax, entry.m_nMax);
    DWORD nFewerUses = std::min(nRemaining, entry.m_nRemaining);
    entry.m_nMax -= nFewerMax;
    entry.m_nRemaining -= nFewerUses;
    // Uses may not outnumber the copies left. Taking 2 copies and 0 uses from an entry with 3 of
    // each leaves 1 copy and 3 uses, so 2 more uses go and the total falls by 2.
    if (entry.m_nRemaining > entry.m_nMax) {
        nFewerUses += entry.m_nRemaining - entry.m_nMax;
        entry.m_nRemaining = entry.m_nMax;
    }
    m_nRemainingTotal = ClampToDword((int64_t)m_nRemainingTotal - nFewerUses);
    return TRUE;
}

BOOL CSpellListLevel::RestoreUses(DWORD nId, DWORD nCount, BOOL bFull)
{
    DWORD nIndex = 0;
    if (!Find(nId, &nIndex))
        return FALSE;
    CSpellListEntry& entry = m_List[nIndex];
    if (entry.m_nMax == 0)
        return FALSE;
    // Stops at the prepared copies: 2 uses left of 5, restored by 4, gives 5. The sum is widened
    // first so that a huge nCount cannot wrap to a small number.
    const DWORD nNew = bFull ? entry.m_nMax : (DWORD)std::min<uint64_t>((uint64_t)entry.m_nRemaining + nCount, entry.m_nMax);
    SetRemaining(entry, nNew);
    return TRUE;
}

BOOL CSpellListLevel::ExpendUses(DWORD nId, DWORD nCount, BOOL bAll)
{
    DWORD nIndex = 0;
    if (!Find(nId, &nIndex))
        return FALSE;
    CSpellListEntry& entry = m_List[nIndex];
    // Spending more than is left ends at 0 and still returns TRUE; FALSE means just that the spell
    // is absent.
    SetRemaining(entry, bAll ? 0 : ClampToDword((int64_t)entry.m_nRemaining - (int64_t)nCount));
    return TRUE;
}

BOOL CSpellListLevel::RestorePool(DWORD nCount, BOOL bFull)
{
    // The pool is settled first because the entries are then set from it. With a pool of 2, a
    // maximum of 5 and nCount 2 the pool becomes 4; an entry with 3 copies gets 3 uses and one
    // with 6 copies gets 4.
    m_nPool = bFull ? m_nPoolMax : (DWORD)std::min<uint64_t>((uint64_t)m_nPool + nCount, m_nPoolMax);
    for (CSpellListEntry& entry : m_List)
        if (entry.m_nMax != 0)
            SetRemaining(entry, std::min(m_nPool, entry.m_nMax));
    return TRUE;
}

BOOL CSpellListLevel::ExpendPool(DWORD nCount, BOOL bAll)
{
    m_nPool = bAll ? 0 : ClampToDword((int64_t)m_nPool - (int64_t)nCount);
    for (CSpellListEntry& entry : m_List)
        SetRemaining(entry, m_nPool);
    return TRUE;
}

BOOL CSpellListLevel::Find(DWORD nId, DWORD* pIndex) const
{
    for (size_t n = 0; n < m_List.size(); ++n) {
        if (m_List[n].m_nId == nId) {
            *pIndex = (DWORD)n;
            return TRUE;
        }
    }
    *pIndex = 0;
    return FALSE;
}

// The reference points into m_List, so an Add or an erasing Remove on this level can invalidate
// it.
const CSpellListEntry& CSpellListLevel::GetAt(DWORD nIndex) const
{
    SN_ASSERT(m_List.size() > 0, "m_List.size() > 0");
    SN_ASSERT(nIndex < m_List.size(), "nIndex < m_List.size()");
    return m_List[nIndex];
}

void CSpellListLevel::Clear()
{
    m_List.clear();
    m_nRemainingTotal = 0;
    // With the maximum gone too, a later full RestorePool gives 0 until m_nPoolMax is set again.
    m_nPoolMax = 0;
    m_nPool = 0;
}

BOOL CSpellList::Add(DWORD nId, DWORD nLevel, DWORD nMax, DWORD nRemaining, DWORD nExtra)
{
    // The level test comes first and short-circuits, so a bad level never indexes the array. A
    // refusal by the level leaves the mark alone.
    if (nLevel >= CSPELLLIST_MAX_LEVELS || !m_aLevels[nLevel].Add(nId, nMax, nRemaining, nExtra))
        return FALSE;
    // The mark is a count, not an index: a first spell at level index 0 makes it 1.
    m_nHighestLevel = std::max(m_nHighestLevel, nLevel + 1);
    return TRUE;
}

BOOL CSpellList::Remove(DWORD nId, DWORD nLevel, BOOL bAll, DWORD nMax, DWORD nRemaining)
{
    if (nLevel >= CSPELLLIST_MAX_LEVELS || nLevel >= m_nHighestLevel)
        return FALSE;
    if (!m_aLevels[nLevel].Remove(nId, bAll, nMax, nRemaining))
        return FALSE;
    if (nLevel + 1 >= m_nHighestLevel) {
        // Only the top level can lower the mark: walk down to the first level with entries.
        DWORD nHighest = nLevel + 1;
        // With the mark at 3, emptying level index 2 while index 1 is empty and index 0 has
        // entries lowers it to 1. If no level has entries it ends at 0. A Remove that just lowers
        // counts keeps its entry, so the mark stays.
        while (nHighest > 0 && m_aLevels[nHighest - 1].m_List.empty())
            --nHighest;
        m_nHighestLevel = nHighest;
    }
    return TRUE;
}

BOOL CSpellList::RestoreUses(DWORD nId, DWORD nLevel, DWORD nCount, BOOL bFull)
{
    return nLevel < CSPELLLIST_MAX_LEVELS && m_aLevels[nLevel].RestoreUses(nId, nCount, bFull);
}

BOOL CSpellList::ExpendUses(DWORD nId, DWORD nLevel, DWORD nCount, BOOL bAll)
{
    return nLevel < CSPELLLIST_MAX_LEVELS && m_aLevels[nLevel].ExpendUses(nId, nCount, bAll);
}

BOOL CSpellList::RestorePool(DWORD nLevel, DWORD nCount, BOOL bFull)
{
    return nLevel < CSPELLLIST_MAX_LEVELS && m_aLevels[nLevel].RestorePool(nCount, bFull);
}

BOOL CSpellList::ExpendPool(DWORD nLevel, DWORD nCount, BOOL bAll)
{
    return nLevel < CSPELLLIST_MAX_LEVELS && m_aLevels[nLevel].ExpendPool(nCount, bAll);
}

BOOL CSpellList::Find(DWORD nId, DWORD nLevel, DWORD* pIndex) const
{
    if (nLevel >= CSPELLLIST_MAX_LEVELS) {
        *pIndex = 0;
        return FALSE;
    }
    return m_aLevels[nLevel].Find(nId, pIndex);
}

// Entries added or erased through this reference do not move m_nHighestLevel, which Remove and
// both counting methods rely on. A bad level asserts here instead of returning FALSE.
CSpellListLevel& CSpellList::GetLevel(DWORD nLevel)
{
    SN_ASSERT(nLevel < CSPELLLIST_MAX_LEVELS, "nLevel < CSPELLLIST_MAX_LEVELS");
    return m_aLevels[nLevel];
}

const CSpellListLevel& CSpellList::GetLevel(DWORD nLevel) const
{
    SN_ASSERT(nLevel < CSPELLLIST_MAX_LEVELS, "nLevel < CSPELLLIST_MAX_LEVELS");
    return m_aLevels[nLevel];
}

DWORD CSpellList::GetNumSpells() const
{
    DWORD nCount = 0;
    for (DWORD n = 0; n < m_nHighestLevel && n < CSPELLLIST_MAX_LEVELS; ++n)
        nCount += m_aLevels[n].GetCount();
    return nCount;
}

DWORD CSpellList::GetNumUsesLeft() const
{
    // Each level's total can reach the 32-bit limit, so their sum needs 64 bits before it is
    // capped.
    uint64_t nCount = 0;
    for (DWORD n = 0; n < m_nHighestLevel && n < CSPELLLIST_MAX_LEVELS; ++n)
        nCount += m_aLevels[n].m_nRemainingTotal;
    return (DWORD)std::min(nCount, DWORD_TOP);
}

void CSpellList::Clear()
{
    for (CSpellListLevel& level : m_aLevels)
        level.Clear();
    m_nHighestLevel = 0;
}
