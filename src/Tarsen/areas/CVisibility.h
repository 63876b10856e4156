// CVisibility.h — an area's fog of war: a byte per 32 x 32-pixel cell holding which of six
// viewers (the party members) see it now (bits 0-5) and whether it was ever seen (bit 7).
// Viewers cast rays over the search map to the outline of a sight ellipse; the tile
// renderer reads corner codes and darkens its tiles with the video mode's fog masks.
#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/DirectDraw.h"
#include "platform/WinTypes.h"

class CGameArea;
class CSearchBitmap;
class CVidMode;

constexpr int CVISIBILITY_VIEWERS = 6;
constexpr BYTE CVISIBILITY_VISIBLE_MASK = 0x3F;
constexpr BYTE CVISIBILITY_EXPLORED = 0x80;
constexpr int CVISIBILITY_CELL = 32;         // pixels
constexpr int CVISIBILITY_MAX_STEPS = 512;   // entries of a sight step table
constexpr int CVISIBILITY_MAX_SIDE = 1024;   // cells across or down an area

// Threads: viewers change on the update thread without the lock, a byte at a time (relaxed
// atomics: a frame may show sight half updated); GetTileCodes reads on the main thread
// under m_critSect.
class CVisibility {
public:
    CVisibility();
    ~CVisibility();
    CVisibility(const CVisibility&) = delete;
    CVisibility& operator=(const CVisibility&) = delete;

    // Sizes the map from the area's pixel size (one cell more each way), clears it, frees the
    // slots and takes the area, its search map and outdoor flag. FALSE, with a log line, for an
    // area larger than 1024 x 1024 cells; the map then stays empty.
    BOOL InitMap(CGameArea* pArea);
    void FreeMap();
    BOOL HasMap() const { return m_pMap != nullptr; }

    // FALSE when all six slots hold other viewers; else casts the viewer's rays.
    BOOL AddViewer(const POINT& ptWorld, LONG nObjectId, const BYTE* sightTable);
    // Nothing when the id holds no slot; else its bit goes from the filled ellipse around
    // the point and the slot is freed.
    void RemoveViewer(const POINT& ptWorld, LONG nObjectId);
    void MoveViewer(const POINT& ptOld, const POINT& ptNew, LONG nObjectId, const BYTE* sightTable);
    BOOL IsViewer(LONG nObjectId) const;
    // FALSE outside the map.
    BOOL IsTileVisible(LONG nIndex) const;
    BOOL IsTileExplored(LONG nIndex) const;
    void SetAllTilesExplored();
    void SetAllTilesUnexplored();
    // 1 sets every viewer bit of every cell, anything else clears them.
    void SetAllVisible(BYTE bFlag);
    // After a change of m_nHorizontalRadius or m_nVerticalRadius.
    void BuildSightTables();

    // The corner code of a cell: high nibble the corners nobody sees, low nibble the corners
    // unexplored (bits: the cell, below, below-right, right); off the map counts as both.
    BYTE GetCornerCode(LONG nCell) const;
    // The four quadrant codes of a 64-pixel tile; the bottom two keep the caller's values in
    // the map's last row. Main thread.
    void GetTileCodes(SHORT nTileIndex, BYTE aCodes[4]);
    // Darkens the 64 x 64 square at (0, 0) of the surface with the fog masks of pMode's
    // surfaces 6 and 7, by the codes. Nothing without a video mode.
    void DarkenTile(CVidMode* pMode, IDirectDrawSurface* pSurface, const BYTE aCodes[4]);
    void DimTile(CVidMode* pMode, IDirectDrawSurface* pSurface, const BYTE aCodes[4]);

    // ceil(size / 8) bytes, bit j of byte k for cell 8k + j, in a new buffer (delete[]).
    // FALSE, with a null buffer and length 0, without a map or memory.
    BOOL MarshalExplored(BYTE** ppData, DWORD* pnData) const;
    // Sets the explored bit of each cell whose bit is set, reading at most ceil(size / 8)
    // bytes; surplus bits are ignored. FALSE for a null or empty buffer or without a map.
    BOOL UnmarshalExplored(const BYTE* pData, DWORD nData);

    // Rays from the viewer's cell to the outline; bits of slot nSlotBit.
    void UpdateViewer(const POINT& ptWorld, BYTE nSlotBit, const BYTE* sightTable);
    // The bit cleared over the filled ellipse around the point's cell.
    void ClearEllipse(const POINT& ptWorld, BYTE nSlotBit);

    // The byte of a cell, 0 outside (tests and the debug dump).
    BYTE GetCell(LONG nIndex) const;

    SHORT m_nWidth = 0;
    SHORT m_nHeight = 0;
    LONG m_nMapSize = 0;
    SHORT m_nHorizontalRadius = 14;
    SHORT m_nVerticalRadius = 10;
    BYTE m_aRowSteps[CVISIBILITY_MAX_STEPS] = {};
    int m_nRowSteps = 0;
    BYTE m_aColumnSteps[CVISIBILITY_MAX_STEPS] = {};
    int m_nColumnSteps = 0;
    BYTE m_bOutdoor = 0;
    CCriticalSection m_critSect;
    CSearchBitmap* m_pSearchBitmap = nullptr;
    CGameArea* m_pArea = nullptr; // the map's area, whose view places the sound listener
    LONG m_aViewerIds[CVISIBILITY_VIEWERS] = {-1, -1, -1, -1, -1, -1};

private:
    struct CRay {
        BYTE nSlotBit;
        const BYTE* sightTable;
        BOOL bWallFace;
    };
    // Calls fnTarget(tx, ty, bWallFace) for every target of the outline, in casting order.
    template <class F> void WalkOutline(LONG cx, LONG cy, F fnTarget) const;
    void CastRay(const POINT& viewerCell, const POINT& viewerSearchCell, LONG tx, LONG ty, const CRay& ray);
    void MarkWallFace(LONG vx, LONG vy, BYTE nLevel, LONG nTargetRow, BYTE nSlotBit, LONG& nLastMarked);
    void SetTileVisible(LONG vx, LONG vy, BYTE nSlotBit, LONG& nLastMarked);
    BOOL OnMap(LONG vx, LONG vy) const { return vx >= 0 && vy >= 0 && vx < m_nWidth && vy < m_nHeight; }
    // One keyed or mirrored copy of a fog quarter into a quadrant, retried while the mode asks.
    void BlitMask(CVidMode* pMode, IDirectDrawSurface* pSurface, int nQuadrant, DWORD nSurface, DWORD nQuarter,
                  DWORD dwMirror);
    void FillQuadrant(CVidMode* pMode, IDirectDrawSurface* pSurface, int nQuadrant);
    int FindSlot(LONG nObjectId) const;

    std::unique_ptr<std::atomic<BYTE>[]> m_pMap;
};
