// Hands arbitrary bytes to the tile-layout kind as loaded data and reads every cell and door.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/res/CResWED.h"

// The bytes are copied into a resource marked as loaded, and its overlays, tile entries and doors
// are read only if Demand accepts them. The sum is volatile so that the reads are kept.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResWED wed;
    wed.m_pData = new BYTE[nSize + 1];
    std::memcpy(wed.m_pData, pData, nSize);
    wed.m_nResSize = (DWORD)nSize;
    wed.m_dwFlags = CRES_LOADED;
    if (wed.Demand() != nullptr) {
        volatile BYTE nSum = 0;
        // Both loops stop at the first null, so the look-ups themselves set the bounds.
        for (DWORD nOverlay = 0; const BYTE* pOverlay = wed.GetOverlay(nOverlay); ++nOverlay)
            for (DWORD n = 0; const BYTE* pEntry = wed.GetTilemapEntryByIndex(nOverlay, n); ++n)
                nSum = nSum + pOverlay[0] + pEntry[CRESWED_TILEMAP_ENTRY_BYTES - 1];
        for (DWORD n = 0; n < wed.GetDoorCount(); ++n)
            nSum = nSum + wed.GetDoor(n)[CRESWED_DOOR_BYTES - 1];
        wed.Release();
    }
    return 0;
}
