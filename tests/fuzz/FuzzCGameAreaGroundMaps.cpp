// Hands an area arbitrary height and light maps, as its load would bind them from its files,
// and reads heights and tints over the map and past its edges. The first byte picks the area's
// lighting (night lighting on or off, which of the two maps it asks for), the next four give the
// height map's length, the rest is the height map and then the light map.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/res/CResBitmap.h"
#include "support/TestWorld.h"

namespace {

// A free-standing bitmap over a copy of the bytes; it frees the copy. Null when it is refused.
CResBitmap* DemandedBitmap(CResBitmap& bitmap, const uint8_t* pData, size_t nSize)
{
    bitmap.m_pData = new BYTE[nSize + 1];
    std::memcpy(bitmap.m_pData, pData, nSize);
    bitmap.m_nResSize = (DWORD)nSize;
    bitmap.m_dwFlags = CRES_LOADED;
    return bitmap.Demand() != nullptr ? &bitmap : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = new CTestWorld;
    static CGameArea* s_pArea = s_pWorld->AddArea("AR0100", 640, 480, true);
    if (nSize < 5)
        return 0;
    const WORD nNightFlag = (pData[0] & 4) != 0 ? CGAMEAREA_TYPE_EXTENDED_NIGHT : 0;
    s_pArea->m_header.m_areaType = (WORD)((s_pArea->m_header.m_areaType & ~CGAMEAREA_TYPE_EXTENDED_NIGHT) | nNightFlag);
    s_pArea->m_cViewport.m_nRequestedLighting = (BYTE)(pData[0] & 3);
    const size_t nRest = nSize - 5;
    const size_t nHeight = (size_t)(pData[1] | pData[2] << 8 | pData[3] << 16 | (uint32_t)pData[4] << 24) % (nRest + 1);

    // As the load binds them: a height map only at 4 or 8 bits, a light map at any depth.
    CResBitmap height, light;
    CResBitmap* pHeight = DemandedBitmap(height, pData + 5, nHeight);
    CResBitmap* pLight = DemandedBitmap(light, pData + 5 + nHeight, nRest - nHeight);
    if (pHeight != nullptr && pHeight->GetBitCount() != 4 && pHeight->GetBitCount() != 8) {
        pHeight->Release();
        pHeight = nullptr;
    }
    s_pArea->m_heightMap.SetRes(pHeight);
    if (pHeight != nullptr)
        s_pArea->m_heightMap.m_nBitCount = (SHORT)pHeight->GetBitCount();
    s_pArea->m_lightMap.SetRes(pLight);

    const BYTE aLists[] = {CGameObject::LIST_BACK, CGameObject::LIST_FRONT, CGameObject::LIST_TOP};
    for (LONG y = -40; y < 520; y += 37)
        for (LONG x = -120; x < 760; x += 53)
            for (BYTE nList : aLists) {
                (void)s_pArea->GetHeight(POINT{x, y}, nList);
                (void)s_pArea->GetTintColor(POINT{x, y}, nList);
            }

    s_pArea->m_heightMap.SetRes(nullptr);
    s_pArea->m_lightMap.SetRes(nullptr);
    if (pHeight != nullptr)
        pHeight->Release();
    if (pLight != nullptr)
        pLight->Release();
    return 0;
}
