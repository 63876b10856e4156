// The journal's chapters and its saved records. The records come from saved games: every
// chapter is checked before it picks a list, and the whole table before any entry is kept.
#include "Tarsen/game/CGameJournal.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "sarnic/sound/CTlkString.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "Tarsen/TarsenScreens.h"

// Folds any chapter number into a valid index of m_aChapters: negative numbers give 0, and
// CGAMEJOURNAL_CHAPTERS - 1 or more gives the last list. Methods that take a chapter from a caller
// or peer run it through here before indexing, so a wild number lands in an end list instead of
// outside the array.
int CGameJournal::ClampChapter(LONG nChapter)
{
    return nChapter < 0 ? 0 : nChapter > CGAMEJOURNAL_CHAPTERS - 2 ? CGAMEJOURNAL_CHAPTERS - 1 : (int)nChapter;
}

namespace {

CTarsenSarnic* JournalApp()
{
    return g_pTarsenSarnic;
}

COrvGame* JournalGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

BOOL InSession()
{
    return JournalApp() != nullptr && JournalApp()->cNetwork.GetSessionOpen();
}

// InSession comes first because it also proves the application pointer non-null for the second
// test; IsAskingClient and IsClient lean on it the same way.
BOOL IsHost()
{
    return InSession() && JournalApp()->cNetwork.GetSessionHosting();
}

// A client that is not applying the host's order asks the host instead of changing.
BOOL IsAskingClient()
{
    return InSession() && !IsHost() && JournalApp()->m_cTarsenMessage.m_bApplyingJournalChange == 0;
}

// Unlike IsAskingClient, this stays true while a client applies the host's order. The add paths
// use it to keep feedback off clients even when they do store the entry.
BOOL IsClient()
{
    return InSession() && !IsHost();
}

DWORD GameTime()
{
    COrvGame* pGame = JournalGame();
    return pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0;
}

int CurrentChapter()
{
    COrvGame* pGame = JournalGame();
    return CGameJournal::ClampChapter(pGame != nullptr ? pGame->GetChapter() : 0);
}

// Notes are told from the game's own entries by their string number alone: their text is stored as
// an override string, numbered from CTLKTABLEOVERRIDE_FIRST_STRREF up. 0xFFFFFFFF lies above that
// bound but means no string, so it has to be excluded by itself.
BOOL IsNote(DWORD nStrref)
{
    return nStrref != 0xFFFFFFFF && nStrref >= CTLKTABLEOVERRIDE_FIRST_STRREF;
}

} // namespace

int CGameJournal::GetShownChapter()
{
    CScreenJournal* pJournal = ScreenOf<CScreenJournal>();
    return pJournal != nullptr ? ClampChapter(pJournal->m_nChapter) : 0;
}

// nChapter must already be clamped, since it is compared with the clamped chapter on screen.
// Nothing is drawn unless the journal is the active engine and shows that very chapter.
void CGameJournal::RedrawScreen(int nChapter)
{
    CScreenJournal* pJournal = ScreenOf<CScreenJournal>();
    if (pJournal == nullptr || JournalApp()->GetActiveEngine() != pJournal || ClampChapter(pJournal->m_nChapter) != nChapter)
        return;
    pJournal->UpdateMainPanel();
}

// Without a game the helpers would give chapter 0 and time 0, so the entry is refused rather than
// filed under made-up values.
BOOL CGameJournal::AddEntryInCurrentChapter(DWORD nStrref, WORD nType)
{
    if (JournalGame() == nullptr)
        return FALSE;
    return AddEntry(nStrref, CurrentChapter(), GameTime(), nType);
}

