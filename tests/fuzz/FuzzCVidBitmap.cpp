// Draws an arbitrary bitmap onto the back surface at an arbitrary place, clip and flags, at
// each depth. Input: depth selector, x, y (16 bits each), the clip (four 16-bit values), the
// flags (32 bits), then the bitmap. A row or clip computed wrong shows as a write outside
// the surface.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/core/CByteReader.h"
#include "sarnic/video/CVidBitmap.h"
#include "support/HeadlessVideo.h"

namespace {

constexpr DWORD FUZZ_DRAW_FLAGS = CVIDBITMAP_KEYED | CVIDIMG_TRANSLUCENT | CVIDIMG_SHADOW | CVIDPALETTE_GLOBAL_TINT |
                                  CVIDPALETTE_TINT | CVIDPALETTE_LIGHTEN | CVIDPALETTE_GREY | CVIDPALETTE_LIGHT |
                                  CVIDPALETTE_SEPIA;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CHeadlessVideo s_video;
    constexpr size_t nHead = 1 + 2 * 6 + 4;
    if (nSize < nHead)
        return 0;
    CByteReader rd(pData, (DWORD)nHead);
    static const WORD aDepths[] = {16, 24, 32};
    if (!s_video.Open(aDepths[rd.ReadU8() % 3]))
        return 0;
    int x = (int16_t)rd.ReadU16(), y = (int16_t)rd.ReadU16();
    RECT rClip;
    rClip.left = (int16_t)rd.ReadU16();
    rClip.top = (int16_t)rd.ReadU16();
    rClip.right = (int16_t)rd.ReadU16();
    rClip.bottom = (int16_t)rd.ReadU16();
    // Only the flags callers pass: the rest are our own callers' mistakes, not outside data.
    DWORD dwFlags = rd.ReadU32() & FUZZ_DRAW_FLAGS;

    CResBitmap res; // free-standing: it frees the copy
    res.m_pData = new BYTE[nSize - nHead + 1];
    std::memcpy(res.m_pData, pData + nHead, nSize - nHead);
    res.m_nResSize = (DWORD)(nSize - nHead);
    res.m_dwFlags = CRES_LOADED;
    CVidBitmap bitmap;
    bitmap.SetRes(&res);
    bitmap.Render(CVIDORV_SURFACE_BACK, x, y, rClip, dwFlags, FALSE);
    bitmap.SetRes(nullptr);
    return 0;
}
