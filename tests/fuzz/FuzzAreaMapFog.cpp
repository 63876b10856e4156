// Hands arbitrary bytes to the area map's fog: the first two bytes size an area's visibility
// map (in tiles, up to 64 each way), the next two a map picture (in 4-pixel blocks, up to 96
// each way, so it may be larger or smaller than the map), the rest are its explored bits.
// Every darkened point must fall inside the picture, in normal and double size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CVisibility.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 4)
        return 0;
    CGameArea area;
    area.m_nWidth = (LONG)(pData[0] % 64) * CVISIBILITY_CELL;
    area.m_nHeight = (LONG)(pData[1] % 64) * CVISIBILITY_CELL;
    const LONG nPictureWidth = (LONG)(pData[2] % 96) * 4, nPictureHeight = (LONG)(pData[3] % 96) * 4;
    if (!area.m_visibility.InitMap(&area))
        return 0;
    area.m_visibility.UnmarshalExplored(pData + 4, (DWORD)(nSize - 4));
    std::vector<POINT> aPoints;
    for (int nBlock : {4, 8}) {
        const RECT rImage{0, 0, nPictureWidth * nBlock / 4, nPictureHeight * nBlock / 4};
        CUIControlButtonAreaMap::CollectFogPoints(area.m_visibility, rImage, nBlock, aPoints);
        for (const POINT& pt : aPoints)
            if (pt.x < 0 || pt.y < 0 || pt.x >= rImage.right || pt.y >= rImage.bottom)
                abort();
    }
    return 0;
}
