// Looks up and draws the glyphs of an arbitrary text in an arbitrary font at each depth.
// Input: a flag byte (bit 0: double-byte text in code page 932), the text's length, the
// text, then the font's cell set. Glyph codes past the font's cycles and frames, and glyphs
// that reach outside the bits, must be skipped, never read or written out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/System.h"
#include "sarnic/video/CVidFont.h"
#include "support/TestApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    if (nSize < 2 || (size_t)pData[1] + 2 > nSize)
        return 0;
    BOOL bDoubleByte = (pData[0] & 1) != 0;
    CString sText((LPCSTR)pData + 2, (int)pData[1]);
    const uint8_t* pCells = pData + 2 + pData[1];
    size_t nCells = nSize - 2 - pData[1];

    s_app.App().m_bDoubleByte = bDoubleByte;
    SetActiveCodePage(bDoubleByte ? 932 : 1252);
    CResCell res; // free-standing; the font borrows it without a name
    res.m_pData = new BYTE[nCells + 1];
    std::memcpy(res.m_pData, pCells, nCells);
    res.m_nResSize = (DWORD)nCells;
    res.m_dwFlags = CRES_LOADED;
    if (res.Demand() == nullptr)
        return 0;
    for (int nBpp : {16, 24, 32}) {
        s_app.App().cVideo.m_nBpp = (WORD)nBpp;
        CVidFont font;
        font.m_cResCell.m_pRes = &res;
        volatile LONG nWidth = font.GetStringLength(sText, TRUE);
        volatile SHORT nHeight = font.GetFontHeight(TRUE) + font.GetSecondFontHeight(TRUE);
        (void)nWidth;
        (void)nHeight;
        std::vector<BYTE> aBits((size_t)48 * 24 * 4);
        RECT rClip{0, 0, 48, 24};
        font.RenderText(sText, aBits.data(), 48 * (nBpp / 8), 2, 12, rClip, 0, TRUE);
        font.m_cResCell.m_pRes = nullptr;
    }
    res.Release();
    s_app.App().m_bDoubleByte = FALSE;
    SetActiveCodePage(1252);
    return 0;
}
