// The viewport's tile data, residency and frame. Tile definitions come from the game's data:
// every table index, tile number and count read from them is checked before it is used, a
// missing tile set leaves its layer empty (cells draw blank) and a count of 0 draws the blank
// cell. Lock order: the area's list lock (around the rectangle-changed flag and a shake's
// start), then m_csViewPosition.
#include "Tarsen/areas/COrvanith.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvTileCache.h"
#include "Tarsen/areas/COrvTileSet.h"
#include "Tarsen/areas/CResAreaTile.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/areas/CVisibility.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/res/CResWED.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CKeyTable.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/VidDraw3d.h"

namespace {

constexpr DWORD CORVANITH_NIGHT_START = 96749; // time of day after which the night tiles show
constexpr DWORD CORVANITH_NIGHT_END = 29250;
constexpr BYTE CORVANITH_VARIANT_RAIN = 4;
constexpr WORD CORVANITH_CELL_SECONDARY = 0x2;
constexpr LONG CORVANITH_CAPTION_INSET = 1;
constexpr BYTE CORVANITH_CAPTION_KIND = 6; // a label
constexpr LPCSTR CORVANITH_CAPTION_FONT = "KORVAS";

// A 10-byte tilemap entry.
struct CCell {
    WORD nFirst;
    WORD nCount;
    SHORT nSecondary;
    BYTE nMask;
    BYTE nSpeed;
    WORD dwFlags;
};

// Fields are read by offset from the raw bytes, so the entry needs neither alignment nor a packed
// struct. The cast to SHORT turns a stored 0xFFFF into -1, which the callers test as "no secondary
// tile".
CCell ReadCell(const BYTE* p)
{
    return CCell{CByteReader::U16At(p), CByteReader::U16At(p + 2), (SHORT)CByteReader::U16At(p + 4), p[6], p[7],
                 CByteReader::U16At(p + 8)};
}

// The overlay under a base cell by its mask; 0 for none.
int OverlayOf(BYTE nMask)
{
    // Bit 0 is masked off because it says something else: whether the base tile is left out. So
    // 0x05 gives overlay 2, while a mix of overlay bits such as 0x06 falls to overlay 1.
    BYTE nBits = nMask & 0x1E;
    if (nBits == 0)
        return 0;
    return nBits == 0x04 ? 2 : nBits == 0x08 ? 3 : nBits == 0x10 ? 4 : 1;
}

// Entry n of an overlay's tile index table; -1 past what the file holds.
LONG IndexAt(const CResWED* pWED, int nOverlay, DWORD n)
{
    DWORD nBytes = 0;
    const BYTE* pTable = pWED->GetTileIndexTable((DWORD)nOverlay, &nBytes);
    // The product is taken in 64 bits so that a large n cannot wrap past the test. In a table of
    // 10 bytes entry 4 needs exactly 10 and is read; entry 5 needs 12 and gives -1, which GetTile
    // answers with null.
    if (pTable == nullptr || (uint64_t)n * 2 + 2 > nBytes)
        return -1;
    return CByteReader::U16At(pTable + (size_t)n * 2);
}

BOOL Is3d()
{
    return g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated();
}

// Straight steps (x, y) and diagonal steps (x, y) of a scroll in dt milliseconds.
void ScrollSteps(DWORD dt, LONG nSpeed, LONG& nStepX, LONG& nStepY, LONG& nDiagX, LONG& nDiagY)
{
    // Widened before multiplying, so time, speed and the fixed-point factor do not overflow 32
    // bits together. The results are in fixed-point units: at speed 10, 50 ms give a straight
    // horizontal step of 10 pixels. The vertical step has a factor of its own, and a diagonal uses
    // that step sideways and half the speed vertically.
    const int64_t t = dt;
    nStepX = (LONG)(t * nSpeed * CORVANITH_FIXED / 50);
    nStepY = (LONG)(t * (nSpeed * 30000 / 4) / 50);
    nDiagX = nStepY;
    nDiagY = (LONG)(t * (nSpeed * CORVANITH_FIXED / 2) / 50);
}

LONG Toward(LONG nFrom, LONG nTo, LONG nStep)
{
    // The step is taken whole and is not cut at nTo, so the caller has to deal with a distance
    // shorter than one step before it comes here.
    return nTo > nFrom ? nFrom + nStep : nFrom - nStep;
}

} // namespace

COrvanith::COrvanith()
{
    m_nLastScrollTick = GetTickCount();
    for (COrvTileSet*& pSet : m_apTileSets)
        pSet = nullptr;
}

COrvanith::~COrvanith()
{
    if (m_bAttached)
        DetachWED();
}

DWORD COrvanith::AnimationClock() const
{
    COrvGame* pGame = Game();
    // A clock of 0 puts the animated cells on their first frame, so a stopped time also stops the
    // animations.
    if (pGame == nullptr || pGame->m_bTimeStop)
        return 0;
    return pGame->m_worldTime.m_gameTime;
}

BOOL COrvanith::ClockRuns() const
{
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->m_worldTime.m_active && !pGame->m_bTimeStop;
}

void COrvanith::LockOwner()
{
    // Without an owning area nothing is locked. UnlockOwner makes the same test, so m_pArea must
    // not change between the two calls.
    if (m_pArea != nullptr)
        m_pArea->GetListLock().Lock();
}

void COrvanith::UnlockOwner()
{
    if (m_pArea != nullptr)
        m_pArea->GetListLock().Unlock();
}

// ---- Tile data ----

void COrvanith::LoadTileSet(int nSet, const BYTE* pOverlay, BOOL bWithRain)
{
    // The overlay record starts with its width and height as two words; the tile set's name
    // follows at byte 4. An empty name leaves this layer's pointer null, which the users of
    // m_apTileSets test for.
    CResRef name(pOverlay + 4);
    if (name.IsEmpty())
        return;
    CDimm& dimm = g_pSarnic->cDimm;
    DWORD nLocator = dimm.GetResLocator(name, CRESTILE_TYPE);
    if (nLocator == CKEYTABLE_NO_LOCATION) {
        // The base set is the area's ground; the program goes on with blank cells.
        if (nSet == 0)
            LogPrintf("Tile set %s not found\n", name.FormatResRef().GetString());
        return;
    }
    CResRef rainName = name;
    DWORD nRainLocator = CKEYTABLE_NO_LOCATION;
    if (bWithRain) {
        rainName += "R";
        // An eight-character name has no rain twin: the suffix would fall off.
        if (rainName != name)
            nRainLocator = dimm.GetResLocator(rainName, CRESTILE_TYPE);
    }
    auto* pTileSet = new COrvTileSet;
    pTileSet->SetTileCache(m_pTileCache);
    if (!pTileSet->Load(nLocator, name, nRainLocator, rainName)) {
        delete pTileSet;
        return;
    }
    // The array owns the set until FreeTileSets deletes it. Nothing is freed here, so the entry
    // must be null beforehand; AttachWED sees to that by detaching first.
    m_apTileSets[nSet] = pTileSet;
}

void COrvanith::FreeTileSets()
{
    // Taken by reference so that the array's own pointers become null, and a second call finds
    // nothing to free.
    for (COrvTileSet*& pSet : m_apTileSets) {
        if (pSet != nullptr)
            pSet->Unload();
        delete pSet;
        pSet = nullptr;
    }
}

LONG COrvanith::AttachWED(CResWED* pWED, WORD nAreaType, BYTE nLighting)
{
    SN_ASSERT(pWED != nullptr, "FALSE");
    // The former definition goes before the new one is demanded. If that demand then fails, 0 is
    // returned with nothing attached, not with the old definition still in place.
    if (m_bAttached)
        DetachWED();
    if (pWED->Demand() == nullptr) {
        LogPrintf("Demand for WED file failed.\n");
        return 0;
    }
    m_pWED = pWED;
    m_nAreaType = nAreaType;
    m_bAttached = TRUE;
    // m_dayWED keeps the name SwitchLighting derives the night's name from. A day attachment
    // stores its own name; a night one keeps the name already known, or leaves it empty when there
    // is none, since a night name must not pass for the day's.
    if ((nLighting & CORVANITH_LIGHT_NIGHT) == 0 || m_dayWED.IsEmpty())
        m_dayWED = (nLighting & CORVANITH_LIGHT_NIGHT) ? CResRef() : pWED->GetResRef();
    const BYTE* pOverlay = pWED->GetOverlay(0);
    m_nWidthInTiles = pOverlay != nullptr ? CByteReader::U16At(pOverlay) : 0;
    m_nHeightInTiles = pOverlay != nullptr ? CByteReader::U16At(pOverlay + 2) : 0;
    m_nWidth = m_nWidthInTiles * CORVANITH_TILE;
    m_nHeight = m_nHeightInTiles * CORVANITH_TILE;
    if (pOverlay != nullptr)
        LoadTileSet(0, pOverlay, FALSE);
    // Only the overlays of a weather area look for rain twins; the base set is loaded without one.
    BOOL bWeather = (nAreaType & CGAMEAREA_TYPE_WEATHER) != 0;
    for (int n = 1; n < CORVANITH_TILE_SETS; ++n)
        if (const BYTE* p = pWED->GetOverlay((DWORD)n))
            LoadTileSet(n, p, bWeather);
    return 1;
}

