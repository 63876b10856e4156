// CGameAreaNotes.h — the player's notes on an area's map: short texts pinned to points,
// saved with the area as 52-byte records, their texts kept in the talk table's override
// store, shown as flag markers in a grid of cells over the map screen's map. In a session
// every change goes through the host, who alone hands out new text strrefs and tells all.
// Update thread.
#pragma once
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class CByteReader;
class CByteWriter;
class CScreenMap;

constexpr DWORD CGAMEAREANOTES_RECORD_BYTES = 52;
constexpr WORD CGAMEAREANOTES_FLAG_APPEND = 0x1; // a note on a taken cell adds a line to it
constexpr WORD CGAMEAREANOTES_LAST_SEQUENCE = 7;  // the marker's sequences; larger colours show as 7
constexpr int CGAMEAREANOTES_TEXT_MAX = 1024;     // characters of a note from a peer
constexpr DWORD CGAMEAREANOTES_NO_STRREF = 0xFFFFFFFF;
constexpr LONG CGAMEAREANOTES_NO_MARKER = -1;
constexpr int CGAMEAREANOTES_MAP_SCALE = 8;       // the map shows the area at one eighth

// One note as the area file holds it.
struct CAreaNoteRecord {
    WORD m_x = 0;              // 0x00 world pixels
    WORD m_y = 0;              // 0x02
    DWORD m_strref = CGAMEAREANOTES_NO_STRREF; // 0x04 an override text
    WORD m_flags = 0;          // 0x08 CGAMEAREANOTES_FLAG_*
    WORD m_colour = 0;         // 0x0A the marker's sequence
    LONG m_markerId = CGAMEAREANOTES_NO_MARKER; // 0x0C valid while the map shows it
    BYTE m_aZero[36] = {};     // 0x10
    // The file's marker field, written back while no marker shows: a loaded and saved area
    // keeps its bytes.
    LONG m_nFileMarkerId = 0;

    void Read(CByteReader& reader);
    void Write(CByteWriter& writer) const;
};

class CGameAreaNotes {
public:
    CGameAreaNotes() = default;
    // Frees the grid, takes every marker off the map and deletes the records.
    ~CGameAreaNotes();
    CGameAreaNotes(const CGameAreaNotes&) = delete;
    CGameAreaNotes& operator=(const CGameAreaNotes&) = delete;

    // The area the notes belong to, named by the area loader.
    void SetAreaName(const CResRef& area) { m_area = area; }
    const CResRef& GetAreaName() const { return m_area; }
    // A 52-byte record from the area file; the loader calls it once per record.
    void AddRecord(const BYTE* pRecord);
    DWORD GetRecordCount() const { return (DWORD)m_aRecords.size(); }
    const CAreaNoteRecord* GetRecord(DWORD nIndex) const
    {
        return nIndex < m_aRecords.size() ? m_aRecords[nIndex].get() : nullptr;
    }
    // Every record, 52 bytes each, in list order (the area writer).
    void Marshal(CByteWriter& writer) const;
    // Drops the records and the grid, as the area unloads.
    void RemoveAll();

    // Builds the grid and places the markers on the map screen's map; saved notes that share
    // a cell fold into one. Later calls place the markers of notes added meanwhile. FALSE,
    // with nothing built, while the map screen has no map or the marker animation "FLAG1"
    // is missing.
    BOOL ShowOnMap();
    BOOL IsInitialized() const { return m_bInitialized; }
    // Adds, changes or (with an empty text) removes the note at the point. The high word of
    // dwFlagsColour is the colour, the low word the flags. In a session a client only asks
    // the host (unless it applies the host's note), and the host gives a new text its strref
    // before it tells everyone.
    void SetNote(const CResRef& area, WORD x, WORD y, DWORD dwFlagsColour, const CString& sText, DWORD nStrref);
    // The map screen's editor sends its note at (m_ptEdit) with a new text strref.
    void SubmitEdit();
    // Changes the record at the point: a text sets its flags and its override text, an empty
    // text deletes it. TRUE when a record was there.
    BOOL UpdateRecord(WORD x, WORD y, WORD nFlags, const CString& sText, DWORD nStrref);
    // Removes the note of the marker (through the host in a session); nothing for none.
    void RemoveNote(LONG nMarkerId);
    // The strref of the note of the marker, -1 when none.
    DWORD GetNoteStrref(LONG nMarkerId) const;
    // The note whose marker holds the cell, or null.
    CAreaNoteRecord* FindNoteAtCell(const POINT& cell);
    // The note whose marker holds the cell of the area point, or null (also before the grid
    // is built).
    CAreaNoteRecord* FindNoteAtPoint(LONG x, LONG y);
    // Whether the strref is the text of one of these notes: a peer may change only those.
    BOOL HoldsStrref(DWORD nStrref) const;
    // Every marker on the map redraws.
    void RefreshMarkers();
    BYTE GetColour() const { return m_nColour; }

    // The editor's scratch note.
    POINT m_ptEdit{0, 0};
    CString m_sEditText;
    BYTE m_nColour = 0;

private:
    // The grid cell of a world point, clamped into the grid.
    POINT CellOfWorldPoint(LONG x, LONG y) const;
    LONG& GridAt(const POINT& cell) { return m_aGrid[(size_t)cell.x * m_nRows + cell.y]; }
    // A marker for the record at the cell; its id, or -1 without a map.
    LONG PlaceMarker(CAreaNoteRecord& record, const POINT& cell);
    CAreaNoteRecord* FindByMarker(LONG nMarkerId) const;
    CAreaNoteRecord* FindAt(WORD x, WORD y) const;
    // Deletes the record from the list (it is owned there).
    void DeleteRecord(const CAreaNoteRecord* pRecord);
    // A new record of a non-empty text, its text stored in the override store.
    CAreaNoteRecord* NewRecord(WORD x, WORD y, DWORD dwFlagsColour, const CString& sText, DWORD nStrref);
    // The record's text becomes sText, in its own strref or a new one.
    void SetRecordText(CAreaNoteRecord& record, const CString& sText, DWORD nStrref);
    // Takes the marker off the map and frees its cell.
    void TakeOffMap(CAreaNoteRecord& record);
    // The note goes on this machine alone: its marker, its override text and its record.
    void RemoveNoteHere(CAreaNoteRecord& note);
    // The map screen while it has a map; null otherwise.
    static CScreenMap* MapScreen();

    std::vector<LONG> m_aGrid; // marker ids by column, then row; -1 free
    LONG m_nColumns = 0;
    LONG m_nRows = 0;
    LONG m_nCellWidth = 0;
    LONG m_nCellHeight = 0;
    CResRef m_area;
    BOOL m_bRefreshPending = FALSE;
    BOOL m_bInitialized = FALSE;
    std::vector<std::unique_ptr<CAreaNoteRecord>> m_aRecords;
};
