// The journal's chapters and its saved records. The records come from saved games: every
// chapter is checked before it picks a list, and the whole table before any entry is kept.
#include "Tarsen/game/CGameJournal.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

int CGameJournal::ClampChapter(LONG nChapter)
{
    return nChapter < 0 ? 0 : nChapter > CGAMEJOURNAL_CHAPTERS - 2 ? CGAMEJOURNAL_CHAPTERS - 1 : (int)nChapter;
}

LONG CGameJournal::AddEntryInCurrentChapter(DWORD nStrref, WORD nFlags)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || nStrref == 0xFFFFFFFF)
        return 0;
    const int nChapter = ClampChapter(pGame->GetChapter());
    std::vector<CGameJournalEntry>& aList = m_aChapters[nChapter];
    if (std::any_of(aList.begin(), aList.end(),
                    [&](const CGameJournalEntry& entry) { return entry.m_nStrref == nStrref; }))
        return 0;
    CGameJournalEntry entry;
    entry.m_nStrref = nStrref;
    entry.m_nChapter = nChapter;
    entry.m_nTime = pGame->m_worldTime.m_gameTime;
    entry.m_nFlags = nFlags;
    aList.push_back(entry);
    return 1;
}

void CGameJournal::RemoveEntry(DWORD nStrref)
{
    for (std::vector<CGameJournalEntry>& aList : m_aChapters)
        std::erase_if(aList, [nStrref](const CGameJournalEntry& entry) { return entry.m_nStrref == nStrref; });
}

void CGameJournal::FinishEntryInCurrentChapter(DWORD nStrref)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    for (CGameJournalEntry& entry : m_aChapters[ClampChapter(pGame->GetChapter())])
        if (entry.m_nStrref == nStrref && entry.m_nFlags == CGameJournalEntry::STATE_OPEN)
            entry.m_nFlags = CGameJournalEntry::STATE_FINISHED;
}

std::vector<CGameJournalEntry> CGameJournal::GetEntries() const
{
    std::vector<CGameJournalEntry> aAll;
    for (const std::vector<CGameJournalEntry>& aList : m_aChapters)
        aAll.insert(aAll.end(), aList.begin(), aList.end());
    return aAll;
}

void CGameJournal::ClearAll()
{
    for (std::vector<CGameJournalEntry>& aList : m_aChapters)
        aList.clear();
}

WORD CGameJournal::CountEntries() const
{
    size_t nCount = 0;
    for (const std::vector<CGameJournalEntry>& aList : m_aChapters)
        nCount += aList.size();
    return (WORD)nCount;
}

void CGameJournal::WriteEntries(BYTE* pBuffer, DWORD nBuffer) const
{
    const DWORD nCount = CountEntries();
    SN_ASSERT(nBuffer == nCount * CGAMEJOURNAL_SAVED_BYTES, nullptr);
    CByteWriter wr(pBuffer, nBuffer);
    DWORD nWritten = 0;
    for (int nChapter = 0; nChapter < CGAMEJOURNAL_CHAPTERS; ++nChapter) {
        for (const CGameJournalEntry& entry : m_aChapters[nChapter]) {
            // A count cut to 16 bits writes only the records it counts.
            if (nWritten++ == nCount)
                break;
            wr.WriteU32(entry.m_nStrref);
            wr.WriteU32(entry.m_nTime);
            wr.WriteU16((WORD)nChapter);
            wr.WriteU8((BYTE)entry.m_nFlags);
            wr.WriteU8(entry.m_nMask);
        }
    }
    SN_ASSERT(!wr.Failed() && wr.GetPosition() == nBuffer, nullptr);
}

BOOL CGameJournal::ReadEntries(const BYTE* pRecords, DWORD nSize, DWORD nCount)
{
    if ((uint64_t)nCount * CGAMEJOURNAL_SAVED_BYTES > nSize) {
        LogPrintf("Journal: %u saved records do not fit in %u bytes\n", (unsigned)nCount, (unsigned)nSize);
        return FALSE;
    }
    CByteReader rd(pRecords, nSize);
    for (DWORD n = 0; n < nCount; ++n) {
        rd.Seek((uint64_t)n * CGAMEJOURNAL_SAVED_BYTES + 8);
        const WORD nChapter = rd.ReadU16();
        if (nChapter >= CGAMEJOURNAL_CHAPTERS) {
            LogPrintf("Journal: saved record %u names chapter %u\n", (unsigned)n, (unsigned)nChapter);
            return FALSE;
        }
    }
    rd.Seek(0);
    for (DWORD n = 0; n < nCount; ++n) {
        CGameJournalEntry entry;
        entry.m_nStrref = rd.ReadU32();
        entry.m_nTime = rd.ReadU32();
        entry.m_nChapter = rd.ReadU16();
        entry.m_nFlags = rd.ReadU8();
        entry.m_nMask = rd.ReadU8();
        // A record shown to nobody reads as the first slot's.
        if (entry.m_nMask == 0)
            entry.m_nMask = 1;
        m_aChapters[entry.m_nChapter].push_back(entry);
    }
    return TRUE;
}