// TRUE means the entry was stored here. A client that only asked the host gets FALSE, and its own
// list changes when the host's order is applied with m_bApplyingJournalChange set.
BOOL CGameJournal::AddEntry(DWORD nStrref, LONG nChapter, DWORD nTime, WORD nType)
{
    const int nList = ClampChapter(nChapter);
    if (nStrref == 0xFFFFFFFF)
        return FALSE;
    if (IsAskingClient()) {
        JournalApp()->m_cTarsenMessage.SendJournalAdd(nStrref, nList, nTime, TRUE);
        return FALSE;
    }
    // A string may stand in the journal only once, whatever the chapter, so the search covers
    // every list. It runs before the host sends, so a duplicate is not announced to the peers.
    for (const std::vector<CGameJournalEntry>& aList : m_aChapters)
        if (std::any_of(aList.begin(), aList.end(),
                        [&](const CGameJournalEntry& entry) { return entry.m_nStrref == nStrref; }))
            return FALSE;
    if (IsHost())
        JournalApp()->m_cTarsenMessage.SendJournalAdd(nStrref, nList, nTime, FALSE);
    CGameJournalEntry entry;
    entry.m_nStrref = nStrref;
    entry.m_nChapter = nList;
    entry.m_nTime = nTime;
    entry.m_nFlags = nType;
    entry.m_nMask = CGAMEJOURNAL_MASK_ALL;
    m_aChapters[nList].push_back(entry);
    LogPrintf("Journal: entry %u added to chapter %d\n", (unsigned)nStrref, nList);
    if (!IsClient() && JournalGame() != nullptr)
        JournalGame()->ShowFeedback(CGAMEJOURNAL_FEEDBACK_KIND, 0, 0);
    if (InSession())
        RedrawScreen(nList);
    return TRUE;
}

BOOL CGameJournal::AddNote(const CString& sText, LONG nPosition, WORD nType)
{
    BYTE nMask = GetLocalPartyMask();
    // A player without a member still sees the notes they write.
    if (nMask == 0)
        nMask = 1;
    return InsertNote(sText, nPosition, CurrentChapter(), GameTime(), nMask, nType);
}

int CGameJournal::CountNotes() const
{
    int nNotes = 0;
    for (const std::vector<CGameJournalEntry>& aList : m_aChapters)
        for (const CGameJournalEntry& entry : aList)
            nNotes += IsNote(entry.m_nStrref) ? 1 : 0;
    return nNotes;
}

// nPosition counts only entries whose mask shares a bit with nMask. Unlike AddEntry, TRUE here can
// also mean that the host was merely asked and nothing has been stored yet.
BOOL CGameJournal::InsertNote(const CString& sText, LONG nPosition, LONG nChapter, DWORD nTime, BYTE nMask,
                              WORD nType)
{
    const int nList = ClampChapter(nChapter);
    if (sText.IsEmpty())
        return FALSE;
    // Both limits are tested before anything is sent, so a refused note reaches neither host nor
    // peers. A text of exactly CGAMEJOURNAL_NOTE_MAX characters still passes.
    if (sText.GetLength() > CGAMEJOURNAL_NOTE_MAX || CountNotes() >= CGAMEJOURNAL_NOTES_MAX) {
        LogPrintf("Journal: a note of %d characters refused: notes hold %d characters, the journal %d notes\n",
                  sText.GetLength(), CGAMEJOURNAL_NOTE_MAX, CGAMEJOURNAL_NOTES_MAX);
        return FALSE;
    }
    if (IsHost())
        JournalApp()->m_cTarsenMessage.SendJournalUpdate(sText, nMask, nList, nTime, nPosition, FALSE);
    else if (IsAskingClient()) {
        JournalApp()->m_cTarsenMessage.SendJournalUpdate(sText, nMask, nList, nTime, nPosition, TRUE);
        return TRUE;
    }
    // Turns the visible position into a list index. With entry masks 1, 2, 1, nMask 1 and position
    // 1, the first entry raises nCount to 1 and the loop stops at index 1, so the note goes before
    // the hidden entry. Position 0 gives the front; a negative position, or one past the visible
    // entries, runs to the end and appends.
    std::vector<CGameJournalEntry>& aList = m_aChapters[nList];
    size_t nAt = 0;
    LONG nCount = 0;
    for (; nAt < aList.size(); ++nAt) {
        if (nCount == nPosition)
            break;
        if ((aList[nAt].m_nMask & nMask) != 0)
            ++nCount;
    }
    CGameJournalEntry entry;
    // Without an application there is no string table, and the entry gets 0xFFFFFFFF, which IsNote
    // does not count as a note.
    entry.m_nStrref = JournalApp() != nullptr ? JournalApp()->m_tlkTable.AddOverrideString(sText) : 0xFFFFFFFF;
    entry.m_nChapter = nList;
    entry.m_nTime = nTime;
    entry.m_nFlags = nType;
    entry.m_nMask = nMask;
    aList.insert(aList.begin() + (ptrdiff_t)nAt, entry);
    LogPrintf("Journal: a note of %d characters added to chapter %d for mask 0x%02X\n", sText.GetLength(), nList,
              (unsigned)nMask);
    // A note meant only for other players' members is stored here too, but brings no feedback or
    // redraw.
    if ((nMask & GetLocalPartyMask()) != 0) {
        if (!IsClient() && JournalGame() != nullptr)
            JournalGame()->ShowFeedback(CGAMEJOURNAL_FEEDBACK_KIND, 0, 0);
        RedrawScreen(nList);
    }
    return TRUE;
}