LONG COrvanith::DetachWED()
{
    if (!m_bAttached)
        return 0;
    // The order matters. Cancelling the precache and releasing the range walk the tilemap, the
    // tile sets and the map size to find what was taken, so they must come before the sets are
    // freed, the pointer is cleared and the sizes become 0.
    m_bTilesReady = FALSE;
    CancelPrecache();
    ReleaseTileRange();
    if (m_pWED != nullptr) {
        // Release answers the Demand of AttachWED, and CancelRequest the request made for the
        // definition beforehand, as SwitchLighting does before it attaches. m_dayWED is left as it
        // is, so a night definition attached next still knows its day.
        m_pWED->Release();
        m_pWED->CancelRequest();
    }
    FreeTileSets();
    m_pWED = nullptr;
    m_bAttached = FALSE;
    m_nWidthInTiles = m_nHeightInTiles = m_nWidth = m_nHeight = 0;
    return 1;
}

LONG COrvanith::SetTileCache(COrvTileCache* pCache)
{
    if (pCache == nullptr)
        return 0;
    // Kept for the sets LoadTileSet makes later; those already loaded are told one by one below.
    m_pTileCache = pCache;
    for (COrvTileSet* pSet : m_apTileSets)
        if (pSet != nullptr)
            pSet->SetTileCache(pCache);
    return 1;
}

void COrvanith::SwapCachedTile(LONG nOldTile, LONG nNewTile)
{
    COrvTileSet* pSet = m_apTileSets[0];
    if (pSet == nullptr || pSet->GetTile(nOldTile) == nullptr)
        return;
    CResAreaTile* pOld = pSet->GetTile(nOldTile);
    if (pSet->GetTileCache() == nullptr || pOld->m_nCacheSlot == CRESAREATILE_NO_SLOT)
        return;
    // Released before the new tile acquires, so that in a full cache the slot can become free for
    // it.
    pSet->ReleaseSlot(nOldTile);
    // Above 0 means that the new tile exists and holds a slot: a bad index gives -1 and a full
    // cache 0. That is also why GetTile's result can be used here without a null test.
    if (pSet->AcquireSlot(nNewTile) > 0)
        memcpy(pSet->GetTile(nNewTile)->m_aVisCode, pOld->m_aVisCode, 4);
}

// ---- Residency ----

template <class F> void COrvanith::ForCellTiles(LONG nColumn, LONG nRow, F fnTile)
{
    // Calls fnTile(set, tile, overlay) for the tiles a cell can show. The tile may be -1 or past
    // the set's end and the set may be missing, so fnTile must bear both. Slots are acquired and
    // released through this same walk: if a cell's entry changes in between, other tiles are
    // released than were acquired.
    if (m_pWED == nullptr)
        return;
    const BYTE* pEntry = m_pWED->GetTilemapEntry(0, nColumn, nRow);
    if (pEntry == nullptr)
        return;
    CCell cell = ReadCell(pEntry);
    if ((cell.nMask & 1) == 0) {
        // The same choice as in DrawCell: a flagged secondary tile stands in for the whole
        // animation.
        if ((cell.dwFlags & CORVANITH_CELL_SECONDARY) && cell.nSecondary != -1) {
            fnTile(0, (LONG)cell.nSecondary, FALSE);
        } else {
            // Every frame of the animation is reported, since the clock may bring up any of them
            // while the cell stays in view.
            for (DWORD i = 0; i < cell.nCount; ++i)
                fnTile(0, IndexAt(m_pWED, 0, (DWORD)cell.nFirst + i), FALSE);
        }
    }
    int nOverlay = OverlayOf(cell.nMask);
    const BYTE* pOverlay = nOverlay != 0 ? m_pWED->GetOverlay((DWORD)nOverlay) : nullptr;
    if (pOverlay == nullptr)
        return;
    // The tiles of the overlay's whole map are reported, whichever base cell asks. The first
    // factor is made a DWORD because two words multiplied as int can overflow; 65535 x 65535 still
    // fits in 32 unsigned bits.
    DWORD nCells = (DWORD)CByteReader::U16At(pOverlay) * CByteReader::U16At(pOverlay + 2);
    for (DWORD c = 0; c < nCells; ++c) {
        const BYTE* pOverlayEntry = m_pWED->GetTilemapEntryByIndex((DWORD)nOverlay, c);
        if (pOverlayEntry == nullptr)
            break;
        CCell overlayCell = ReadCell(pOverlayEntry);
        for (DWORD i = 0; i < overlayCell.nCount; ++i)
            fnTile(nOverlay, IndexAt(m_pWED, nOverlay, (DWORD)overlayCell.nFirst + i), TRUE);
    }
}

void COrvanith::SetRange(RECT& r, LONG x0, LONG y0, LONG x1, LONG y1)
{
    r = RECT{x0, y0, x1, y1};
}

// Moves the held slots to the cells x0 to x1 and y0 to y1, ends included, after cutting them to
// the map. Cells in both the old and the new range are not touched, so each keeps the one
// acquisition it has. From columns 0-9 to 2-11, columns 0 and 1 are released and 10 and 11
// acquired.
void COrvanith::CacheTileRange(LONG x0, LONG y0, LONG x1, LONG y1)
{
    x0 = std::max<LONG>(x0, 0);
    y0 = std::max<LONG>(y0, 0);
    x1 = std::min<LONG>(x1, m_nWidthInTiles - 1);
    y1 = std::min<LONG>(y1, m_nHeightInTiles - 1);
    const RECT rOld = m_rCachedRange;
    auto inside = [](const RECT& r, LONG x, LONG y) {
        return r.left >= 0 && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    };
    auto release = [this](int nSet, LONG nTile, BOOL) {
        if (m_apTileSets[nSet] != nullptr)
            m_apTileSets[nSet]->ReleaseSlot(nTile);
    };
    auto acquire = [this](int nSet, LONG nTile, BOOL) {
        if (m_apTileSets[nSet] != nullptr)
            m_apTileSets[nSet]->AcquireSlot(nTile);
    };
    const RECT rNew{x0, y0, x1, y1};
    // Releasing comes first, so that the slots of the cells left behind can serve the new ones. An
    // empty new range counts as containing nothing, and then the whole old range is released.
    if (rOld.left >= 0)
        for (LONG y = rOld.top; y <= rOld.bottom; ++y)
            for (LONG x = rOld.left; x <= rOld.right; ++x)
                if (!(x1 >= x0 && y1 >= y0 && inside(rNew, x, y)))
                    ForCellTiles(x, y, release);
    // A view wholly off the map ends here: left of it, for instance, x0 is cut to 0 while x1 stays
    // negative.
    if (x1 < x0 || y1 < y0) {
        SetRange(m_rCachedRange, -1, -1, -1, -1);
        return;
    }
    for (LONG y = y0; y <= y1; ++y)
        for (LONG x = x0; x <= x1; ++x)
            if (!inside(rOld, x, y))
                ForCellTiles(x, y, acquire);
    m_rCachedRange = rNew;
}

void COrvanith::ReleaseTileRange()
{
    // The tiles are looked up again in the current tilemap, so this must run while the definition
    // and sets they were acquired from are attached. Afterwards left is -1, and a second call does
    // nothing.
    const RECT r = m_rCachedRange;
    if (r.left >= 0)
        for (LONG y = r.top; y <= r.bottom; ++y)
            for (LONG x = r.left; x <= r.right; ++x)
                ForCellTiles(x, y, [this](int nSet, LONG nTile, BOOL) {
                    if (m_apTileSets[nSet] != nullptr)
                        m_apTileSets[nSet]->ReleaseSlot(nTile);
                });
    SetRange(m_rCachedRange, -1, -1, -1, -1);
}

BYTE COrvanith::VariantMask() const
{
    // Bits 1 and 2 pick the base tile's main and alternate resource, bit 4 the overlays' rain
    // twins. An ordinary weather area in rain gives 1 | 4 = 5; only an extended-night area takes
    // its base bits from the requested variant.
    BYTE nMask = (m_nAreaType & CGAMEAREA_TYPE_EXTENDED_NIGHT) ? m_nRequestedVariant : 1;
    if (m_nRainTiles != 0 && (m_nAreaType & CGAMEAREA_TYPE_WEATHER))
        nMask |= CORVANITH_VARIANT_RAIN;
    return nMask;
}

