// CGameJournal.h — the party's journal: seven chapter lists of entries by strref, each with
// the game time it was made, its type and the party slots it is shown to; and the 12-byte
// saved records the game file holds.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

constexpr int CGAMEJOURNAL_CHAPTERS = 7;
constexpr DWORD CGAMEJOURNAL_SAVED_BYTES = 12;
constexpr BYTE CGAMEJOURNAL_MASK_ALL = 0xFF;

struct CGameJournalEntry {
    DWORD m_nStrref = 0xFFFFFFFF;
    LONG m_nChapter = 0; // the chapter whose list holds it
    DWORD m_nTime = 0;   // game ticks when it was added
    WORD m_nFlags = 0;   // the type: 0 made here, 1 open, 2 finished, 4 from saved games
    BYTE m_nMask = CGAMEJOURNAL_MASK_ALL; // bit i: shown to party slot i
    static constexpr WORD STATE_OPEN = 1;
    static constexpr WORD STATE_FINISHED = 2;
};

class CGameJournal {
public:
    // Below 0 is chapter 0, above 5 chapter 6: the last chapter collects every later one.
    static int ClampChapter(LONG nChapter);

    // Adds the entry under the game's current chapter: 1 when added, 0 when that chapter
    // has it already or the strref names no text.
    LONG AddEntryInCurrentChapter(DWORD nStrref, WORD nFlags);
    // Drops the entry from every chapter.
    void RemoveEntry(DWORD nStrref);
    // The entry of the current chapter, when open, becomes finished.
    void FinishEntryInCurrentChapter(DWORD nStrref);
    // Every entry, chapter 0 to 6, each chapter in list order.
    std::vector<CGameJournalEntry> GetEntries() const;
    const std::vector<CGameJournalEntry>& GetChapter(int nChapter) const { return m_aChapters[nChapter]; }
    // Every chapter empty, as a new game starts and before a saved journal is read.
    void ClearAll();

    // The saved records: their count (cut to 16 bits), and the records of chapter 0 to 6
    // into exactly CountEntries() * 12 bytes.
    WORD CountEntries() const;
    void WriteEntries(BYTE* pBuffer, DWORD nBuffer) const;
    // Appends each record to its chapter; a mask of 0 reads as 1. The records come from a
    // saved game: FALSE, with nothing appended and a log line, when they do not fit in nSize
    // bytes or one names a chapter outside 0..6.
    BOOL ReadEntries(const BYTE* pRecords, DWORD nSize, DWORD nCount);

private:
    std::vector<CGameJournalEntry> m_aChapters[CGAMEJOURNAL_CHAPTERS];
};
