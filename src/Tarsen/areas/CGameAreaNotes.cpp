// Notes own their records; the map screen owns the marker controls, which the notes place
// and take away by id. A note's text lives in the talk table's override store under the
// record's strref. Saved notes that fall on one cell fold into the first when the map first
// shows them. In a session the host is the one writer of new strrefs: a client sends its
// change to the host and applies only what the host sends back.
#include "Tarsen/areas/CGameAreaNotes.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidCell.h"

namespace {

const char* const CGAMEAREANOTES_MARKER_CELL = "FLAG1";

// Without a strref or a game object nothing is fetched, and the untouched text of a new CTlkString
// comes back.
CString NoteText(DWORD nStrref)
{
    CTlkString text;
    if (nStrref != CGAMEAREANOTES_NO_STRREF && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_tlkTable.Fetch(nStrref, text);
    return text.m_sText;
}

// Unlike NoteText this needs g_pTarsenSarnic to exist; it is not tested here.
void SetOverride(DWORD nStrref, const CString& sText)
{
    CTlkString text;
    text.m_sText = sText;
    g_pTarsenSarnic->m_tlkTable.AddOverride(nStrref, text);
}

// FALSE without a game object, so code behind a TRUE result may use g_pTarsenSarnic untested.
BOOL InSession()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

BOOL IsHost()
{
    return InSession() && g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// The null test comes first: with no map screen and no active engine, two null pointers would
// compare equal, and the game object would be read before anything is known to exist.
BOOL IsMapScreenActive()
{
    return ScreenOf<CScreenMap>() != nullptr &&
           g_pTarsenSarnic->GetActiveEngine() == ScreenOf<CScreenMap>();
}

// Colours 0 to 7 pick their own sequence and a colour of 9 shows as 7. Only the display is capped;
// the record keeps 9.
WORD MarkerSequence(WORD nColour)
{
    return std::min<WORD>(nColour, CGAMEAREANOTES_LAST_SEQUENCE);
}

} // namespace

// The fields follow the file order and add up to the record size: 2 + 2 + 4 + 2 + 2 + 4 + 36 = 52
// bytes. The saved marker id goes to m_nFileMarkerId, so m_markerId stays at "no marker" and the
// note counts as not yet shown.
void CAreaNoteRecord::Read(CByteReader& reader)
{
    m_x = reader.ReadU16();       // 0x00
    m_y = reader.ReadU16();       // 0x02
    m_strref = reader.ReadU32();  // 0x04
    m_flags = reader.ReadU16();   // 0x08
    m_colour = reader.ReadU16();  // 0x0A
    m_nFileMarkerId = reader.ReadS32(); // 0x0C
    reader.ReadBytes(m_aZero, sizeof(m_aZero));
}

// Must mirror Read field by field. A note on the map writes its live marker id, any other the id
// it was loaded with.
void CAreaNoteRecord::Write(CByteWriter& writer) const
{
    writer.WriteU16(m_x);
    writer.WriteU16(m_y);
    writer.WriteU32(m_strref);
    writer.WriteU16(m_flags);
    writer.WriteU16(m_colour);
    writer.WriteS32(m_markerId != CGAMEAREANOTES_NO_MARKER ? m_markerId : m_nFileMarkerId);
    writer.WriteBytes(m_aZero, sizeof(m_aZero));
}

CGameAreaNotes::~CGameAreaNotes()
{
    RemoveAll();
    // The notes go with their area: a map showing it must not read it again.
    if (CScreenMap* pMap = ScreenOf<CScreenMap>())
        if (CUIControlButtonAreaMap* pControl = pMap->GetMapControl())
            pControl->ForgetArea(this);
}

CScreenMap* CGameAreaNotes::MapScreen()
{
    CScreenMap* pMap = ScreenOf<CScreenMap>();
    return pMap != nullptr && pMap->HasMapControl() ? pMap : nullptr;
}

// pRecord must point to at least CGAMEAREANOTES_RECORD_BYTES readable bytes. List order matters
// later: of saved notes on one cell, the earlier one is kept when the map first shows them.
void CGameAreaNotes::AddRecord(const BYTE* pRecord)
{
    auto pNote = std::make_unique<CAreaNoteRecord>();
    CByteReader reader(pRecord, CGAMEAREANOTES_RECORD_BYTES);
    // A saved marker id named a control of an earlier map: none shows until the map opens.
    pNote->Read(reader);
    m_aRecords.push_back(std::move(pNote));
}

void CGameAreaNotes::Marshal(CByteWriter& writer) const
{
    for (const std::unique_ptr<CAreaNoteRecord>& pNote : m_aRecords)
        pNote->Write(writer);
}

void CGameAreaNotes::RemoveAll()
{
    // The markers go first, because the ids in the records are what the map screen needs to find
    // its controls. The area name stays.
    for (const std::unique_ptr<CAreaNoteRecord>& pNote : m_aRecords)
        TakeOffMap(*pNote);
    m_aRecords.clear();
    m_aGrid.clear();
    m_nColumns = m_nRows = 0;
    m_bInitialized = FALSE;
    m_bRefreshPending = FALSE;
}

// World pixels become map pixels (times 4, over 32), then cells. With cells 20 wide and 6 columns,
// x = 1000 gives map pixel 125 and column 6, which is clamped to 5. The clamp needs at least one
// column and one row, which ShowOnMap makes sure of before it sets m_bInitialized.
POINT CGameAreaNotes::CellOfWorldPoint(LONG x, LONG y) const
{
    SN_ASSERT(m_bInitialized, "m_bInitialized");
    const LONG cx = x * 4 / 32 / m_nCellWidth, cy = y * 4 / 32 / m_nCellHeight;
    return POINT{std::clamp<LONG>(cx, 0, m_nColumns - 1), std::clamp<LONG>(cy, 0, m_nRows - 1)};
}

LONG CGameAreaNotes::PlaceMarker(CAreaNoteRecord& record, const POINT& cell)
{
    CScreenMap* pMap = MapScreen();
    if (pMap == nullptr)
        return CGAMEAREANOTES_NO_MARKER;
    // The marker stands at the top left corner of its cell in map pixels, not at the note's exact
    // point.
    const LONG nId = pMap->AddMarker(POINT{cell.x * m_nCellWidth, cell.y * m_nCellHeight},
                                     MarkerSequence(record.m_colour), m_area);
    // The id is stored in both the grid and the record: the grid leads from a cell to an id, and
    // FindByMarker from the id to the note. The two must change together, here and in TakeOffMap.
    GridAt(cell) = nId;
    record.m_markerId = nId;
    return nId;
}

void CGameAreaNotes::TakeOffMap(CAreaNoteRecord& record)
{
    if (record.m_markerId == CGAMEAREANOTES_NO_MARKER)
        return;
    if (CScreenMap* pMap = ScreenOf<CScreenMap>())
        pMap->RemoveMarker(record.m_markerId);
    // The cell is found by its id, not worked out from the note's point. The record's id is reset
    // only afterwards, since the search reads it.
    std::replace(m_aGrid.begin(), m_aGrid.end(), record.m_markerId, CGAMEAREANOTES_NO_MARKER);
    record.m_markerId = CGAMEAREANOTES_NO_MARKER;
}

CAreaNoteRecord* CGameAreaNotes::FindByMarker(LONG nMarkerId) const
{
    // Notes that are not shown all carry this value, so without the test a free cell would match
    // the first of them.
    if (nMarkerId == CGAMEAREANOTES_NO_MARKER)
        return nullptr;
    for (const std::unique_ptr<CAreaNoteRecord>& pNote : m_aRecords)
        if (pNote->m_markerId == nMarkerId)
            return pNote.get();
    return nullptr;
}

// Compares exact world points, not cells, and the first match in the list wins. It therefore works
// before the grid exists.
CAreaNoteRecord* CGameAreaNotes::FindAt(WORD x, WORD y) const
{
    for (const std::unique_ptr<CAreaNoteRecord>& pNote : m_aRecords)
        if (pNote->m_x == x && pNote->m_y == y)
            return pNote.get();
    return nullptr;
}

BOOL CGameAreaNotes::HoldsStrref(DWORD nStrref) const
{
    // A record without a text holds this value too and must not count as a match.
    if (nStrref == CGAMEAREANOTES_NO_STRREF)
        return FALSE;
    for (const std::unique_ptr<CAreaNoteRecord>& pNote : m_aRecords)
        if (pNote->m_strref == nStrref)
            return TRUE;
    return FALSE;
}

// This frees the record: pointers and references to it are dead afterwards, and later records move
// down one index. A pointer that is not in the list removes nothing.
void CGameAreaNotes::DeleteRecord(const CAreaNoteRecord* pRecord)
{
    m_aRecords.erase(std::remove_if(m_aRecords.begin(), m_aRecords.end(),
                                    [pRecord](const std::unique_ptr<CAreaNoteRecord>& p) { return p.get() == pRecord; }),
                     m_aRecords.end());
}

void CGameAreaNotes::SetRecordText(CAreaNoteRecord& record, const CString& sText, DWORD nStrref)
{
    // A strref the record already has wins over nStrref. Only a record without one takes the given
    // strref, or draws a new one when none is given.
    if (record.m_strref == CGAMEAREANOTES_NO_STRREF)
        record.m_strref = nStrref == CGAMEAREANOTES_NO_STRREF ? g_pTarsenSarnic->m_tlkTable.AddOverrideString(sText)
                                                              : nStrref;
    SetOverride(record.m_strref, sText);
}

CAreaNoteRecord* CGameAreaNotes::NewRecord(WORD x, WORD y, DWORD dwFlagsColour, const CString& sText, DWORD nStrref)
{
    auto pNote = std::make_unique<CAreaNoteRecord>();
    pNote->m_x = x;
    pNote->m_y = y;
    // 0x00030001 splits into flags 1 and colour 3.
    pNote->m_flags = LOWORD(dwFlagsColour);
    pNote->m_colour = HIWORD(dwFlagsColour);
    SetRecordText(*pNote, sText, nStrref);
    m_aRecords.push_back(std::move(pNote));
    // The pointer stays good while the list grows, because the vector moves only the owning
    // pointers, not the records.
    return m_aRecords.back().get();
}

BOOL CGameAreaNotes::ShowOnMap()
{
    CScreenMap* pMap = MapScreen();
    if (pMap == nullptr)
        return FALSE;
    // On later calls the grid stands and only unmarked notes on free cells get a marker. Nothing
    // folds here: a note whose cell is taken stays in the list unmarked.
    if (m_bInitialized) {
        if (m_bRefreshPending)
            for (const std::unique_ptr<CAreaNoteRecord>& pNote : m_aRecords) {
                const POINT cell = CellOfWorldPoint(pNote->m_x, pNote->m_y);
                if (pNote->m_markerId == CGAMEAREANOTES_NO_MARKER && GridAt(cell) == CGAMEAREANOTES_NO_MARKER)
                    PlaceMarker(*pNote, cell);
            }
        m_bRefreshPending = FALSE;
        return TRUE;
    }
    CVidCell marker(CResRef(CGAMEAREANOTES_MARKER_CELL), FALSE);
    SIZE size{0, 0};
    // The checks come before any member is set, so a failure leaves the notes unbuilt and a later
    // call tries again.
    if (!marker.GetFrameSize(0, 0, size, FALSE) || size.cx <= 0 || size.cy <= 0) {
        SnReport(__LINE__, __FILE__, "FLAG1 (1000): the map notes' marker is missing");
        return FALSE;
    }
    const SIZE map = pMap->GetMapSize();
    // A map smaller than one marker would give zero columns or rows, and CellOfWorldPoint could
    // not clamp into such a grid.
    if (map.cx < size.cx || map.cy < size.cy)
        return FALSE;
    m_nCellWidth = size.cx;
    m_nCellHeight = size.cy;
    m_nColumns = map.cx / m_nCellWidth;
    m_nRows = map.cy / m_nCellHeight;
    // A 130 by 90 map with 20 by 20 markers gives 6 columns, 4 rows and 24 cells; the leftover
    // strips belong to the last column and row. Cells lie column by column, so cell (2, 3) is at 2
    // * 4 + 3 = 11.
    m_aGrid.assign((size_t)m_nColumns * (size_t)m_nRows, CGAMEAREANOTES_NO_MARKER);
    // Set before the loop, since CellOfWorldPoint asserts it.
    m_bInitialized = TRUE;
    for (size_t i = 0; i < m_aRecords.size();) {
        CAreaNoteRecord& note = *m_aRecords[i];
        const POINT cell = CellOfWorldPoint(note.m_x, note.m_y);
        CAreaNoteRecord* pKept = FindByMarker(GridAt(cell));
        if (pKept == nullptr) {
            PlaceMarker(note, cell);
            ++i;
            continue;
        }
        // The later note folds into the one shown: its text replaces the kept text, or adds a
        // line to it; an empty one takes the kept note away with it.
        const CString sText = NoteText(note.m_strref);
        if (sText.IsEmpty()) {
            // This also frees the cell. For "Inn", an empty note and "Ford" on one cell, the first
            // two vanish and "Ford" gets the marker. The reference to the later note survives this
            // call, as its record does not move.
            RemoveNoteHere(*pKept);
        } else {
            CString sKept = NoteText(pKept->m_strref);
            // "Inn" followed by "Ford" becomes two lines with the append flag and just "Ford"
            // without it. The flag read is the later note's; the kept note's own flags and colour
            // stay.
            sKept = (note.m_flags & CGAMEAREANOTES_FLAG_APPEND) != 0 ? sKept + "\n" + sText : sText;
            SetRecordText(*pKept, sKept, CGAMEAREANOTES_NO_STRREF);
        }
        DeleteRecord(&note);
        // The list closed up over the deleted records; what stands at i now is unseen.
        i = 0;
        // Notes handled so far are either marked or deleted, so the first unmarked one is next.
        // One or two records may have gone, so i could not simply stay where it was.
        while (i < m_aRecords.size() && m_aRecords[i]->m_markerId != CGAMEAREANOTES_NO_MARKER)
            ++i;
    }
    return TRUE;
}

// First the session decides whether this machine may act, then the note is found: by exact point
// before the grid is built, by cell once it is.
void CGameAreaNotes::SetNote(const CResRef& area, WORD x, WORD y, DWORD dwFlagsColour, const CString& sText,
                             DWORD nStrref)
{
    // a.
    if (InSession()) {
        CTarsenMessage& messages = g_pTarsenSarnic->m_cTarsenMessage;
        if (IsHost()) {
            // The strref is drawn before sending, so the message carries the same number the host
            // uses for a new record.
            if (nStrref == CGAMEAREANOTES_NO_STRREF && !sText.IsEmpty())
                nStrref = g_pTarsenSarnic->m_tlkTable.AddOverrideString(sText);
            messages.SendAreaNote(area, x, y, dwFlagsColour, sText, nStrref, FALSE);
        } else if (!messages.m_bApplyingAreaNote) {
            // The client changes nothing yet; its own list follows when SetNote runs again with
            // m_bApplyingAreaNote set.
            messages.SendAreaNote(area, x, y, dwFlagsColour, sText, nStrref, TRUE);
            return;
        }
    }
    const WORD nFlags = LOWORD(dwFlagsColour), nColour = HIWORD(dwFlagsColour);
    // b.
    if (!m_bInitialized) {
        // An empty text for a point without a record does nothing.
        if (!UpdateRecord(x, y, nFlags, sText, nStrref) && !sText.IsEmpty())
            NewRecord(x, y, dwFlagsColour, sText, nStrref);
        return;
    }
    // c.
    const POINT cell = CellOfWorldPoint(x, y);
    const LONG nMarkerId = GridAt(cell);
    CScreenMap* pMap = MapScreen();
    const BOOL bMapActive = IsMapScreenActive();
    if (nMarkerId == CGAMEAREANOTES_NO_MARKER) {
        // The free cell may still belong to a note waiting for its marker. While the map is not
        // the active screen, that note is changed in place instead of gaining a twin at the same
        // point.
        if (!bMapActive && UpdateRecord(x, y, nFlags, sText, nStrref)) {
            m_bRefreshPending = TRUE;
            return;
        }
        if (sText.IsEmpty())
            return;
        CAreaNoteRecord* pNote = NewRecord(x, y, dwFlagsColour, sText, nStrref);
        // Outside this case the new note waits for the next ShowOnMap to get its marker.
        if (InSession() && bMapActive && pMap != nullptr) {
            const LONG nNewId = PlaceMarker(*pNote, cell);
            if (pMap->m_nHoveredMarkerId == nNewId)
                pMap->RefreshNoteText();
        } else {
            m_bRefreshPending = TRUE;
        }
        return;
    }
    // The cell picks the note, not the exact point, and the record keeps its own m_x and m_y. With
    // cells 20 wide, x = 10 and x = 150 both fall in column 0, while 160 falls in column 1.
    CAreaNoteRecord* pNote = FindByMarker(nMarkerId);
    if (pNote == nullptr)
        return;
    if (sText.IsEmpty()) {
        // The record is freed by this call, so pNote must not be used below it.
        RemoveNoteHere(*pNote);
        return;
    }
    pNote->m_colour = nColour;
    if (pMap != nullptr) {
        if (CUIControlButtonMapNote* pMarker = pMap->FindMarker(nMarkerId))
            pMarker->SetSequence(MarkerSequence(nColour));
        if (pMap->m_nHoveredMarkerId == nMarkerId)
            pMap->RefreshNoteText();
    }
    SetRecordText(*pNote, sText, nStrref);
}

void CGameAreaNotes::SubmitEdit()
{
    // The colour goes into the high word, 3 becoming 0x00030000, and the flags are 0, so the
    // editor's notes do not carry the append flag.
    SetNote(m_area, (WORD)m_ptEdit.x, (WORD)m_ptEdit.y, (DWORD)m_nColour << 16, m_sEditText, CGAMEAREANOTES_NO_STRREF);
}

BOOL CGameAreaNotes::UpdateRecord(WORD x, WORD y, WORD nFlags, const CString& sText, DWORD nStrref)
{
    CAreaNoteRecord* pNote = FindAt(x, y);
    if (pNote == nullptr)
        return FALSE;
    if (sText.IsEmpty()) {
        // The marker id lives in the record, so the marker must go before the record does.
        TakeOffMap(*pNote);
        DeleteRecord(pNote);
        // TRUE for a deletion as well: it tells SetNote that the point was dealt with and needs no
        // new record.
        return TRUE;
    }
    pNote->m_flags = nFlags;
    SetRecordText(*pNote, sText, nStrref);
    return TRUE;
}

void CGameAreaNotes::RemoveNote(LONG nMarkerId)
{
    CAreaNoteRecord* pNote = FindByMarker(nMarkerId);
    if (pNote == nullptr)
        return;
    if (InSession()) {
        CTarsenMessage& messages = g_pTarsenSarnic->m_cTarsenMessage;
        const DWORD dwFlagsColour = ((DWORD)pNote->m_colour << 16) | pNote->m_flags;
        const BOOL bHost = IsHost();
        // An empty text is what SetNote takes as a removal. Colour and flags are packed the way it
        // unpacks them.
        messages.SendAreaNote(m_area, pNote->m_x, pNote->m_y, dwFlagsColour, CString(), pNote->m_strref, !bHost);
        // A client leaves its note standing until the host's message is being applied.
        if (!bHost && !messages.m_bApplyingAreaNote)
            return;
    }
    RemoveNoteHere(*pNote);
}

void CGameAreaNotes::RemoveNoteHere(CAreaNoteRecord& note)
{
    TakeOffMap(note);
    if (note.m_strref != CGAMEAREANOTES_NO_STRREF && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_tlkTable.RemoveOverride(note.m_strref);
    // From here on the note is freed; its marker and strref had to be used above.
    DeleteRecord(&note);
    CScreenMap* pMap = ScreenOf<CScreenMap>();
    // The text is left alone while the note editor is open.
    if (InSession() && IsMapScreenActive() && pMap != nullptr && !pMap->m_bNoteEditorOpen)
        pMap->RefreshNoteText();
}

DWORD CGameAreaNotes::GetNoteStrref(LONG nMarkerId) const
{
    const CAreaNoteRecord* pNote = FindByMarker(nMarkerId);
    return pNote != nullptr ? pNote->m_strref : CGAMEAREANOTES_NO_STRREF;
}

CAreaNoteRecord* CGameAreaNotes::FindNoteAtPoint(LONG x, LONG y)
{
    return m_bInitialized ? FindNoteAtCell(CellOfWorldPoint(x, y)) : nullptr;
}

// A cell outside the grid finds nothing, whereas FindNoteAtPoint clamps first, so a point beyond
// the edge can still find the note of a border cell.
CAreaNoteRecord* CGameAreaNotes::FindNoteAtCell(const POINT& cell)
{
    SN_ASSERT(m_bInitialized, "m_bInitialized");
    if (cell.x < 0 || cell.y < 0 || cell.x >= m_nColumns || cell.y >= m_nRows)
        return nullptr;
    return FindByMarker(GridAt(cell));
}

// Call only while the map screen has its map control. A marker id in a record must name a living
// control, which the second assertion checks.
void CGameAreaNotes::RefreshMarkers()
{
    CScreenMap* pMap = MapScreen();
    SN_ASSERT(pMap != nullptr, "pPanel != NULL");
    for (const std::unique_ptr<CAreaNoteRecord>& pNote : m_aRecords) {
        if (pNote->m_markerId == CGAMEAREANOTES_NO_MARKER)
            continue;
        CUIControlButtonMapNote* pMarker = pMap->FindMarker(pNote->m_markerId);
        SN_ASSERT(pMarker != nullptr, "pControl != NULL");
        pMarker->Invalidate();
    }
}