namespace {

// The resources a variant mask names for one tile: base tiles by bits 1 and 2, overlay
// tiles their rain twins with bit 4.
template <class F> void ForVariantResources(CResAreaTile* pTile, BOOL bOverlay, BYTE nMask, F fnRes)
{
    if (pTile == nullptr)
        return;
    if (bOverlay) {
        // An overlay tile yields exactly one resource: its rain twin if bit 4 is set and there is
        // one, else the tile itself. Bits 1 and 2 do not matter here, just as bit 4 does not for a
        // base tile.
        CResTile* pRes = (nMask & CORVANITH_VARIANT_RAIN) && pTile->GetAlternate() ? pTile->GetAlternate() : pTile;
        fnRes(pRes);
        return;
    }
    if (nMask & 1)
        fnRes(pTile);
    if ((nMask & 2) && pTile->GetAlternate() != nullptr)
        fnRes(pTile->GetAlternate());
}

} // namespace

void COrvanith::RequestCellTiles(LONG nColumn, LONG nRow, BYTE nVariantMask, int nPriority)
{
    auto request = [&](int nSet, LONG nTile, BOOL bOverlay) {
        if (m_apTileSets[nSet] == nullptr)
            return;
        ForVariantResources(m_apTileSets[nSet]->GetTile(nTile), bOverlay, nVariantMask, [&](CResTile* pRes) {
            pRes->Request();
            pRes->SetPriority(nPriority);
        });
    };
    ForCellTiles(nColumn, nRow, request);
    // The secondary tile is requested even while its flag is off, so its data is on the way if the
    // cell switches to it. With the flag on, ForCellTiles may have reported it already and it is
    // requested twice; CancelCellTiles takes the same two steps, so the counts match.
    const BYTE* pEntry = m_pWED != nullptr ? m_pWED->GetTilemapEntry(0, nColumn, nRow) : nullptr;
    if (pEntry != nullptr && ReadCell(pEntry).nSecondary != -1)
        request(0, ReadCell(pEntry).nSecondary, FALSE);
}

void COrvanith::CancelCellTiles(LONG nColumn, LONG nRow, BYTE nVariantMask)
{
    // Mirrors RequestCellTiles step by step. It has to be given the mask of the request, or it
    // would cancel other resources than were asked for.
    auto cancel = [&](int nSet, LONG nTile, BOOL bOverlay) {
        if (m_apTileSets[nSet] == nullptr)
            return;
        ForVariantResources(m_apTileSets[nSet]->GetTile(nTile), bOverlay, nVariantMask,
                            [](CResTile* pRes) { pRes->CancelRequest(); });
    };
    ForCellTiles(nColumn, nRow, cancel);
    const BYTE* pEntry = m_pWED != nullptr ? m_pWED->GetTilemapEntry(0, nColumn, nRow) : nullptr;
    if (pEntry != nullptr && ReadCell(pEntry).nSecondary != -1)
        cancel(0, ReadCell(pEntry).nSecondary, FALSE);
}

namespace {

// Calls fnCell(col, row, priority) for every cell of a precache: a region with its three-cell
// frame (direction 0), or the inside of the drawn range with a fringe on the scroll side.
template <class F>
void WalkPrecache(const RECT& r, BYTE nDirection, LONG W, LONG H, F fnCell)
{
    // The cells visited follow from the arguments alone. CancelPrecache relies on this: it repeats
    // the walk with the saved region and direction and so meets the cells that were requested.
    // Cells inside get priority 2, the frame or fringe 1.
    const LONG x0 = r.left, y0 = r.top, x1 = r.right, y1 = r.bottom;
    auto onMap = [&](LONG c, LONG w) { return c >= 0 && c < w; };
    if (nDirection == 0) {
        for (LONG row = std::max<LONG>(y0 + 3, 0); row < std::min<LONG>(H - 1, y1 - 3); ++row)
            for (LONG col = std::max<LONG>(x0 + 3, 0); col < std::min<LONG>(W - 1, x1 - 3); ++col)
                fnCell(col, row, 2);
        // The frame is tested against the map cell by cell, because a region may begin off it:
        // with the view at column 0, Render's region starts at -3.
        for (LONG col = x0; col < x1; ++col) {
            for (LONG row = y0; row <= y0 + 2; ++row)
                if (onMap(col, W) && onMap(row, H))
                    fnCell(col, row, 1);
            for (LONG row = y1 - 2; row <= y1; ++row)
                if (onMap(col, W) && onMap(row, H))
                    fnCell(col, row, 1);
        }
        // Starts below the three top rows, which are done, so that the corners are not requested
        // twice.
        for (LONG row = y0 + 3; row < y1 - 3; ++row) {
            for (LONG col = x0; col <= x0 + 2; ++col)
                if (onMap(col, W) && onMap(row, H))
                    fnCell(col, row, 1);
            for (LONG col = x1 - 2; col <= x1; ++col)
                if (onMap(col, W) && onMap(row, H))
                    fnCell(col, row, 1);
        }
        return;
    }
    for (LONG row = y0 + 1; row < std::min<LONG>(H - 1, y1 - 1); ++row)
        for (LONG col = x0 + 1; col < std::min<LONG>(W - 1, x1 - 1); ++col)
            if (col >= 0 && row >= 0)
                fnCell(col, row, 2);
    auto row = [&](LONG nRow, LONG nFrom, LONG nTo) { // nTo exclusive
        for (LONG col = nFrom; col < nTo; ++col)
            if (onMap(col, W - 1) && onMap(nRow, H - 1))
                fnCell(col, nRow, 1);
    };
    auto column = [&](LONG nColumn) {
        for (LONG r2 = y0; r2 < y1; ++r2)
            if (onMap(nColumn, W - 1) && onMap(r2, H - 1))
                fnCell(nColumn, r2, 1);
    };
    // Directions run clockwise from 1 (up) to 8 (up and left). Even ones add a row and a column,
    // and the row takes the corner. For columns 4 to 10, rows 2 to 8 and direction 2 on a large
    // map, that is row 1 from column 4 to 10, then column 10 from row 2 to 7.
    switch (nDirection) {
    case 1: row(y0 - 1, x0, x1); break;
    case 5: row(y1, x0, x1); break;
    case 3: column(x1); break;
    case 7: column(x0 - 1); break;
    case 2: row(y0 - 1, x0, x1 + 1); column(x1); break;
    case 4: row(y1, x0, x1 + 1); column(x1); break;
    case 6: row(y1, x0 - 1, x1); column(x0 - 1); break;
    case 8: row(y0 - 1, x0 - 1, x1); column(x0 - 1); break;
    default: SN_ASSERT(FALSE, "FALSE");
    }
}

} // namespace

void COrvanith::CancelPrecache()
{
    // No region is marked by -1 in the fields together; left alone would not do, as a real region
    // may start at a negative column.
    if (m_rPrecacheRegion.left == -1 && m_rPrecacheRegion.top == -1 && m_rPrecacheRegion.right == -1)
        return;
    // Uses the variant mask saved with the request, not the present one: rain or the lighting may
    // have changed since.
    WalkPrecache(m_rPrecacheRegion, m_nPrecacheDirection, m_nWidthInTiles, m_nHeightInTiles,
                 [this](LONG col, LONG row, int) { CancelCellTiles(col, row, m_nPrecacheVariant); });
    SetRange(m_rPrecacheRegion, -1, -1, -1, -1);
}

void COrvanith::PrecacheRegion(LONG x0, LONG y0, LONG x1, LONG y1)
{
    // Must come first, because it still needs the region, direction and variant that the next
    // lines overwrite.
    CancelPrecache();
    m_nPrecacheVariant = VariantMask();
    m_nPrecacheDirection = 0;
    SetRange(m_rPrecacheRegion, x0, y0, x1, y1);
    WalkPrecache(m_rPrecacheRegion, 0, m_nWidthInTiles, m_nHeightInTiles,
                 [this](LONG col, LONG row, int nPriority) { RequestCellTiles(col, row, m_nPrecacheVariant, nPriority); });
}

void COrvanith::PrecacheDirectional(LONG x0, LONG y0, LONG x1, LONG y1, BYTE nDirection)
{
    SN_ASSERT(nDirection >= 1 && nDirection <= 8, "FALSE");
    CancelPrecache();
    m_nPrecacheVariant = VariantMask();
    m_nPrecacheDirection = nDirection;
    SetRange(m_rPrecacheRegion, x0, y0, x1, y1);
    WalkPrecache(m_rPrecacheRegion, nDirection, m_nWidthInTiles, m_nHeightInTiles,
                 [this](LONG col, LONG row, int nPriority) { RequestCellTiles(col, row, m_nPrecacheVariant, nPriority); });
}