void CGameJournal::SetEntryText(LONG nIndex, const CString& sText)
{
    ChangeEntry(nIndex, sText, GetShownChapter(), GetLocalPartyMask());
}

// The counter moves only on entries the mask can see, because && skips nCount++ for the others:
// masks 1, 2, 3 with nMask 1 and index 1 give the third entry. A negative index matches nothing.
// The pointer is into the chapter's vector and holds only until that list changes.
CGameJournalEntry* CGameJournal::FindVisible(int nChapter, LONG nIndex, BYTE nMask)
{
    LONG nCount = 0;
    for (CGameJournalEntry& entry : m_aChapters[nChapter])
        if ((entry.m_nMask & nMask) != 0 && nCount++ == nIndex)
            return &entry;
    return nullptr;
}

// Replaces the text of the entry at a visible index; an empty text deletes the entry. TRUE on an
// asking client means only that the request was sent.
BOOL CGameJournal::ChangeEntry(LONG nIndex, const CString& sText, LONG nChapter, BYTE nMask)
{
    const int nList = ClampChapter(nChapter);
    if (sText.GetLength() > CGAMEJOURNAL_NOTE_MAX) {
        LogPrintf("Journal: a text of %d characters refused\n", sText.GetLength());
        return FALSE;
    }
    if (IsAskingClient()) {
        JournalApp()->m_cTarsenMessage.SendJournalChange(sText, nMask, nList, nIndex, TRUE);
        return TRUE;
    }
    // The index may come from a peer: one that names no entry changes nothing anywhere.
    CGameJournalEntry* pEntry = FindVisible(nList, nIndex, nMask);
    if (pEntry == nullptr) {
        LogPrintf("Journal: chapter %d has no entry %ld for mask 0x%02X\n", nList, (long)nIndex, (unsigned)nMask);
        return FALSE;
    }
    if (IsHost())
        JournalApp()->m_cTarsenMessage.SendJournalChange(sText, nMask, nList, nIndex, FALSE);
    CTarsenSarnic* pApp = JournalApp();
    if (!sText.IsEmpty()) {
        if (pApp != nullptr) {
            CTlkString text;
            text.m_sText = sText;
            pApp->m_tlkTable.AddOverride(pEntry->m_nStrref, text);
        }
    } else {
        // The override goes first, while pEntry still points at the entry; the erase below
        // invalidates it.
        if (pApp != nullptr && pApp->m_tlkTable.HasOverride(pEntry->m_nStrref))
            pApp->m_tlkTable.RemoveOverride(pEntry->m_nStrref);
        std::vector<CGameJournalEntry>& aList = m_aChapters[nList];
        aList.erase(aList.begin() + (pEntry - aList.data()));
    }
    if (InSession() && (nMask & GetLocalPartyMask()) != 0)
        RedrawScreen(nList);
    return TRUE;
}

// The pointer is into the shown chapter's list, so use it before anything adds or removes entries.
// Callers must handle null, which is what a negative or too large index gives.
const CGameJournalEntry* CGameJournal::FindShown(LONG nIndex) const
{
    const std::vector<CGameJournalEntry>& aList = m_aChapters[GetShownChapter()];
    if (nIndex < 0 || (size_t)nIndex >= aList.size()) {
        LogPrintf("Journal: the shown chapter has no entry %ld\n", (long)nIndex);
        return nullptr;
    }
    return &aList[(size_t)nIndex];
}

