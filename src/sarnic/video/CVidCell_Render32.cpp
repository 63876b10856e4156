// The 24- and 32-bit renderers. A 24-bit pixel is its low 16 bits followed by its third
// byte; a 32-bit pixel is one word whose top byte carries no colour on the screen but is
// the alpha of textures. The blends are integer arithmetic on the three channel bytes.
#include <algorithm>
#include <cstring>

#include "CVidCell.h"
#include "SnUtil.h"

namespace {

inline DWORD Load24(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16);
}

inline void Store24(BYTE* p, DWORD v)
{
    WORD w = (WORD)v;
    std::memcpy(p, &w, 2);
    p[2] = (BYTE)(v >> 16);
}

inline DWORD Load32(const BYTE* p)
{
    DWORD v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void Store32(BYTE* p, DWORD v)
{
    std::memcpy(p, &v, 4);
}

inline DWORD Byte(DWORD v, int k)
{
    return (v >> (8 * k)) & 0xFF;
}

DWORD HalfMask(const CVidPaletteFormat& format)
{
    return ((format.dwRedMask >> 1) & format.dwRedMask) + ((format.dwGreenMask >> 1) & format.dwGreenMask) +
           ((format.dwBlueMask >> 1) & format.dwBlueMask);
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

} // namespace


BOOL CVidCell::RenderPlain24(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 24, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    const DWORD dwKey = format.dwColorKey;
    (void)dwKey;
    CVidCellWalk::Frame<3, false>(frame, pDest, nPitch, [pTable](BYTE* p, BYTE i) { Store24(p, pTable[i]); });
    return TRUE;
}

BOOL CVidCell::RenderPlain32(BYTE* pDest, LONG nPitch, DWORD dwFlags, DWORD nAlpha)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 32, g_aPaletteLookup, dwFlags, nAlpha, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    const DWORD dwKey = format.dwColorKey;
    (void)dwKey;
    CVidCellWalk::Frame<4, false>(frame, pDest, nPitch, [pTable](BYTE* p, BYTE i) { Store32(p, pTable[i]); });
    return TRUE;
}

BOOL CVidCell::RenderShadow24(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 24, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    const DWORD dwKey = format.dwColorKey;
    (void)dwKey;
    const DWORD dwHalf = HalfMask(format);
    const BOOL bShadow = m_bDrawShadow;
    CVidCellWalk::Frame<3, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        if (bShadow && i == SHADOW_INDEX)
            Store24(p, (Load24(p) >> 1) & dwHalf);
        else
            Store24(p, pTable[i]);
    });
    return TRUE;
}

BOOL CVidCell::RenderShadow32(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 32, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    const DWORD dwKey = format.dwColorKey;
    (void)dwKey;
    const BOOL bShadow = m_bDrawShadow;
    CVidCellWalk::Frame<4, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        if (bShadow && i == SHADOW_INDEX)
            Store32(p, (Load32(p) >> 1) & 0x7F7F7F);
        else
            Store32(p, pTable[i]);
    });
    return TRUE;
}