void COrvanith::PrecacheTiles()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    // A joined player of an open network session, one who is not its host, skips the bulk load.
    if (network.GetSessionOpen() && !network.GetSessionHosting() && network.m_nServiceProvider > 0)
        return;
    BYTE nVariant = 1;
    DWORD nTimeOfDay = pGame->m_worldTime.m_gameTime % CTimerWorld::TIMESCALE_DAY_SIZE;
    if ((m_nAreaType & CGAMEAREA_TYPE_EXTENDED_NIGHT) &&
        (nTimeOfDay < CORVANITH_NIGHT_END || nTimeOfDay > CORVANITH_NIGHT_START))
        nVariant = 2;
    if (m_nRainTiles != 0 && (m_nAreaType & CGAMEAREA_TYPE_WEATHER))
        nVariant |= CORVANITH_VARIANT_RAIN;
    LONG nPercent = std::clamp<LONG>(pGame->m_cOptions.m_nTilesPrecachePercent, 0, 100);
    // The percentage is rounded to tenths, and that many of each ten tiles are loaded: 34 gives 3,
    // so tiles 0, 1, 2, 10, 11, 12 and so on; 4 gives none, 100 all.
    LONG nShare = (nPercent + 5) / 10;
    for (COrvTileSet* pSet : m_apTileSets) {
        if (pSet == nullptr)
            continue;
        for (LONG j = 0; j < pSet->GetTileCount(); ++j) {
            if (j % 10 >= nShare)
                continue;
            CResAreaTile* pTile = pSet->GetTile(j);
            CResTile* pRes = (nVariant & (2 | CORVANITH_VARIANT_RAIN)) && pTile->GetAlternate() != nullptr
                                 ? pTile->GetAlternate()
                                 : pTile;
            // Demanded only to get the data loaded, then released at once so that this pass keeps
            // no hold on it. A failed demand took nothing and is not released.
            if (pRes->Demand() != nullptr)
                pRes->Release();
        }
    }
}

// ---- Viewport rectangle and view ----

LONG COrvanith::SetViewportRect(const RECT& rRect)
{
    if (!m_bAttached)
        return 0;
    m_rViewport = rRect;
    LockOwner();
    m_bRectChanged = 1;
    UnlockOwner();
    const LONG nWidth = rRect.right - rRect.left, nHeight = rRect.bottom - rRect.top;
    m_nColumns = nWidth / CORVANITH_TILE + 1;
    m_nRows = nHeight / CORVANITH_TILE + 1;
    // The view goes back to the map's top-left corner; MoveViewportRect is the call that keeps the
    // position. The column and row counts above are a first estimate, worked out exactly from the
    // scroll offset by ComputeVisibleRange.
    m_nFirstWidth = m_nFirstHeight = 0;
    {
        CCriticalSectionGuard guard(m_csViewPosition);
        m_nViewX = m_nViewY = m_nFixedViewX = m_nFixedViewY = 0;
    }
    m_nFirstColumn = m_nFirstRow = 0;
    m_nRenderX = m_nRenderY = 0;
    CancelPrecache();
    ReleaseTileRange();
    // With more tile surfaces than the basic number the whole map is requested, otherwise the view
    // and a border around it.
    if (m_pMode != nullptr && m_pMode->GetNumTileSurfaces() > (DWORD)CVidMode::NUMTILESURFACES)
        PrecacheRegion(0, 0, m_nWidthInTiles, m_nHeightInTiles);
    else
        PrecacheRegion(-CORVANITH_PRECACHE_BORDER, -CORVANITH_PRECACHE_BORDER,
                       m_nColumns + CORVANITH_PRECACHE_BORDER - 1, m_nRows + CORVANITH_PRECACHE_BORDER - 1);
    // View and render position are now both 0, so Render would take the view for unmoved and hold
    // no tiles. This flag makes it take its range all the same.
    m_bRefresh = TRUE;
    m_bTilesReady = TRUE;
    return 1;
}

void COrvanith::SetRenderContext(const RECT& rRect)
{
    // With the render position equal to the rectangle's corner, WorldToScreen gives back its
    // input: left + x - left. View position, tiles and precache are not touched.
    m_rViewport = rRect;
    m_nRenderX = rRect.left;
    m_nRenderY = rRect.top;
}

LONG COrvanith::MoveViewportRect(const RECT& rRect)
{
    SN_ASSERT(m_bAttached, "FALSE");
    // The view moves by as much as the window, so the world stays where it was on the screen. With
    // left going from 0 to 100, world x 300 was at 300 and is now at 100 + 300 - 100 = 300, unless
    // the edge of the area clamps the view.
    const LONG dx = rRect.left - m_rViewport.left, dy = rRect.top - m_rViewport.top;
    m_rViewport = rRect;
    {
        CCriticalSectionGuard guard(m_csViewPosition);
        // A scroll under way keeps its course by moving its target too. SetViewPosition below
        // enters the same critical section again, so this must remain a lock its owning thread can
        // take twice.
        if (m_ptScrollTarget.x != -1 && (m_ptScrollTarget.x != m_nRenderX || m_ptScrollTarget.y != m_nRenderY)) {
            m_ptScrollTarget.x += dx;
            m_ptScrollTarget.y += dy;
        }
        SetViewPosition(m_nRenderX + dx, m_nRenderY + dy, TRUE);
    }
    LockOwner();
    m_bRectChanged = 1;
    UnlockOwner();
    return 1;
}

void COrvanith::GetViewPosition(LONG& x, LONG& y) const
{
    x = m_nViewX;
    y = m_nViewY;
}

RECT COrvanith::GetViewArea() const
{
    LONG x = 0, y = 0;
    GetViewPosition(x, y);
    return RECT{x, y, x + (m_rViewport.right - m_rViewport.left), y + (m_rViewport.bottom - m_rViewport.top)};
}

POINT COrvanith::ClampViewPosition(LONG x, LONG y, BOOL* pbClampedX, BOOL* pbClampedY) const
{
    const LONG nMaxX = m_nWidth - (m_rViewport.right - m_rViewport.left);
    const LONG nMaxY = m_nHeight - (m_rViewport.bottom - m_rViewport.top);
    // Judged on the values passed in, before they are corrected below. In an area smaller than the
    // viewport the maximum is negative, so that axis always counts as clamped.
    const BOOL bClampX = x < 0 || x > nMaxX, bClampY = y < 0 || y > nMaxY;
    if (x < 0)
        x = 0;
    // A narrower area than the viewport is centred; a lower one shows at the top.
    if (x > nMaxX)
        x = nMaxX < 0 ? nMaxX >> 1 : nMaxX;
    if (y < 0)
        y = 0;
    if (y > nMaxY)
        y = nMaxY < 0 ? 0 : nMaxY;
    if (pbClampedX != nullptr)
        *pbClampedX = bClampX;
    if (pbClampedY != nullptr)
        *pbClampedY = bClampY;
    return POINT{x, y};
}

LONG COrvanith::SetViewPosition(LONG x, LONG y, BOOL bSnap)
{
    CCriticalSectionGuard guard(m_csViewPosition);
    BOOL bClampedX = FALSE, bClampedY = FALSE;
    const POINT pt = ClampViewPosition(x, y, &bClampedX, &bClampedY);
    // A clamped axis stops its fixed-point scroll at the edge.
    if (bClampedX)
        m_nFixedViewX = pt.x * CORVANITH_FIXED;
    if (bClampedY)
        m_nFixedViewY = pt.y * CORVANITH_FIXED;
    m_nViewX = pt.x;
    m_nViewY = pt.y;
    // A jump drops the fraction of a pixel. The scroll steps pass FALSE to keep it, since slow
    // steps of less than a pixel would otherwise never add up to movement.
    if (bSnap) {
        m_nFixedViewX = pt.x * CORVANITH_FIXED;
        m_nFixedViewY = pt.y * CORVANITH_FIXED;
    }
    m_bViewMoved = TRUE;
    return 1;
}

void COrvanith::SetScrollTarget(LONG x, LONG y, WORD nSpeed)
{
    // The update thread sets the target the render's scroll steps towards and clears.
    CCriticalSectionGuard guard(m_csViewPosition);
    // Speed 0 is a jump, done at once. Any earlier target is dropped, or the next Render would
    // scroll back towards it.
    if (nSpeed == 0) {
        SetViewPosition(x, y, TRUE);
        m_ptScrollTarget = POINT{-1, -1};
        return;
    }
    m_ptScrollTarget = POINT{x, y};
    m_nScrollSpeed = nSpeed;
}

