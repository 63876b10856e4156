// The 16-bit renderers: one lookup per literal pixel, runs skipped by arithmetic (in the
// shared walks), no call and no allocation in the pixel loops. Each effect renderer
// converts the palette itself; the clipped one uses the table the caller converted.
#include <algorithm>
#include <cstring>

#include "sarnic/video/CVidCell.h"
#include "sarnic/core/SnUtil.h"

namespace {

using Pixel16 = CVidCellWalk::Pixel<2>;

} // namespace

BOOL CVidCell::RenderPlain16(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    return RenderPlainAt<2>(pDest, nPitch, dwFlags, 255);
}

BOOL CVidCell::RenderClipped16(BYTE* pSurface, LONG nPitch, POINT ptCorner, const RECT& rClip, DWORD /*dwFlags*/,
                               POINT ptSource)
{
    return RenderClippedAt<2>(pSurface, nPitch, ptCorner.x, ptCorner.y, rClip, ptSource);
}

BOOL CVidCell::RenderShadow16(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 16, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pLookup = g_aPaletteLookup.Read();
    const DWORD dwHalf = HalfMask(format);
    if (!m_bDrawShadow) {
        CVidCellWalk::Frame<2, false>(frame, pDest, nPitch, CVidCellWalk::Lookup<2>(pLookup));
        return TRUE;
    }
    // Plain frames darken under index 0 too (when it is not the transparent index).
    const BOOL bPlain = !frame.bCompressed;
    CVidCellWalk::Frame<2, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        if (i == SHADOW_INDEX || (bPlain && i == 0))
            Pixel16::Store(p, (Pixel16::Load(p) >> 1) & dwHalf);
        else
            Pixel16::Store(p, pLookup[i]);
    });
    return TRUE;
}

BOOL CVidCell::RenderBrightest16(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 16, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pLookup = g_aPaletteLookup.Read();
    const DWORD r = format.dwRedMask, g = format.dwGreenMask, b = format.dwBlueMask;
    CVidCellWalk::Frame<2, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pLookup[i] & 0xFFFF;
        DWORD d = Pixel16::Load(p);
        Pixel16::Store(p, std::max(s & r, d & r) | std::max(s & g, d & g) | std::max(s & b, d & b));
    });
    return TRUE;
}

BOOL CVidCell::RenderTranslucent16(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal)
{
    // Translucency values come with game data: out-of-range ones are held to 0 .. 256.
    if (g_pTranslucencyTable == nullptr && !CVidImage::BuildTranslucencyTable())
        return FALSE;
    CVidCellFrameData frame;
    int nBegin = BeginFrame(frame);
    if (nBegin <= 0)
        return nBegin == 0;
    // A weight of 32 keeps the destination; the table holds weights up to 31 only.
    const DWORD w = (DWORD)std::clamp(nTransVal, 0, 256) >> 3;
    if (w >= 32)
        return TRUE;
    CVidPaletteFormat format = CVidPalette::GetScreenFormat(16);
    PrepareLookup(g_aPaletteLookup, 16, dwFlags, 255, TRUE, format.dwColorKey);
    const DWORD* pLookup = g_aPaletteLookup.Read();
    const BYTE* pTable = g_pTranslucencyTable;
    const DWORD dwKey = format.dwColorKey & 0xFFFF;
    const DWORD rm = format.dwRedMask, gm = format.dwGreenMask, bm = format.dwBlueMask;
    const DWORD rs = format.nRedShift, gs = format.nGreenShift, bs = format.nBlueShift;
    auto rule = [=](BYTE* p, BYTE i) {
        DWORD s = pLookup[i] & 0xFFFF;
        if (s == dwKey)
            return;
        DWORD d = Pixel16::Load(p);
        // Channel values stay below 64, so every index lies inside the table.
        DWORD nRed = pTable[(((d & rm) >> rs) & 63) * 2048 + (((s & rm) >> rs) & 63) * 32 + w];
        DWORD nGreen = pTable[(((d & gm) >> gs) & 63) * 2048 + (((s & gm) >> gs) & 63) * 32 + w];
        DWORD nBlue = pTable[(((d & bm) >> bs) & 63) * 2048 + (((s & bm) >> bs) & 63) * 32 + w];
        Pixel16::Store(p, (nRed << rs) | (nGreen << gs) | (nBlue << bs));
    };
    // Plain frames blend every pixel whose value is not the key, the transparent index too.
    if (frame.bCompressed)
        CVidCellWalk::Frame<2, false>(frame, pDest, nPitch, rule);
    else
        CVidCellWalk::Frame<2, true>(frame, pDest, nPitch, rule);
    return TRUE;
}

BOOL CVidCell::RenderBlendBright16(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 16, g_aPaletteLookup, dwFlags, 255, FALSE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pLookup = g_aPaletteLookup.Read();
    const DWORD rm = format.dwRedMask, gm = format.dwGreenMask, bm = format.dwBlueMask;
    const DWORD rs = format.nRedShift, gs = format.nGreenShift, bs = format.nBlueShift;
    // A source shows in proportion to its brightness k of 41: 5-5-5 sources reach 31, 5-6-5
    // ones 41. Other formats are held to 41 so that the weights stay positive.
    CVidCellWalk::Frame<2, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pLookup[i] & 0xFFFF;
        DWORD d = Pixel16::Load(p);
        DWORD sr = (s & rm) >> rs, sg = (s & gm) >> gs, sb = (s & bm) >> bs;
        DWORD dr = (d & rm) >> rs, dg = (d & gm) >> gs, db = (d & bm) >> bs;
        DWORD k = std::min<DWORD>(41, (sr + sg + sb) / 3);
        DWORD nRed = ((41 - k) * dr + k * sr) / 41;
        DWORD nGreen = ((41 - k) * dg + k * sg) / 41;
        DWORD nBlue = ((41 - k) * db + k * sb) / 41;
        Pixel16::Store(p, (nRed << rs) | (nGreen << gs) | (nBlue << bs));
    });
    return TRUE;
}