BOOL CVidCell::RenderBrightest24(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 24, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup;
    const DWORD dwKey = format.dwColorKey;
    (void)dwKey;
    CVidCellWalk::Frame<3, false>(frame, pDest, nPitch,
                                  [=](BYTE* p, BYTE i) { Store24(p, Brightest(pTable[i], Load24(p))); });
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
    const DWORD dwKey = format.dwColorKey;
    (void)dwKey;
    // Compressed frames leave the destination alone under dark literals (every channel
    // below 16).
    const BOOL bCompressed = frame.bCompressed;
    CVidCellWalk::Frame<4, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pTable[i];
        if (bCompressed && (s & 0xF0F0F0) == 0)
            return;
        DWORD d = Load32(p);
        Store32(p, (d & 0xFF000000) | Brightest(s, d));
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
        Store24(p, Translucent(s, Load24(p), t));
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
            Store32(p, dwKey);
            return;
        }
        DWORD d = Load32(p);
        Store32(p, (d & 0xFF000000) | Translucent(s, d, t));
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
    const DWORD dwKey = format.dwColorKey;
    (void)dwKey;
    CVidCellWalk::Frame<3, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pTable[i];
        DWORD d = Load24(p);
        DWORD nDest = (Byte(d, 0) + Byte(d, 1) + Byte(d, 2)) >> 3;
        DWORD a = (Byte(s, 0) + Byte(s, 1) + Byte(s, 2)) / 3;
        if (a < nDest)
            return;
        DWORD v = 0;
        for (int k = 0; k < 3; ++k)
            v |= ((Byte(d, k) * (255 - a) + Byte(s, k) * a) >> 8) << (8 * k);
        Store24(p, v);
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
    const DWORD dwKey = format.dwColorKey;
    (void)dwKey;
    CVidCellWalk::Frame<4, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pTable[i];
        DWORD nSum = Byte(s, 0) + Byte(s, 1) + Byte(s, 2);
        if (nSum <= 129)
            return;
        if (nSum >= 652) {
            Store32(p, s);
            return;
        }
        DWORD a = (nSum * 42) >> 7;
        DWORD d = Load32(p);
        DWORD nDest = (Byte(d, 0) >> 3) + (Byte(d, 1) >> 3) + (Byte(d, 2) >> 3);
        if (a < nDest)
            return;
        DWORD v = 0;
        for (int k = 0; k < 3; ++k)
            v |= ((Byte(s, k) * a + Byte(d, k) * (255 - a)) >> 8) << (8 * k);
        Store32(p, v);
    });
    return TRUE;
}

BOOL CVidCell::RenderClipped24(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, DWORD /*dwFlags*/,
                               POINT ptSource)
{
    SN_ASSERT(ptSource.x >= 0 && ptSource.y >= 0, "ptSource.x >= 0 && ptSource.y >= 0");
    SN_ASSERT(rClip.top >= 0 && rClip.top <= rClip.bottom && rClip.left >= 0 && rClip.left <= rClip.right,
              "rClip.top >= 0 && rClip.top <= rClip.bottom && rClip.left >= 0 && rClip.left <= rClip.right");
    CVidCellFrameData frame;
    if (m_pFrame == nullptr || m_pFrame->nWidth == 0 || m_pFrame->nHeight == 0)
        return TRUE;
    if (!GetFrameData(frame))
        return FALSE;
    const DWORD* pTable = g_aPaletteLookup;
    CVidCellWalk::Clipped<3, false>(
        frame, pSurface, nPitch, x, y, rClip, ptSource, [pTable](BYTE* p, BYTE i) { Store24(p, pTable[i]); },
        [](BYTE*) {});
    return TRUE;
}

BOOL CVidCell::RenderClipped32(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, DWORD /*dwFlags*/,
                               POINT ptSource, BOOL bAlphaMask)
{
    SN_ASSERT(ptSource.x >= 0 && ptSource.y >= 0, "ptSource.x >= 0 && ptSource.y >= 0");
    SN_ASSERT(rClip.top >= 0 && rClip.top <= rClip.bottom && rClip.left >= 0 && rClip.left <= rClip.right,
              "rClip.top >= 0 && rClip.top <= rClip.bottom && rClip.left >= 0 && rClip.left <= rClip.right");
    CVidCellFrameData frame;
    if (m_pFrame == nullptr || m_pFrame->nWidth == 0 || m_pFrame->nHeight == 0)
        return TRUE;
    if (!GetFrameData(frame))
        return FALSE;
    const DWORD* pTable = g_aPaletteLookup;
    if (!bAlphaMask) {
        CVidCellWalk::Clipped<4, false>(
            frame, pSurface, nPitch, x, y, rClip, ptSource, [pTable](BYTE* p, BYTE i) { Store32(p, pTable[i]); },
            [](BYTE*) {});
        return TRUE;
    }
    // The mask keeps the colour bytes: transparent pixels clear the alpha, literals scale it
    // by their index.
    CVidCellWalk::Clipped<4, true>(
        frame, pSurface, nPitch, x, y, rClip, ptSource,
        [](BYTE* p, BYTE i) {
            DWORD d = Load32(p);
            Store32(p, (d & 0x00FFFFFF) | ((((d >> 24) * i) >> 8) << 24));
        },
        [](BYTE* p) { Store32(p, Load32(p) & 0x00FFFFFF); });
    return TRUE;
}