// Drops the replacement text so the string's own text shows again. Entries with flags 0 are left
// as they are.
void CGameJournal::RevertEntry(LONG nIndex)
{
    const CGameJournalEntry* pEntry = FindShown(nIndex);
    if (pEntry != nullptr && pEntry->m_nFlags != 0 && JournalApp() != nullptr &&
        JournalApp()->m_tlkTable.HasOverride(pEntry->m_nStrref))
        JournalApp()->m_tlkTable.RemoveOverride(pEntry->m_nStrref);
}

BOOL CGameJournal::HasEditedText(LONG nIndex) const
{
    const CGameJournalEntry* pEntry = FindShown(nIndex);
    return pEntry != nullptr && JournalApp() != nullptr && JournalApp()->m_tlkTable.HasOverride(pEntry->m_nStrref);
}

CString CGameJournal::GetEntryText(LONG nIndex) const
{
    const CGameJournalEntry* pEntry = FindShown(nIndex);
    return pEntry != nullptr ? FetchString(pEntry->m_nStrref) : CString();
}

WORD CGameJournal::GetEntryType(LONG nIndex) const
{
    const CGameJournalEntry* pEntry = FindShown(nIndex);
    return pEntry != nullptr ? pEntry->m_nFlags : 0;
}

// Searches the shown chapter only and stops at the first match. An entry in any state but
// STATE_OPEN keeps that state.
void CGameJournal::MarkEntryDone(DWORD nStrref)
{
    for (CGameJournalEntry& entry : m_aChapters[GetShownChapter()])
        if (entry.m_nStrref == nStrref) {
            if (entry.m_nFlags == CGameJournalEntry::STATE_OPEN)
                entry.m_nFlags = CGameJournalEntry::STATE_FINISHED;
            return;
        }
}

void CGameJournal::RemoveEntry(DWORD nStrref)
{
    for (std::vector<CGameJournalEntry>& aList : m_aChapters)
        for (auto it = aList.begin(); it != aList.end(); ++it)
            if (it->m_nStrref == nStrref) {
                // The erase invalidates the iterator and the loop's end, so the method must return
                // at once.
                aList.erase(it);
                return;
            }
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
    // The count is cut to 16 bits: 65537 entries would report 1.
    return (WORD)nCount;
}

// The buffer must be exactly CountEntries() times the record size. Each record takes 12 bytes:
// string number 4, time 4, chapter 2, flags 1, mask 1. ReadEntries depends on this order.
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
            // The chapter written is the list's index, not the entry's own field, so a loaded
            // record returns to the list it was saved from.
            wr.WriteU16((WORD)nChapter);
            wr.WriteU8((BYTE)entry.m_nFlags);
            wr.WriteU8(entry.m_nMask);
        }
    }
    SN_ASSERT(!wr.Failed() && wr.GetPosition() == nBuffer, nullptr);
}

// Appends to whatever the chapters already hold; nothing is cleared here. On FALSE the journal is
// unchanged, and a count of 0 succeeds without adding anything.
BOOL CGameJournal::ReadEntries(const BYTE* pRecords, DWORD nSize, DWORD nCount)
{
    // The product is taken in 64 bits because nCount comes from the file: 357913942 records of 12
    // bytes wrap to 8 in 32 bits and would seem to fit a tiny buffer.
    if ((uint64_t)nCount * CGAMEJOURNAL_SAVED_BYTES > nSize) {
        LogPrintf("Journal: %u saved records do not fit in %u bytes\n", (unsigned)nCount, (unsigned)nSize);
        return FALSE;
    }
    CByteReader rd(pRecords, nSize);
    for (DWORD n = 0; n < nCount; ++n) {
        // Offset 8 skips the string number and time to reach the chapter; record 2 is checked at
        // byte 32.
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
        // Indexing without a clamp is sound here only because the first pass has checked every
        // record's chapter.
        m_aChapters[entry.m_nChapter].push_back(entry);
    }
    return TRUE;
}
