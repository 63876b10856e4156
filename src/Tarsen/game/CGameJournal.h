// CGameJournal.h — the party's journal: seven chapter lists of entries by strref, each with
// the game time it was made, its type and the party slots it is shown to; and the 12-byte
// saved records the game file holds.
#pragma once
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CFile;
class CUIControlTextDisplay;

constexpr int CGAMEJOURNAL_CHAPTERS = 7;
constexpr DWORD CGAMEJOURNAL_SAVED_BYTES = 12;
constexpr BYTE CGAMEJOURNAL_MASK_ALL = 0xFF;
constexpr int CGAMEJOURNAL_EXPORT_COLUMNS = 70;
// Notes come from players, and in a session from peers: their length and number are held.
constexpr int CGAMEJOURNAL_NOTE_MAX = 4096;
constexpr int CGAMEJOURNAL_NOTES_MAX = 1000;
constexpr int CGAMEJOURNAL_FEEDBACK_KIND = 9; // "Your journal has been updated"

struct CGameJournalEntry {
    DWORD m_nStrref = 0xFFFFFFFF;
    LONG m_nChapter = 0; // the chapter whose list holds it
    DWORD m_nTime = 0;   // game ticks when it was added
    WORD m_nFlags = 0;   // the type: 0 made here, 1 open, 2 finished, 4 from saved games
    BYTE m_nMask = CGAMEJOURNAL_MASK_ALL; // bit i: shown to party slot i
    static constexpr WORD STATE_OPEN = 1;
    static constexpr WORD STATE_FINISHED = 2;

    // Three lines into the display (CGameJournal_Export.cpp): the date in yellow, the text
    // (its override first) in the colour of its type, an empty line, each with nValue as its
    // item value (the journal screen gives the entry's place in its chapter). Nothing without
    // a display.
    void Display(CUIControlTextDisplay* pText, LONG nValue = -1) const;
};

class CGameJournal {
public:
    // Below 0 is chapter 0, above 5 chapter 6: the last chapter collects every later one.
    static int ClampChapter(LONG nChapter);

    // In a session every change goes through the host: the host tells every player and
    // changes its journal; a client asks the host and changes nothing until the host's order
    // comes back (CTarsenMessage's journal kinds, which set m_bApplyingJournalChange).

    // AddEntry under the game's current chapter ("CHAPTER") at the game time.
    BOOL AddEntryInCurrentChapter(DWORD nStrref, WORD nType);
    // A story entry shown to every slot. FALSE, nothing added, when any chapter has the
    // strref already, the strref names no text, or this is a client (which asks the host).
    // Outside a client shows the feedback "Your journal has been updated" (11359).
    BOOL AddEntry(DWORD nStrref, LONG nChapter, DWORD nTime, WORD nType);
    // A player's note under the current chapter at the game time, shown to the local slots.
    BOOL AddNote(const CString& sText, LONG nPosition, WORD nType);
    // The note's text becomes a new talk-table override string; it goes before the entry
    // that the count of entries sharing a bit with nMask reaches at nPosition (at the end
    // when the list runs out). FALSE for an empty text, one past CGAMEJOURNAL_NOTE_MAX, or
    // a journal holding CGAMEJOURNAL_NOTES_MAX notes already. A client asks the host: TRUE.
    BOOL InsertNote(const CString& sText, LONG nPosition, LONG nChapter, DWORD nTime, BYTE nMask, WORD nType);
    // ChangeEntry on the chapter the journal screen shows, with the local slots.
    void SetEntryText(LONG nIndex, const CString& sText);
    // The nIndex-th entry sharing a bit with nMask: a text replaces its shown text (its
    // override under its own strref), an empty text deletes it with its override. FALSE,
    // with a log line, when no entry has that index (as a peer may name).
    BOOL ChangeEntry(LONG nIndex, const CString& sText, LONG nChapter, BYTE nMask);
    // Lookups on the shown chapter by index counting every entry; an index that names no
    // entry is logged and answers empty.
    // The edited text of an entry of a type other than 0 goes, and its own text shows again.
    void RevertEntry(LONG nIndex);
    BOOL HasEditedText(LONG nIndex) const;
    CString GetEntryText(LONG nIndex) const;
    WORD GetEntryType(LONG nIndex) const;
    // In the shown chapter, the first entry of the strref becomes finished when it is open.
    void MarkEntryDone(DWORD nStrref);
    // Drops the first entry of the strref, chapters 0 to 6.
    void RemoveEntry(DWORD nStrref);
    // The chapter the journal screen shows (0 without the screen).
    static int GetShownChapter();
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
    // text in the colour of its kind and an empty line, then scrolled to the end. The lines'
    // value is the entry's index in the chapter counting every entry (as GetEntryText takes).
    void DisplayChapter(LONG nChapter, CUIControlTextDisplay* pText) const;
    // Writes "<save folder>\<save name>\Chapter%2d.txt" ("Chapter 3.txt"): the chapter's title,
    // ":\n\n", then each entry's date, " : " and its text wrapped at 70 columns, and "\n\n".
    // Lines end in "\n" alone, as on every system the game runs on. FALSE, with a log line,
    // when the save name is no plain folder name or the file cannot be written.
    BOOL ExportChapter(LONG nChapter) const;
    // ExportChapter for every chapter holding an entry; FALSE when one of them fails.
    BOOL ExportAll() const;
    // The text broken at the last blank of each 70 characters (a line break ends a line
    // early); a run of 70 without a blank is cut where it stands. With double-byte text on, a
    // lead byte and its trail byte are never split.
    static CString WrapText(const CString& sText, int nColumns = CGAMEJOURNAL_EXPORT_COLUMNS,
                            BOOL bDoubleByte = FALSE);
    // WrapText's lines into the open file; FALSE when not all were written.
    static BOOL WriteWrapped(CFile& file, const CString& sText);
    // The date line of an entry made at nTime ticks: the talk table's 15980 with the world
    // clock's tokens of that time, or "Day d, hh:mm" where the table has no such text.
    static CString FormatEntryTime(DWORD nTime);
    // The chapter's title from the "chapters" table; empty without a row.
    static CString GetChapterTitle(LONG nChapter);
    // The party slots the local player controls, one bit each.
    static BYTE GetLocalPartyMask();
    // The party slots a player of the session controls (every slot outside a session).
    static BYTE GetPartyMaskOf(DWORD nPlayerId);

private:
    // The entry at nIndex of the chapter counting entries that share a bit with nMask; null
    // when there is none.
    CGameJournalEntry* FindVisible(int nChapter, LONG nIndex, BYTE nMask);
    const CGameJournalEntry* FindShown(LONG nIndex) const;
    // Redraws the journal screen when it is active and shows the chapter.
    static void RedrawScreen(int nChapter);
    int CountNotes() const;

    std::vector<CGameJournalEntry> m_aChapters[CGAMEJOURNAL_CHAPTERS];
};
