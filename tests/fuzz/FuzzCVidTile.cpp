// Draws an arbitrary tile onto the back surface plainly, through itself as stencil and
// blended with itself, at an arbitrary place, clip and flags, at each depth. Input: depth
// selector, x, y (16 bits each), the clip (four 16-bit values), the flags (32 bits), then
// the tile. A cut computed wrong shows as a write outside the surface.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/core/CByteReader.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidTile.h"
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

    CResTile res; // free-standing: it frees the copy
    res.m_pData = new BYTE[nSize - nHead + 1];
    std::memcpy(res.m_pData, pData + nHead, nSize - nHead);
    res.m_nResSize = (DWORD)(nSize - nHead);
    res.m_dwFlags = CRES_LOADED;
    IDirectDrawSurface* pBack = s_video.Mode().GetSurface(CVIDORV_SURFACE_BACK);
    CVidTile tile;
    tile.SetRes(&res);
    tile.Render(pBack, x, y, rClip, dwFlags);
    tile.RenderStencil(pBack, x, y, &res, rClip, dwFlags);
    tile.RenderBlend(pBack, x, y, rClip, &res, (int)(dwFlags & 0xFF), dwFlags);
    tile.SetRes(nullptr);
    return 0;
}