POINT COrvanith::ScreenToWorld(const POINT& pt) const
{
    if (pt.x < m_rViewport.left || pt.x > m_rViewport.right || pt.y < m_rViewport.top || pt.y > m_rViewport.bottom)
        return POINT{-1, -1};
    // This reads the view position, WorldToScreen the position last rendered. The two differ
    // between a scroll and the next Render, so a point converted there and back in that time
    // shifts by the scroll.
    return POINT{pt.x - m_rViewport.left + m_nViewX, pt.y - m_rViewport.top + m_nViewY};
}

POINT COrvanith::WorldToScreen(LONG x, LONG y) const
{
    return POINT{m_rViewport.left + x - m_nRenderX, m_rViewport.top + y - m_nRenderY};
}

namespace {

// Milliseconds since the last step, 500 when the counter went back or more passed.
DWORD ScrollElapsed(DWORD& nLastTick)
{
    DWORD nNow = GetTickCount();
    DWORD dt = nNow >= nLastTick && nNow - nLastTick <= CORVANITH_MAX_SCROLL_STEP ? nNow - nLastTick
                                                                                  : CORVANITH_MAX_SCROLL_STEP;
    nLastTick = nNow;
    return dt;
}

} // namespace

void COrvanith::ScrollToTarget(LONG tx, LONG ty, WORD nSpeed)
{
    DWORD dt = ScrollElapsed(m_nLastScrollTick);
    if (nSpeed == 0) {
        SetViewPosition(tx, ty, TRUE);
        m_ptScrollTarget = POINT{-1, -1};
        return;
    }
    LONG nStepX, nStepY, nDiagX, nDiagY;
    ScrollSteps(dt, nSpeed, nStepX, nStepY, nDiagX, nDiagY);
    const LONG nTargetX = tx * CORVANITH_FIXED, nTargetY = ty * CORVANITH_FIXED;
    const LONG dx = nTargetX - m_nFixedViewX, dy = nTargetY - m_nFixedViewY;
    // Within one step on both axes the view lands exactly on the target, so it neither overshoots
    // nor swings around it, and the target is cleared.
    if (std::labs(dx) <= nStepX && std::labs(dy) <= nStepY) {
        m_nFixedViewX = nTargetX;
        m_nFixedViewY = nTargetY;
        SetViewPosition(tx, ty, FALSE);
        m_ptScrollTarget = POINT{-1, -1};
        return;
    }
    // Only the horizontal axis has arrived: it is set to the target, and the rest of the way is a
    // straight vertical scroll at the full straight step.
    if (std::labs(dx) <= nStepX) {
        m_nFixedViewX = nTargetX;
        m_nFixedViewY = Toward(m_nFixedViewY, nTargetY, nStepY);
    } else if (-nStepY <= dy && dy <= 6) {
        m_nFixedViewX = Toward(m_nFixedViewX, nTargetX, nStepX);
        m_nFixedViewY = nTargetY;
    } else if (dx != 0 && dy != 0) {
        m_nFixedViewX = Toward(m_nFixedViewX, nTargetX, nDiagX);
        m_nFixedViewY = Toward(m_nFixedViewY, nTargetY, nDiagY);
    } else {
        return;
    }
    SetViewPosition(m_nFixedViewX / CORVANITH_FIXED, m_nFixedViewY / CORVANITH_FIXED, FALSE);
}

void COrvanith::ScrollByDirection(BYTE nDirection)
{
    COrvGame* pGame = Game();
    LONG nSpeed = pGame != nullptr ? pGame->m_cOptions.m_nKeyboardScrollSpeed : 0;
    // Read once, so the test and the sum use the same number even if Update counts it down
    // meanwhile. The speed rises as it falls: half of the ramp steps left gives half speed, 0 the
    // full speed.
    const LONG nRamp = m_nScrollRamp;
    if (nRamp != 0)
        nSpeed = nSpeed * (CORVANITH_RAMP_STEPS - nRamp) / CORVANITH_RAMP_STEPS;
    // Measured even when no direction is held, so that the time the view stood still is not made
    // up in one leap at the next key press.
    DWORD dt = ScrollElapsed(m_nLastScrollTick);
    if (nDirection == 0 || nDirection == 9)
        return;
    // Scrolling by hand gives up a target still being approached.
    m_ptScrollTarget = POINT{-1, -1};
    LONG nStepX, nStepY, nDiagX, nDiagY;
    ScrollSteps(dt, nSpeed, nStepX, nStepY, nDiagX, nDiagY);
    switch (nDirection) {
    case 1: m_nFixedViewY -= nStepY; break;
    case 2: m_nFixedViewX += nDiagX; m_nFixedViewY -= nDiagY; break;
    case 3: m_nFixedViewX += nStepX; break;
    case 4: m_nFixedViewX += nDiagX; m_nFixedViewY += nDiagY; break;
    case 5: m_nFixedViewY += nStepY; break;
    case 6: m_nFixedViewX -= nDiagX; m_nFixedViewY += nDiagY; break;
    case 7: m_nFixedViewX -= nStepX; break;
    case 8: m_nFixedViewX -= nDiagX; m_nFixedViewY -= nDiagY; break;
    default: SN_ASSERT(FALSE, "FALSE");
    }
    SetViewPosition(m_nFixedViewX / CORVANITH_FIXED, m_nFixedViewY / CORVANITH_FIXED, FALSE);
}

void COrvanith::StartScreenShake(BOOL bActive, WORD nDuration, LONG x, LONG y)
{
    LockOwner();
    m_bShaking = bActive;
    // The amplitude is held in 1/1024 pixel so that it can shrink by fractions; Render shifts it
    // back by 10. A shake of x = 8 over 16 steps starts at 8192 and loses 512, half a pixel, at
    // each decay.
    m_nShakeX = x * 1024;
    m_nShakeY = y * 1024;
    // A shake of no duration decays at once.
    const LONG nSteps = nDuration != 0 ? nDuration : 1;
    m_nShakeDecayX = x != 0 ? (WORD)(std::labs(x * 1024) / nSteps) : 0;
    m_nShakeDecayY = y != 0 ? (WORD)(std::labs(y * 1024) / nSteps) : 0;
    UnlockOwner();
}

// ---- Lighting ----

void COrvanith::SetDayLight()
{
    // Cleared before the area type is looked at, because the movie belongs to areas without a day
    // and night of their own, which leave at the next test.
    m_bMoviePlayed = 0;
    if ((m_nAreaType & CGAMEAREA_TYPE_DAYNIGHT) == 0 || (m_nAreaType & CGAMEAREA_TYPE_EXTENDED_NIGHT))
        return;
    m_nLightLevel = 255;
    m_rgbDayNight = 0xFFFFFF;
    m_rgbRainBase = CORVANITH_RAIN_COLOR;
    // Only asks for the change. Render sees that requested and current lighting differ and calls
    // SwitchLighting, so the definition is not swapped outside a frame.
    m_nRequestedLighting = (BYTE)((m_nRequestedLighting | CORVANITH_LIGHT_DAY) & ~CORVANITH_LIGHT_NIGHT);
    m_nRequestedVariant = (BYTE)((m_nRequestedVariant | CORVANITH_LIGHT_DAY) & ~CORVANITH_LIGHT_NIGHT);
}

void COrvanith::SetNightLight()
{
    m_bMoviePlayed = 0;
    if ((m_nAreaType & CGAMEAREA_TYPE_DAYNIGHT) == 0)
        return;
    m_nLightLevel = 0;
    // A COLORREF holds blue in its high byte, so this is red 100, green 100, blue 200: the value
    // SetDawnLight starts from and SetDuskLight ends at for p = 0. The rain colour below matches
    // RainBase(0, 0) in the same way.
    m_rgbDayNight = 0xC86464;
    m_rgbRainBase = 0x5A4646;
    m_nRequestedLighting = (BYTE)((m_nRequestedLighting | CORVANITH_LIGHT_NIGHT) & ~CORVANITH_LIGHT_DAY);
    m_nRequestedVariant = (BYTE)((m_nRequestedVariant | CORVANITH_LIGHT_NIGHT) & ~CORVANITH_LIGHT_DAY);
}

namespace {

COLORREF RainBase(BYTE p, DWORD t)
{
    // Each half of p runs t from 0 to 254, and the halves meet without a jump: p = 127 gives (89,
    // 89, 99), p = 128 gives (90, 90, 100).
    return p >= 128 ? RGB(90 + 20 * t / 256, 90 + 20 * t / 256, 100 + 10 * t / 256)
                    : RGB(70 + 20 * t / 256, 70 + 20 * t / 256, 90 + 10 * t / 256);
}

} // namespace

