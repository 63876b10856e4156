// Hands arbitrary bytes to the tile reader and reads the last pixel and palette entry.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/res/CResTile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResTile tile; // free-standing: it frees the copy
    tile.m_pData = new BYTE[nSize + 1];
    std::memcpy(tile.m_pData, pData, nSize);
    tile.m_nResSize = (DWORD)nSize;
    tile.m_dwFlags = CRES_LOADED;
    if (tile.Demand() == nullptr)
        return 0;
    volatile BYTE nSum = tile.GetPixels()[CRESTILE_SIDE * CRESTILE_SIDE - 1] + tile.GetPalette()[CRESTILE_PALETTE_BYTES - 1];
    (void)nSum;
    tile.Release();
    return 0;
}
