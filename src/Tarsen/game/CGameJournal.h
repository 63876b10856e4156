// CGameJournal.h — the party's journal: seven chapter lists of entries by strref, each with
// the game time it was made, its type and the party slots it is shown to; and the 12-byte
// saved records the game file holds.
#pragma once
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CUIControlTextDisplay;

constexpr int CGAMEJOURNAL_CHAPTERS = 7;
constexpr DWORD CGAMEJOURNAL_SAVED_BYTES = 12;
constexpr BYTE CGAMEJOURNAL_MASK_ALL = 0xFF;
constexpr int CGAMEJOURNAL_EXPORT_COLUMNS = 70;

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

    // Display and text export (CGameJournal_Export.cpp). Only entries whose party mask
    // shares a bit with the slots the local player controls are shown or written.
    // The chapter (held to 0..6) into the display: emptied, each entry as its date line, its
    // text in the colour of its kind and an empty line, then scrolled to the end.
    void DisplayChapter(LONG nChapter, CUIControlTextDisplay* pText) const;
    // Writes "<save folder>\<save name>\Chapter%2d.txt": the chapter's title, ":\n\n", then
    // each entry's date, " : " and its text wrapped at 70 columns, and "\n\n". FALSE when the
    // save name is no plain folder name or the file cannot be written.
    BOOL ExportChapter(LONG nChapter) const;
    // ExportChapter for every chapter holding an entry; FALSE when one of them fails.
    BOOL ExportAll() const;
    // The text broken at the last blank of each 70 characters (a line break ends a line
    // early); a run of 70 without a blank is cut where it stands.
    static CString WrapText(const CString& sText, int nColumns = CGAMEJOURNAL_EXPORT_COLUMNS);
    // The date line of an entry made at nTime ticks: "Day d, hh:mm".
    static CString FormatEntryTime(DWORD nTime);
    // The chapter's title from the "chapters" table; empty without a row.
    static CString GetChapterTitle(LONG nChapter);
    // The party slots the local player controls, one bit each.
    static BYTE GetLocalPartyMask();

private:
    std::vector<CGameJournalEntry> m_aChapters[CGAMEJOURNAL_CHAPTERS];
};