void COrvanith::PlayDayNightMovie(BOOL bDue, LPCSTR pszMovie)
{
    // Once per transition: the full day or night light clears the played byte again.
    if (!bDue)
        return;
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = pApp != nullptr ? pApp->GetObjectGame() : nullptr;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (m_bMoviePlayed || pGame == nullptr || pGame->m_bGameRunning == 0 || pWorld == nullptr ||
        !CScreenWorld::IsMultiplayerGame() || !pApp->cNetwork.GetSessionHosting())
        return;
    // The movie needs only one loaded area with an extended night, which need not be this one.
    BOOL bExtendedNight = FALSE;
    for (CGameArea* pArea : pGame->m_apArea)
        bExtendedNight = bExtendedNight ||
                         (pArea != nullptr && (pArea->m_cViewport.m_nAreaType & CGAMEAREA_TYPE_EXTENDED_NIGHT) != 0);
    if (!bExtendedNight)
        return;
    // Stays set for the rest of the transition, so the later calls past the halfway point do not
    // start the movie again.
    m_bMoviePlayed = 1;
    pWorld->PlayMovie(CResRef(pszMovie), 0);
}

void COrvanith::SetDawnLight(BYTE p)
{
    if (m_nAreaType & CGAMEAREA_TYPE_EXTENDED_NIGHT)
        return;
    if ((m_nAreaType & CGAMEAREA_TYPE_DAYNIGHT) == 0) {
        PlayDayNightMovie(p >= 128, "TSSUNRIS");
        return;
    }
    // p rises from 0 (night) to 255 (day), and t runs through its range once for each half, giving
    // two straight colour ramps. At p = 64, t is 128 and the light is (140, 150, 227).
    const DWORD t = (2u * p) % 256;
    m_rgbDayNight = p >= 128 ? RGB(180 + 75 * t / 256, 200 + 55 * t / 256, 255)
                             : RGB(100 + 80 * t / 256, 100 + 100 * t / 256, 200 + 55 * t / 256);
    m_rgbRainBase = RainBase(p, t);
    m_nLightLevel = p;
}

void COrvanith::SetDuskLight(BYTE p)
{
    if (m_nAreaType & CGAMEAREA_TYPE_EXTENDED_NIGHT)
        return;
    if ((m_nAreaType & CGAMEAREA_TYPE_DAYNIGHT) == 0) {
        // Dusk takes p downwards, from 255 to 0, so the second half that plays the movie lies
        // below 128.
        PlayDayNightMovie(p < 128, "TSSUNSET");
        return;
    }
    const DWORD t = (2u * p) % 256;
    // The light first loses green and blue, which reddens it, then red as well: p = 200 gives
    // (255, 230, 230), p = 64 gives (177, 150, 200).
    m_rgbDayNight = p >= 128 ? RGB(255, 200 + 55 * t / 256, 200 + 55 * t / 256)
                             : RGB(100 + 155 * t / 256, 100 + 100 * t / 256, 200);
    m_rgbRainBase = RainBase(p, t);
    m_nLightLevel = p;
}

COLORREF COrvanith::GetLightColor() const
{
    DWORD aChannel[3];
    for (int c = 0; c < 3; ++c) {
        DWORD nBase = (m_rgbBase >> (8 * c)) & 0xFF, nDayNight = (m_rgbDayNight >> (8 * c)) & 0xFF;
        DWORD nFlash = (m_rgbFlash >> (8 * c)) & 0xFF;
        // The darker of base and day-night colour counts, and the flash comes on top, so lightning
        // brightens a dark area too: min(255, 100) + 200 = 300, cut to 255. The fade is applied
        // afterwards and so dims the flash as well.
        aChannel[c] = std::min<DWORD>(std::min(nBase, nDayNight) + nFlash, 255);
    }
    COLORREF rgb = RGB(aChannel[0], aChannel[1], aChannel[2]);
    CVidMode* pMode = FrameMode();
    return pMode != nullptr ? pMode->ApplyFadeAmount(rgb) : rgb;
}

void COrvanith::ApplyLightColor()
{
    if (m_pMode != nullptr)
        m_pMode->m_rgbGlobalTint = GetLightColor();
}

// ---- Picture ----

void COrvanith::ShowPicture(const CResRef& resRef, DWORD nCaptionStrref, LONG nDuration)
{
    m_cPicture.SetResRef(resRef, FALSE);
    if (m_cPicture.GetRes() != nullptr) {
        m_cPicture.GetRes()->Request();
        // Counts the requests so that Update can cancel as many when the picture's time is over.
        ++m_nPictureRequests;
    }
    m_nPictureCaption = nCaptionStrref;
    // -1 stands for a picture without an end. Otherwise the sum is unsigned and may wrap with the
    // tick counter, which Update's comparison allows for.
    m_nPictureEndTick = nDuration == -1 ? -1 : (LONG)(GetTickCount() + (DWORD)nDuration);
    m_bPictureMode = 1;
}

LONG COrvanith::RenderPicture(CVidMode* pMode, DWORD nSurface)
{
    if (pMode->GetSurface(nSurface) == nullptr && !Is3d())
        return 0;
    // Without a picture resource the viewport is filled with black, and the caption is still drawn
    // over it.
    if (m_cPicture.GetRes() == nullptr) {
        if (Is3d()) {
            pMode->FillRect3d(pMode->ApplyBrightnessContrast(0), m_rViewport);
        } else {
            DDBLTFX fx{};
            fx.dwSize = sizeof(fx);
            fx.dwFillColor = pMode->ColorToPixel(pMode->ApplyBrightnessContrast(0));
            RECT rFill = m_rViewport;
            pMode->RetryCopy(
                [&] {
                    // Fetched anew on each try instead of being kept from the first; a null
                    // surface counts as a failed try.
                    IDirectDrawSurface* pSurface = pMode->GetSurface(nSurface);
                    return pSurface != nullptr
                               ? pSurface->Blt(&rFill, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx)
                               : DDERR_GENERIC;
                },
                CORVTILESET_BLIT_TRIES);
        }
    } else if (Is3d()) {
        m_cPicture.Render3d(m_rViewport.left, m_rViewport.top, m_rViewport, 0, FALSE);
    } else {
        m_cPicture.Render((int)nSurface, m_rViewport.left, m_rViewport.top, m_rViewport, 0, FALSE);
    }
    RenderPictureCaption();
    return CORVANITH_PICTURE_DRAWN;
}

void COrvanith::RenderPictureCaption()
{
    const LONG nWidth = m_rViewport.right - m_rViewport.left, nHeight = m_rViewport.bottom - m_rViewport.top;
    // Leaves before a width or height of 0 or less can be cast to WORD and turn into a huge label.
    if (nWidth <= 2 * CORVANITH_CAPTION_INSET || nHeight <= 2 * CORVANITH_CAPTION_INSET)
        return;
    // A panel of its own for this frame, over the view, holding one label made as a panel
    // file's label record makes it: the caption is laid out and drawn as every label is.
    CUIManager manager;
    UI_PANEL_INFO panelInfo{};
    panelInfo.x = (WORD)m_rViewport.left;
    panelInfo.y = (WORD)m_rViewport.top;
    panelInfo.nWidth = (WORD)nWidth;
    panelInfo.nHeight = (WORD)nHeight;
    CUIPanel panel(&manager, &panelInfo);
    UI_CONTROL_INFO info;
    info.x = (WORD)CORVANITH_CAPTION_INSET;
    info.y = (WORD)CORVANITH_CAPTION_INSET;
    info.nWidth = (WORD)(nWidth - 2 * CORVANITH_CAPTION_INSET);
    info.nHeight = (WORD)(nHeight - 2 * CORVANITH_CAPTION_INSET);
    info.nKind = CORVANITH_CAPTION_KIND;
    BYTE aRecord[CUICONTROLLABEL_RECORD_BYTES] = {};
    CByteWriter writer(aRecord, sizeof(aRecord));
    writer.WriteU32(info.nId);               // 0
    writer.WriteU16(info.x);                 // 4
    writer.WriteU16(info.y);                 // 6
    writer.WriteU16(info.nWidth);            // 8
    writer.WriteU16(info.nHeight);           // 10
    writer.WriteU8(info.nKind);              // 12
    writer.WriteU8(0);                       // 13
    writer.WriteU32(m_nPictureCaption);      // 14
    BYTE aFont[8] = {};
    // The six letters are followed by two zero bytes: the record's name field is eight bytes wide
    // and has no terminator when full.
    memcpy(aFont, CORVANITH_CAPTION_FONT, strlen(CORVANITH_CAPTION_FONT));
    writer.WriteBytes(aFont, sizeof(aFont)); // 18
    writer.WriteU32(0);                      // 26, the font's own colours
    writer.WriteU32(0);                      // 30
    writer.WriteU16(0);                      // 34, centred
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == sizeof(aRecord), "the caption's label record");
    // The label is given a pointer to this stack array. Record, panel and manager are all locals,
    // so the drawing has to be finished before the function returns.
    info.pData = aRecord;
    info.nBytes = (DWORD)sizeof(aRecord);
    auto* pLabel = new (std::nothrow) CUIControlLabel(&panel, &info);
    if (pLabel == nullptr)
        return;
    panel.AddControl(pLabel);
    panel.InvalidateRect(nullptr);
    panel.Render();
}

