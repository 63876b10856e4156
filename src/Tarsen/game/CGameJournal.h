// CGameJournal.h — the party's journal: entries by strref, kept under the chapter in which
// they were added, with the game time and a state each.
// FIXME: the journal screen's groups and the saved form come with the saved games.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

struct CGameJournalEntry {
    DWORD m_nStrref = 0xFFFFFFFF;
    LONG m_nChapter = 0;
    DWORD m_nTime = 0;   // game ticks when it was added
    WORD m_nFlags = 0;   // the state: 1 open, 2 finished
    static constexpr WORD STATE_OPEN = 1;
    static constexpr WORD STATE_FINISHED = 2;
};

class CGameJournal {
public:
    // Adds the entry under the game's current chapter: 1 when added, 0 when that chapter
    // has it already or the strref names no text.
    LONG AddEntryInCurrentChapter(DWORD nStrref, WORD nFlags);
    // Drops the entry from every chapter.
    void RemoveEntry(DWORD nStrref);
    // The entry of the current chapter, when open, becomes finished.
    void FinishEntryInCurrentChapter(DWORD nStrref);
    const std::vector<CGameJournalEntry>& GetEntries() const { return m_aEntries; }
    // Every chapter empty, as a new game starts.
    void ClearAll() { m_aEntries.clear(); }

private:
    std::vector<CGameJournalEntry> m_aEntries;
};
