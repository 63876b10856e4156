// The 24- and 32-bit renderers. A 24-bit pixel is its low 16 bits followed by its third
// byte; a 32-bit pixel is one word whose top byte carries no colour on the screen but is
// the alpha of textures. The blends are integer arithmetic on the three channel bytes.
#include <algorithm>
#include <cstring>

#include "sarnic/video/CVidCell.h"
#include "sarnic/core/SnUtil.h"

namespace {

using Pixel24 = CVidCellWalk::Pixel<3>;
using Pixel32 = CVidCellWalk::Pixel<4>;

inline DWORD Byte(DWORD v, int k)
{
    return (v >> (8 * k)) & 0xFF;
}

DWORD Brightest(DWORD s, DWORD d)
{
    return std::max(s & 0xFF, d & 0xFF) | std::max(s & 0xFF00, d & 0xFF00) | std::max(s & 0xFF0000, d & 0xFF0000);
}

DWORD Translucent(DWORD s, DWORD d, DWORD t)
{
    DWORD v = 0;
    for (int k = 0; k < 3; ++k)
        v |= ((Byte(s, k) * (256 - t) + Byte(d, k) * t) >> 8) << (8 * k);
    return v;
}

// Under the shadow index (while the shadow is drawn) the destination is halved by dwHalf;
// every other index takes its colour.
template <int BYTES>
auto ShadowRule(const DWORD* pTable, BOOL bShadow, DWORD dwHalf)
{
    using P = CVidCellWalk::Pixel<BYTES>;
    return [=](BYTE* p, BYTE i) {
        if (bShadow && i == CVidCell::SHADOW_INDEX)
            P::Store(p, (P::Load(p) >> 1) & dwHalf);
        else
            P::Store(p, pTable[i]);
    };
}

} // namespace


BOOL CVidCell::RenderPlain24(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    return RenderPlainAt<3>(pDest, nPitch, dwFlags, 255);
}

BOOL CVidCell::RenderPlain32(BYTE* pDest, LONG nPitch, DWORD dwFlags, DWORD nAlpha)
{
    return RenderPlainAt<4>(pDest, nPitch, dwFlags, nAlpha);
}

template <int BYTES>
BOOL CVidCell::RenderShadowAt(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, BYTES * 8, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    // 32 bits halve the three colour bytes and clear the alpha.
    const DWORD dwHalf = BYTES == 3 ? HalfMask(format) : 0x7F7F7F;
    CVidCellWalk::Frame<BYTES, false>(frame, pDest, nPitch, ShadowRule<BYTES>(g_aPaletteLookup, m_bDrawShadow, dwHalf));
    return TRUE;
}

BOOL CVidCell::RenderShadow24(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    return RenderShadowAt<3>(pDest, nPitch, dwFlags);
}

BOOL CVidCell::RenderShadow32(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    return RenderShadowAt<4>(pDest, nPitch, dwFlags);
}

BOOL CVidCell::RenderBrightest24(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 24, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    CVidCellWalk::Frame<3, false>(frame, pDest, nPitch,
                                  [=](BYTE* p, BYTE i) { Pixel24::Store(p, Brightest(pTable[i], Pixel24::Load(p))); });
    return TRUE;
}

BOOL CVidCell::RenderBrightest32(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 32, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    // Compressed frames leave the destination alone under dark literals (every channel
    // below 16).
    const BOOL bCompressed = frame.bCompressed;
    CVidCellWalk::Frame<4, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pTable[i];
        if (bCompressed && (s & 0xF0F0F0) == 0)
            return;
        DWORD d = Pixel32::Load(p);
        Pixel32::Store(p, (d & 0xFF000000) | Brightest(s, d));
    });
    return TRUE;
}