// ---- Frame ----

void COrvanith::ComputeVisibleRange()
{
    // Gives the first column or row and how many of its pixels are in view, rounding down for
    // negative positions as well. With 64-pixel tiles, 70 gives column 1 with 58 pixels and -10
    // gives column -1 with 10. A negative exact multiple such as -64 gives column -1 with 0, which
    // Render reads as no offset.
    auto first = [](LONG v, LONG& nFirst, LONG& nVisible) {
        nFirst = v >= 0 ? v / CORVANITH_TILE : -((-v + CORVANITH_TILE - 1) / CORVANITH_TILE);
        nVisible = v >= 0 ? CORVANITH_TILE - v % CORVANITH_TILE : (-v) % CORVANITH_TILE;
    };
    first(m_nRenderX, m_nFirstColumn, m_nFirstWidth);
    first(m_nRenderY, m_nFirstRow, m_nFirstHeight);
    auto count = [](LONG nSize, LONG w0) {
        LONG n = w0 > 0 ? (nSize - w0) / CORVANITH_TILE + 2 : nSize / CORVANITH_TILE + 1;
        if ((nSize - w0) % CORVANITH_TILE != 0)
            ++n;
        return n;
    };
    m_nColumns = count(m_rViewport.right - m_rViewport.left, m_nFirstWidth);
    m_nRows = count(m_rViewport.bottom - m_rViewport.top, m_nFirstHeight);
}

void COrvanith::InvalidateAllTiles()
{
    for (COrvTileSet* pSet : m_apTileSets)
        if (pSet != nullptr)
            pSet->InvalidateCachedTiles();
}

void COrvanith::SwitchLighting()
{
    CResRef name;
    if (m_nRequestedLighting & CORVANITH_LIGHT_NIGHT) {
        // The night's name is the day's with "N"; a full-length day name has none.
        name = m_dayWED;
        name += "N";
        if (m_dayWED.IsEmpty() || name == m_dayWED)
            name = CResRef();
    } else {
        name = m_dayWED;
    }
    CResWED* pNew = nullptr;
    // If the wanted definition is already attached, or there is no name for it, nothing is loaded
    // and only the refresh at the end is done.
    if (!name.IsEmpty() && m_pWED != nullptr && name != m_pWED->GetResRef()) {
        CRes* pRes = g_pSarnic->cDimm.GetResObject(name, TARSEN_RESTYPE_WED, FALSE);
        pNew = dynamic_cast<CResWED*>(pRes);
        // A resource of another type under this name still holds the reference just taken, which
        // has to be given back.
        if (pNew == nullptr && pRes != nullptr)
            g_pSarnic->cDimm.ReleaseResObject(pRes);
        // A variant that does not parse leaves the old one showing.
        if (pNew != nullptr && pNew->Demand() == nullptr) {
            g_pSarnic->cDimm.ReleaseResObject(pNew);
            pNew = nullptr;
        }
    }
    if (pNew != nullptr) {
        CResWED* pOld = m_pWED;
        // Saved across the switch, because attaching a day definition writes its own name into
        // m_dayWED.
        CResRef dayWED = m_dayWED;
        // Must come before the old definition is released: detaching still reads its tilemap to
        // give back slots and requests, and returns the demand AttachWED took.
        DetachWED();
        // The owner's demand and reference move to the new definition.
        pOld->Release();
        g_pSarnic->cDimm.ReleaseResObject(pOld);
        pNew->Request();
        AttachWED(pNew, m_nAreaType, m_nRequestedLighting);
        m_dayWED = dayWED;
        COrvGame* pGame = Game();
        SetTileCache(pGame != nullptr ? &pGame->m_cTileCache : m_pTileCache);
        if (m_pArea != nullptr)
            m_pArea->SetWED(pNew);
        // The slots may still hold pictures made from the old definition's tiles.
        if (m_pTileCache != nullptr)
            m_pTileCache->InvalidateAll();
        // DetachWED cleared this, and Render draws nothing while it is off.
        m_bTilesReady = TRUE;
    }
    m_bRefresh = TRUE;
    // Set even when no other definition was found, so that the search is not repeated at every
    // frame.
    m_nCurrentLighting = m_nRequestedLighting;
}

void COrvanith::DrawCell(CVidMode* pMode, DWORD nSurface, CVisibility* pVisibility, LONG nColumn, LONG nRow, int x,
                         int y, DWORD nClock, BYTE nOverlayVariant)
{
    COrvTileSet* pBase = m_apTileSets[0];
    const BYTE* pEntry = m_pWED->GetTilemapEntry(0, nColumn, nRow);
    if (pEntry == nullptr) {
        if (pBase != nullptr)
            pBase->DrawBlank(pMode, nSurface, m_rViewport, x, y);
        return;
    }
    const CCell cell = ReadCell(pEntry);
    const DWORD dwKey = pMode->m_dwColorKey;
    // The overlay under a cell is drawn without fog; the base tile laid over it brings the cell's
    // codes.
    const BYTE aClear[4] = {0, 0, 0, 0};
    DWORD dwFlags = 0;
    const int nOverlay = OverlayOf(cell.nMask);
    if (nOverlay != 0) {
        COrvTileSet* pSet = m_apTileSets[nOverlay];
        // The overlay's first entry serves for every cell, so its animation runs in step across
        // the map. With 4 frames and a clock of 10, 10 / 2 % 4 = 1 shows the second.
        const BYTE* pOverlayEntry = m_pWED->GetTilemapEntry((DWORD)nOverlay, 0, 0);
        if (pSet != nullptr && pOverlayEntry != nullptr && m_pWED->GetTileIndexTable((DWORD)nOverlay) != nullptr) {
            const CCell overlayCell = ReadCell(pOverlayEntry);
            pSet->m_rgbTint = m_rgbLight;
            if (overlayCell.nCount != 0) {
                LONG nTile = IndexAt(m_pWED, nOverlay, (DWORD)overlayCell.nFirst + (nClock / 2) % overlayCell.nCount);
                pSet->DrawTile(pMode, nSurface, nTile, -1, m_rViewport, x, y, aClear, 0, dwKey, nOverlayVariant);
            }
            // Set only when the overlay's tile set and table are there. Otherwise the base tile is
            // copied whole, with no holes onto a layer that was not drawn.
            dwFlags = CORVTILESET_KEYED | CORVTILESET_STENCILED;
        }
    }
    if ((cell.nMask & 1) == 0) {
        if (pBase == nullptr || m_pWED->GetTileIndexTable(0) == nullptr)
            return;
        pBase->m_rgbTint = m_rgbLight;
        LONG nTile;
        if ((cell.dwFlags & CORVANITH_CELL_SECONDARY) && cell.nSecondary != -1)
            nTile = cell.nSecondary;
        else if (cell.nCount == 0)
            nTile = CORVTILESET_NO_TILE;
        else
            nTile = IndexAt(m_pWED, 0, (DWORD)cell.nFirst + (nClock / std::max<DWORD>(cell.nSpeed, 1)) % cell.nCount);
        // A tile the table or the set does not hold shows the blank cell.
        if (pBase->GetTile(nTile) == nullptr) {
            // Blank only without an overlay, since the blank cell would cover the one just drawn.
            if (nOverlay == 0)
                pBase->DrawBlank(pMode, nSurface, m_rViewport, x, y);
            return;
        }
        BYTE aCodes[4] = {0, 0, 0, 0};
        pVisibility->GetTileCodes((SHORT)((SHORT)(m_nWidthInTiles * nRow) + nColumn), aCodes);
        // Over an overlay the cell's secondary tile serves as the stencil; its -1 for none is also
        // what DrawTile expects.
        LONG nStencil = nOverlay != 0 ? (LONG)cell.nSecondary : -1;
        pBase->DrawTile(pMode, nSurface, nTile, nStencil, m_rViewport, x, y, aCodes, dwFlags, dwKey, 0);
    } else if (nOverlay == 0 && pBase != nullptr) {
        pBase->DrawBlank(pMode, nSurface, m_rViewport, x, y);
    }
}

CVidMode* COrvanith::FrameMode() const
{
    if (m_pMode != nullptr)
        return m_pMode;
    return g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
}

