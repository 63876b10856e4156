// Hands arbitrary bytes to the bitmap parser and reads its pixels and palette at both sizes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/res/CResBitmap.h"
#include "support/TestApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app; // doubled pictures go to its video object
    CResBitmap bitmap; // free-standing: it frees the copy
    bitmap.m_pData = new BYTE[nSize + 1];
    std::memcpy(bitmap.m_pData, pData, nSize);
    bitmap.m_nResSize = (DWORD)nSize;
    bitmap.m_dwFlags = CRES_LOADED;
    if (bitmap.Demand() == nullptr)
        return 0;
    int nWidth = 0, nHeight = 0;
    bitmap.GetImageSize(nWidth, nHeight, TRUE);
    DWORD dwValue = 0;
    for (int y = -1; y <= nHeight && y < 64; ++y)
        for (int x = -1; x <= nWidth && x < 64; ++x)
            bitmap.GetPixel(x, y, dwValue, (x ^ y) & 1);
    bitmap.GetImageData(TRUE);
    bitmap.Release();
    return 0;
}