BOOL CVidCell::RenderTranslucent24(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal)
{
    // Translucency values come with game data: out-of-range ones are held to 0 .. 256.
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 24, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    const DWORD dwKey = format.dwColorKey;
    const DWORD t = (DWORD)std::clamp(nTransVal, 0, 256);
    CVidCellWalk::Frame<3, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pTable[i];
        if ((s & 0xFFFFFF) == dwKey)
            return;
        Pixel24::Store(p, Translucent(s, Pixel24::Load(p), t));
    });
    return TRUE;
}

BOOL CVidCell::RenderTranslucent32(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal)
{
    // Translucency values come with game data: out-of-range ones are held to 0 .. 256.
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 32, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    const DWORD dwKey = format.dwColorKey;
    const DWORD t = (DWORD)std::clamp(nTransVal, 0, 256);
    CVidCellWalk::Frame<4, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pTable[i];
        if ((s & 0xFFFFFF) == dwKey) {
            Pixel32::Store(p, dwKey);
            return;
        }
        DWORD d = Pixel32::Load(p);
        Pixel32::Store(p, (d & 0xFF000000) | Translucent(s, d, t));
    });
    return TRUE;
}

BOOL CVidCell::RenderBlendBright24(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 24, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    CVidCellWalk::Frame<3, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pTable[i];
        DWORD d = Pixel24::Load(p);
        DWORD nDest = (Byte(d, 0) + Byte(d, 1) + Byte(d, 2)) >> 3;
        DWORD a = (Byte(s, 0) + Byte(s, 1) + Byte(s, 2)) / 3;
        if (a < nDest)
            return;
        DWORD v = 0;
        for (int k = 0; k < 3; ++k)
            v |= ((Byte(d, k) * (255 - a) + Byte(s, k) * a) >> 8) << (8 * k);
        Pixel24::Store(p, v);
    });
    return TRUE;
}

BOOL CVidCell::RenderBlendBright32(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    // This renderer converts into a table of its own: the shared one stays as it was.
    DWORD aLookup[256];
    std::memcpy(aLookup, g_aPaletteLookup, sizeof(aLookup));
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 32, aLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = aLookup;
    CVidCellWalk::Frame<4, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pTable[i];
        DWORD nSum = Byte(s, 0) + Byte(s, 1) + Byte(s, 2);
        if (nSum <= 129)
            return;
        if (nSum >= 652) {
            Pixel32::Store(p, s);
            return;
        }
        DWORD a = (nSum * 42) >> 7;
        DWORD d = Pixel32::Load(p);
        DWORD nDest = (Byte(d, 0) >> 3) + (Byte(d, 1) >> 3) + (Byte(d, 2) >> 3);
        if (a < nDest)
            return;
        DWORD v = 0;
        for (int k = 0; k < 3; ++k)
            v |= ((Byte(s, k) * a + Byte(d, k) * (255 - a)) >> 8) << (8 * k);
        Pixel32::Store(p, v);
    });
    return TRUE;
}

BOOL CVidCell::RenderClipped24(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, DWORD /*dwFlags*/,
                               POINT ptSource)
{
    return RenderClippedAt<3>(pSurface, nPitch, x, y, rClip, ptSource);
}

BOOL CVidCell::RenderClipped32(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, DWORD /*dwFlags*/,
                               POINT ptSource, BOOL bAlphaMask)
{
    if (!bAlphaMask)
        return RenderClippedAt<4>(pSurface, nPitch, x, y, rClip, ptSource);
    CVidCellFrameData frame;
    int nBegin = BeginClipped(frame, rClip, ptSource);
    if (nBegin <= 0)
        return nBegin == 0;
    // The mask keeps the colour bytes: transparent pixels clear the alpha, literals scale it
    // by their index.
    CVidCellWalk::Clipped<4, true>(
        frame, pSurface, nPitch, x, y, rClip, ptSource,
        [](BYTE* p, BYTE i) {
            DWORD d = Pixel32::Load(p);
            Pixel32::Store(p, (d & 0x00FFFFFF) | ((((d >> 24) * i) >> 8) << 24));
        },
        [](BYTE* p) { Pixel32::Store(p, Pixel32::Load(p) & 0x00FFFFFF); });
    return TRUE;
}