LONG COrvanith::Render(CVidMode* pMode, DWORD nSurface, BYTE nScrollDirection, CVisibility* pVisibility,
                       BOOL bDrawCells)
{
    // The animation clock of this frame: every animated tile shows the same step.
    const DWORD nClock = AnimationClock();
    SN_ASSERT(pVisibility != nullptr, "pVisibility != NULL");
    // Stored before the null test, so that after a call without a mode FrameMode falls back to the
    // current one and does not return an old pointer.
    m_pMode = pMode;
    if (pMode == nullptr)
        return CORVANITH_NOTHING_DRAWN;
    // A picture shown in place of the area is drawn alone.
    if (m_bPictureMode)
        return RenderPicture(pMode, nSurface);
    // The target is read and cleared under the view position's lock, which the update
    // thread's SetScrollTarget takes.
    {
        CCriticalSectionGuard guard(m_csViewPosition);
        // A held direction wins over the target. With neither, ScrollByDirection still runs, to
        // keep the scroll clock up to date.
        if (nScrollDirection == 0 && m_ptScrollTarget.x != -1)
            ScrollToTarget(m_ptScrollTarget.x, m_ptScrollTarget.y, m_nScrollSpeed);
        else
            ScrollByDirection(nScrollDirection);
    }
    // Nothing is drawn before the tiles are loaded.
    if (!m_bTilesReady || m_pWED == nullptr)
        return CORVANITH_NOTHING_DRAWN;
    // A shaking view is drawn moved by its shake, which dies down as the clock runs.
    const BOOL bShake = m_bShaking && ClockRuns();
    LONG nSavedX = m_nViewX, nSavedY = m_nViewY;
    if (bShake) {
        SetViewPosition(nSavedX + (m_nShakeX >> 10), nSavedY + (m_nShakeY >> 10), TRUE);
        auto step = [&](LONG& nAmplitude, WORD nDecay) {
            // The amplitude decays only while it is positive and in the first half of each eight
            // clock ticks, never past 0, and then takes a random sign: 8192 with decay 512 becomes
            // 7680 or -7680. Otherwise it just changes sign, which swings the view to the other
            // side.
            if (nAmplitude > 0 && (nClock & 7) < 4) {
                nAmplitude = -(nAmplitude - std::min<LONG>(nDecay, nAmplitude));
                if ((CrtRand() & 1) == 0)
                    nAmplitude = -nAmplitude;
            } else {
                nAmplitude = -nAmplitude;
            }
        };
        step(m_nShakeX, m_nShakeDecayX);
        step(m_nShakeY, m_nShakeDecayY);
    }
    // A lighting change asked for takes effect before the tiles are drawn.
    if (m_nRequestedLighting != m_nCurrentLighting)
        SwitchLighting();
    // Asked again because SwitchLighting may have replaced the definition since the first test.
    if (m_pWED == nullptr)
        return CORVANITH_NOTHING_DRAWN;
    // A new light colour redraws every cached tile under it.
    COLORREF rgbLight = GetLightColor();
    // The 3D mode needs no new textures for this, as it lays the colour over the finished view at
    // the end.
    if (rgbLight != m_rgbLight && !Is3d())
        InvalidateAllTiles();
    m_rgbLight = rgbLight;
    pMode->m_rgbGlobalTint = m_rgbLight;
    // Rain switches the weather tile sets' overlay, and a switch remakes their cached tiles.
    BYTE nOverlayVariant = 0;
    if (m_nAreaType & CGAMEAREA_TYPE_WEATHER) {
        if (m_nRequestedRainTiles != m_nRainTiles) {
            // Only the change between rain and no rain counts: going from 3 to 5 keeps the cached
            // tiles, from 0 to 3 remakes them.
            BOOL bSwitch = (m_nRequestedRainTiles != 0) != (m_nRainTiles != 0);
            m_nRainTiles = m_nRequestedRainTiles;
            if (bSwitch)
                for (int n = 1; n < CORVANITH_TILE_SETS; ++n)
                    if (m_apTileSets[n] != nullptr)
                        m_apTileSets[n]->InvalidateCachedTiles();
        }
        if (m_nRainTiles != 0)
            nOverlayVariant = CORVANITH_VARIANT_RAIN;
    }
    // A view that did not move reads ahead where it scrolls; one that moved takes its range of tiles.
    if (m_nViewX == m_nRenderX && m_nViewY == m_nRenderY && !m_bRefresh && !m_bRectChanged) {
        // A directional precache is replaced once by one around the whole view. PrecacheRegion
        // sets the direction to 0, so a resting view does not request again at every frame.
        if (m_nPrecacheDirection != 0) {
            ComputeVisibleRange();
            PrecacheRegion(m_nFirstColumn - 3, m_nFirstRow - 3, m_nFirstColumn + m_nColumns + 2,
                           m_nFirstRow + m_nRows + 2);
        }
    } else {
        if (m_bRefresh) {
            m_bRefresh = FALSE;
            CancelPrecache();
            // CacheTileRange acquires only cells outside the range held so far. Dropping that
            // range first makes it take each cell in view anew.
            ReleaseTileRange();
        }
        if (m_bRectChanged) {
            if (Is3d())
                SetScissorRect3d(m_rViewport);
            m_bRectChanged = 0;
        }
        // Must come before ComputeVisibleRange, which works from the render position and not from
        // the view position.
        m_nRenderX = m_nViewX;
        m_nRenderY = m_nViewY;
        ComputeVisibleRange();
        if (nScrollDirection >= 1 && nScrollDirection <= 8)
            PrecacheDirectional(m_nFirstColumn, m_nFirstRow, m_nFirstColumn + m_nColumns - 1,
                                m_nFirstRow + m_nRows - 1, nScrollDirection);
        else
            PrecacheRegion(m_nFirstColumn - 3, m_nFirstRow - 3, m_nFirstColumn + m_nColumns + 2,
                           m_nFirstRow + m_nRows + 2);
        CacheTileRange(m_nFirstColumn, m_nFirstRow, m_nFirstColumn + m_nColumns - 1, m_nFirstRow + m_nRows - 1);
    }
    // Each cell in view is drawn, under the fog of the visibility map.
    for (COrvTileSet* pSet : m_apTileSets)
        if (pSet != nullptr)
            pSet->m_pVisibility = pVisibility;
    // The hidden part of the first column, by which the grid starts left of the viewport: with 58
    // of 64 pixels in view it is 6.
    const LONG nOffsetX = m_nFirstWidth == 0 ? 0 : CORVANITH_TILE - m_nFirstWidth;
    const LONG nOffsetY = m_nFirstHeight == 0 ? 0 : CORVANITH_TILE - m_nFirstHeight;
    // With bDrawCells off, scrolling, lighting and the held tiles are still brought up to date;
    // only the drawing is left out.
    for (LONG r = 0; bDrawCells && r < m_nRows; ++r) {
        const int y = (int)(m_rViewport.top + CORVANITH_TILE * r - nOffsetY);
        for (LONG c = 0; c < m_nColumns; ++c) {
            const int x = (int)(m_rViewport.left + CORVANITH_TILE * c - nOffsetX);
            DrawCell(pMode, nSurface, pVisibility, m_nFirstColumn + c, m_nFirstRow + r, x, y, nClock,
                     nOverlayVariant);
        }
    }
    // The shaken view goes back to where it was.
    if (bShake) {
        // Only the view position is restored. The render position keeps the shaken one, so the
        // next frame sees a moved view and takes its range of tiles again.
        SetViewPosition(nSavedX, nSavedY, TRUE);
        if (m_nShakeX == 0 && m_nShakeY == 0)
            m_bShaking = FALSE;
    }
    // The 3D view takes the light colour over the whole viewport.
    if (Is3d() && bDrawCells)
        TintRect3d(m_rgbLight, m_rViewport);
    return CORVANITH_DRAWN;
}

void COrvanith::Update()
{
    // The signed difference stays right when the tick counter wraps: now 0xFFFFFFF0 against an end
    // of 0x10 gives -32, so the picture stays up for another 32 ms.
    if (m_bPictureMode && m_nPictureEndTick != -1 && (LONG)(GetTickCount() - (DWORD)m_nPictureEndTick) >= 0) {
        m_bPictureMode = 0;
        for (; m_nPictureRequests > 0; --m_nPictureRequests)
            if (m_cPicture.GetRes() != nullptr)
                m_cPicture.GetRes()->CancelRequest();
    }
    if (m_nScrollRamp != 0)
        --m_nScrollRamp;
    if (m_bViewMoved) {
        // Cleared before the call, so that a move made from then on is noticed at the next update.
        m_bViewMoved = FALSE;
        if (m_pArea != nullptr)
            m_pArea->SetListenerToView();
    }
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode != nullptr) {
        // The fade goes one step per update towards 0 or FADE_MAX and stops there. GetLightColor
        // passes its colour through the mode's fade, so the area's light follows it.
        if (pMode->m_bFadeOut) {
            if (pMode->m_nFade > 0)
                --pMode->m_nFade;
        } else if (pMode->m_nFade < CVidMode::FADE_MAX) {
            ++pMode->m_nFade;
        }
    }
    UpdateLightning();
}
