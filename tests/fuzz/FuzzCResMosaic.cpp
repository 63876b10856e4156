// Hands arbitrary bytes to the mosaic parser and reads every block at both sizes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/res/CResMosaic.h"
#include "support/TestApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app; // doubled blocks go to its video object
    s_app.App().cVideo.FreeDoubleSizeBuffer();
    CResMosaic mosaic; // free-standing: it frees the copy
    mosaic.m_pData = new BYTE[nSize + 1];
    std::memcpy(mosaic.m_pData, pData, nSize);
    mosaic.m_nResSize = (DWORD)nSize;
    mosaic.m_dwFlags = CRES_LOADED;
    if (mosaic.Demand() == nullptr)
        return 0;
    volatile BYTE nSum = 0;
    for (int nBlock = 0; nBlock < mosaic.GetColumns() * mosaic.GetRows(); ++nBlock) {
        const BYTE* pPixels = mosaic.GetTileData(nBlock, TRUE);
        int nLast = 4 * mosaic.GetBlockWidth(nBlock) * mosaic.GetBlockHeight(nBlock) - 1;
        if (pPixels != nullptr && nLast >= 0)
            nSum = nSum + pPixels[nLast] + mosaic.GetTilePalette(nBlock)[1023];
    }
    mosaic.Release();
    return 0;
}
