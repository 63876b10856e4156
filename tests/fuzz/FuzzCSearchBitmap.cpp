// Hands an arbitrary bitmap to an area's search map and arbitrary explored bits to its
// visibility map, then prices, snapshots, casts a viewer's rays and writes the bits back.
// Input: the area's width and height in pixels (16 bits each), the explored bytes' count (16
// bits), those bytes, then the bitmap. A map bound wrong shows as a read outside its cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "sarnic/core/CByteReader.h"
#include "support/TestWorld.h"

namespace {

// Codes 0, 10 and 13 opaque, the rest passable.
const BYTE s_aTable[16] = {255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 11, 12, 255, 14, 15};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = new CTestWorld;
    static CGameArea* s_pArea = s_pWorld->AddArea("AR0100");
    constexpr size_t nHead = 6;
    if (nSize < nHead)
        return 0;
    CByteReader rd(pData, (DWORD)nHead);
    s_pArea->m_nWidth = rd.ReadU16();
    s_pArea->m_nHeight = rd.ReadU16();
    const size_t nExplored = std::min<size_t>(rd.ReadU16(), nSize - nHead);
    const uint8_t* pExplored = pData + nHead;
    const uint8_t* pBitmap = pExplored + nExplored;
    const size_t nBitmap = nSize - nHead - nExplored;

    CVisibility& visibility = s_pArea->m_visibility;
    visibility.FreeMap();
    if (visibility.InitMap(s_pArea) && nExplored > 0)
        visibility.UnmarshalExplored(pExplored, (DWORD)nExplored);

    CResBitmap res; // free-standing: it frees the copy
    res.m_pData = new BYTE[nBitmap + 1];
    std::memcpy(res.m_pData, pBitmap, nBitmap);
    res.m_nResSize = (DWORD)nBitmap;
    res.m_dwFlags = CRES_LOADED;
    CSearchBitmap& map = s_pArea->m_search;
    map.Uninit();
    map.SetRes(&res);
    if (map.Init(s_pArea, CResRef())) {
        const SIZE grid = map.GetGridSize();
        BYTE nCode = 0;
        for (LONG y = -1; y <= grid.cy; y += std::max<LONG>(grid.cy / 4, 1))
            for (LONG x = -1; x <= grid.cx; x += std::max<LONG>(grid.cx / 4, 1)) {
                map.GetCost(POINT{x, y}, s_aTable, &nCode, TRUE);
                map.GetCellCost(POINT{x, y}, s_aTable, 5, &nCode, TRUE);
            }
        std::vector<BYTE> aSnapshot(CSEARCHBITMAP_CELLS);
        map.SnapshotDynamicCost(s_aTable, aSnapshot.data(), 2, 3);
        for (LONG y = 0; y < grid.cy; ++y)
            for (LONG x = 0; x < grid.cx; ++x)
                map.GetPathCost(x, y, TRUE);
        map.GetNearestOpenSquare(POINT{grid.cx / 2, grid.cy / 2}, s_aTable, 3, 4);
        if (visibility.HasMap()) {
            visibility.AddViewer(POINT{s_pArea->m_nWidth / 2, s_pArea->m_nHeight / 2}, 1, s_aTable);
            visibility.RemoveViewer(POINT{s_pArea->m_nWidth / 2, s_pArea->m_nHeight / 2}, 1);
        }
    }
    BYTE* pOut = nullptr;
    DWORD nOut = 0;
    if (visibility.MarshalExplored(&pOut, &nOut) && nOut != (DWORD)((visibility.m_nMapSize + 7) / 8))
        abort();
    delete[] pOut;
    map.Uninit();
    map.SetRes(nullptr);
    return 0;
}
