// Bitmaps are drawn through a lock of the target surface, rows bottom-up as they are
// stored. True-colour bitmaps without effects take the plain packing workers; with effects
// the factors are set up once per draw and the per-pixel steps are those of a palette
// conversion, so a bitmap and a cell under the same flags look alike.
#include "sarnic/video/CVidBitmap.h"

#include <algorithm>
#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/core/SnUtil.h"

namespace {

// memcpy lets p sit at an odd address and keeps clear of the aliasing rules that a cast to WORD*
// would break.
inline void Store16(BYTE* p, DWORD v)
{
    WORD w = (WORD)v;
    memcpy(p, &w, 2);
}
inline DWORD Load16(const BYTE* p)
{
    WORD w;
    memcpy(&w, p, 2);
    return w;
}
// Writes three bytes, lowest first. A four-byte store would spill into the next pixel, or past the
// end of the last one in the row.
inline void Store24(BYTE* p, DWORD v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
    p[2] = (BYTE)(v >> 16);
}
inline DWORD Load24(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16);
}
inline void Store32(BYTE* p, DWORD v)
{
    memcpy(p, &v, 4);
}
inline DWORD Load32(const BYTE* p)
{
    DWORD v;
    memcpy(&v, p, 4);
    return v;
}

// BYTES is fixed at compile time, so the row loops carry no branch on the depth. A size other than
// 2 or 3 is handled as 4.
template <int BYTES> inline void StorePixel(BYTE* p, DWORD v)
{
    if constexpr (BYTES == 2)
        Store16(p, v);
    else if constexpr (BYTES == 3)
        Store24(p, v);
    else
        Store32(p, v);
}
template <int BYTES> inline DWORD LoadPixel(const BYTE* p)
{
    if constexpr (BYTES == 2)
        return Load16(p);
    else if constexpr (BYTES == 3)
        return Load24(p);
    else
        return Load32(p);
}

// Channel c (0 red, 1 green, 2 blue) of a screen pixel widened to 8 bits.
inline DWORD Widen(DWORD dwPixel, int c, const CVidPaletteFormat& f)
{
    // The low bits a narrow channel has lost come back as zeros: in a 5-6-5 format full red,
    // 0xF800, gives 31 << 3 = 248, not 255.
    const DWORD aMask[3] = {f.dwRedMask, f.dwGreenMask, f.dwBlueMask};
    const DWORD aShift[3] = {f.nRedShift, f.nGreenShift, f.nBlueShift};
    const DWORD aLoss[3] = {f.nRedLoss, f.nGreenLoss, f.nBlueLoss};
    return ((dwPixel & aMask[c]) >> aShift[c]) << aLoss[c];
}

// The reverse of Widen. Each channel must already lie in 0..255, since a larger one would run into
// its neighbour's bits. In 5-6-5, red 200 becomes 200 >> 3 = 25 and is stored as 25 << 11.
inline DWORD Pack(DWORD r, DWORD g, DWORD b, const CVidPaletteFormat& f)
{
    return ((r >> f.nRedLoss) << f.nRedShift) | ((g >> f.nGreenLoss) << f.nGreenShift) |
           ((b >> f.nBlueLoss) << f.nBlueShift);
}

// Applies the screen's brightness, then its contrast, to one colour. Brightness shrinks the
// distance to white: at 55, black becomes 255 - (255 * 200 >> 8) = 56.
COLORREF BrightnessContrast(COLORREF rgb, const CVidPaletteFormat& f)
{
    DWORD a[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    for (DWORD& c : a) {
        if (f.nBrightness != 0)
            c = 255 - (((255 - c) * (255 - (DWORD)f.nBrightness)) >> 8);
        // Contrast counts in eighths above 1, so 4 means one and a half times: 100 becomes 150,
        // and 200 would become 300 and is capped at 255.
        if (f.nContrast != 0)
            c = std::min<DWORD>(255, (c * (8 + (DWORD)f.nContrast)) >> 3);
    }
    return RGB((BYTE)a[0], (BYTE)a[1], (BYTE)a[2]);
}

// Copies indexed pixels through the global lookup, whose entries are already screen pixels; Render
// realizes the palette into it just before. pDest is the bottom row and the walk goes up the
// surface while the source runs forward. There is no key test: each pixel of the cut is written.
template <int BYTES> void Rows8(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra)
{
    const DWORD* pLookup = g_aPaletteLookup.Read();
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pDest - (ptrdiff_t)y * nPitch;
        for (int x = 0; x < size.cx; ++x, pRow += BYTES)
            StorePixel<BYTES>(pRow, pLookup[pSource[x]]);
        pSource += size.cx + nSourceExtra;
    }
}

// Copies true-colour pixels without effects. When keyed, pure green leaves the target as it is;
// with the shadow flag as well, pure black darkens the target instead of covering it. Without the
// key flag both colours are drawn like any other.
template <int BYTES>
void Rows24(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra, DWORD dwFlags,
            const CVidPaletteFormat& f)
{
    BOOL bKeyed = (dwFlags & CVIDBITMAP_KEYED) != 0;
    BOOL bShadow = bKeyed && (dwFlags & CVIDIMG_SHADOW) != 0;
    // At 32 bits a keyed draw also fills the top byte: 0xFF for a drawn pixel, 0x80 for a shadow.
    // Skipped pixels keep the top byte they had.
    DWORD dwTop = BYTES == 4 && bKeyed ? 0xFF000000 : 0;
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pDest - (ptrdiff_t)y * nPitch;
        const BYTE* pIn = pSource;
        for (int x = 0; x < size.cx; ++x, pRow += BYTES, pIn += 3) {
            // Stored pixels run blue, green, red.
            DWORD b = pIn[0], g = pIn[1], r = pIn[2];
            if (bKeyed && r == 0 && g == 255 && b == 0)
                continue;
            if (bShadow && r == 0 && g == 0 && b == 0) {
                DWORD d = LoadPixel<BYTES>(pRow);
                // The channels are halved one by one in 8 bits, so no bit slips from one channel
                // into the next. A 5-6-5 red read as 248 becomes 124 and is packed as 15.
                DWORD v = Pack(Widen(d, 0, f) >> 1, Widen(d, 1, f) >> 1, Widen(d, 2, f) >> 1, f);
                StorePixel<BYTES>(pRow, BYTES == 4 ? v | 0x80000000 : v);
                continue;
            }
            StorePixel<BYTES>(pRow, Pack(r, g, b, f) | dwTop);
        }
        // nSourceExtra steps over the columns cut off by the clip together with the row's padding,
        // to the first drawn pixel of the next stored row.
        pSource += size.cx * 3 + nSourceExtra;
    }
}

// Takes each pixel through key test, shadow, grey, tint, lighten and light, in that order, using
// the factors that GetFactors prepared. Key and shadow are judged on the stored colour, before any
// effect, so an effect can neither make a pixel transparent nor turn it into a shadow.
template <int BYTES>
void RowsEffects(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra, DWORD dwFlags,
                 const CVidPaletteFormat& f, const CVidBitmapFactors& k)
{
    BOOL bKeyed = (dwFlags & CVIDBITMAP_KEYED) != 0;
    BOOL bShadow = bKeyed && (dwFlags & CVIDIMG_SHADOW) != 0;
    BOOL bGrey = (dwFlags & CVIDPALETTE_GREY) != 0;
    // At 16 bits any pure green result is moved off the key; at 24 and 32 bits only what
    // the light step made so.
    BOOL bAvoidKey = bKeyed && (BYTES == 2 || k.bLight);
    DWORD dwTop = BYTES == 4 && bKeyed ? 0xFF000000 : 0;
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pDest - (ptrdiff_t)y * nPitch;
        const BYTE* pIn = pSource;
        for (int x = 0; x < size.cx; ++x, pRow += BYTES, pIn += 3) {
            DWORD c[3] = {pIn[2], pIn[1], pIn[0]};
            if (bKeyed && c[0] == 0 && c[1] == 255 && c[2] == 0)
                continue;
            if (bShadow && c[0] == 0 && c[1] == 0 && c[2] == 0) {
                DWORD d = LoadPixel<BYTES>(pRow);
                // The target is averaged with the shadow colour, which is black raised by the
                // screen's brightness. With a shadow channel of 56 a target of 248 becomes 152;
                // with 0 this is the same halving as in Rows24.
                DWORD v = Pack((k.aShadow[0] + Widen(d, 0, f)) >> 1, (k.aShadow[1] + Widen(d, 1, f)) >> 1,
                               (k.aShadow[2] + Widen(d, 2, f)) >> 1, f);
                StorePixel<BYTES>(pRow, BYTES == 4 ? v | 0x80000000 : v);
                continue;
            }
            // The sum is divided by four, not three, so grey comes out darker than the average:
            // white, 765 in sum, becomes 191.
            if (bGrey)
                c[0] = c[1] = c[2] = (c[0] + c[1] + c[2]) >> 2;
            for (int i = 0; i < 3; ++i) {
                // Each step is a fixed-point product. A tint factor of 128 with shift 8 turns 200
                // into 100.
                if (k.bTint)
                    c[i] = (DWORD)((c[i] * k.aTint[i]) >> k.nTintShift);
                // Works on the distance to white, so a factor of 0 gives white. The inner cap is
                // needed because the subtraction is unsigned: a channel above 255 would wrap round
                // to a huge number.
                if (k.bLighten)
                    c[i] = 255 - (DWORD)(((255 - std::min<DWORD>(c[i], 255)) * k.aLighten[i]) >> k.nLightenShift);
                // Eight is the neutral light factor: 12 turns 100 into 150.
                if (k.bLight)
                    c[i] = std::min<DWORD>(255, (c[i] * k.aLight[i]) >> 3);
                // Pack needs 8-bit channels whichever of the steps ran.
                c[i] = std::min<DWORD>(c[i], 255);
            }
            if (bAvoidKey && c[0] == 0 && c[1] == 255 && c[2] == 0)
                c[1] = 254;
            StorePixel<BYTES>(pRow, Pack(c[0], c[1], c[2], f) | dwTop);
        }
        pSource += size.cx * 3 + nSourceExtra;
    }
}

} // namespace

CVidBitmap::CVidBitmap(const CResRef& resRef, BOOL bDoubleSize)
{
    SetResRef(resRef, bDoubleSize);
}

// A bit count of 8 or 4 given here lets GetPixelIndex answer before the first draw; Render later
// overwrites it with the resource's own.
CVidBitmap::CVidBitmap(const CResRef& resRef, BOOL bDoubleSize, SHORT nBitCount)
{
    SetResRef(resRef, bDoubleSize);
    m_nBitCount = nBitCount;
}

void CVidBitmap::SetResRef(const CResRef& resRef, BOOL bDoubleSize)
{
    m_cResBitmap.SetResRef(resRef, TRUE, TRUE);
    m_bDoubleSize = bDoubleSize;
}

// Makes the bitmap data available for one operation. bDemanded says that the caller already holds
// it, and then nothing is demanded here. After TRUE, each way out must go through ReleaseFor with
// the same flag; after FALSE there is nothing to release.
BOOL CVidBitmap::DemandFor(BOOL bDemanded)
{
    if (m_cResBitmap.GetRes() == nullptr)
        return FALSE;
    return bDemanded || m_cResBitmap.Demand() != nullptr;
}

// Gives back just what DemandFor took itself; a caller's own demand stays in force.
void CVidBitmap::ReleaseFor(BOOL bDemanded)
{
    if (!bDemanded)
        m_cResBitmap.Release();
}

// Gives -1 when there is no resource or its data can't be had. The count is copied out before the
// release, as the data may not be there afterwards.
int CVidBitmap::GetBitCount(BOOL bDemanded)
{
    if (!DemandFor(bDemanded))
        return -1;
    int nBitCount = m_cResBitmap.GetRes()->GetBitCount();
    ReleaseFor(bDemanded);
    return nBitCount;
}

// size is left untouched on failure. The dimensions are those of the doubled image when
// m_bDoubleSize is set.
BOOL CVidBitmap::GetImageDimensions(SIZE& size, BOOL bDemanded)
{
    if (!DemandFor(bDemanded))
        return FALSE;
    int nWidth = 0, nHeight = 0;
    m_cResBitmap.GetRes()->GetImageSize(nWidth, nHeight, m_bDoubleSize);
    size = SIZE{nWidth, nHeight};
    ReleaseFor(bDemanded);
    return TRUE;
}

BOOL CVidBitmap::GetPixelColor(RGBQUAD& rgbColor, int x, int y, BOOL bDemanded)
{
    if (!DemandFor(bDemanded))
        return FALSE;
    DWORD dwValue = 0;
    BOOL bOk = m_cResBitmap.GetRes()->GetPixel(x, y, dwValue, m_bDoubleSize);
    // The value carries blue in its low byte, the order of RGBQUAD's fields: 0x00FF8040 gives blue
    // 0x40, green 0x80 and red 0xFF. rgbColor stays as it was when GetPixel fails.
    if (bOk)
        rgbColor = RGBQUAD{(BYTE)dwValue, (BYTE)(dwValue >> 8), (BYTE)(dwValue >> 16), (BYTE)(dwValue >> 24)};
    ReleaseFor(bDemanded);
    return bOk;
}

BOOL CVidBitmap::GetPixelIndex(BYTE& nIndex, int x, int y, BOOL bDemanded)
{
    // The bit count a draw found comes from the file: a true-colour map is reported, not fatal.
    if (m_nBitCount != CVIDBITMAP_8BIT && m_nBitCount != CVIDBITMAP_4BIT) {
        SnReport(__LINE__, __FILE__, "(m_nBitCount == CVIDBITMAP_8BIT || m_nBitCount == CVIDBITMAP_4BIT)");
        return FALSE;
    }
    if (!DemandFor(bDemanded))
        return FALSE;
    CResBitmap* pRes = m_cResBitmap.GetRes();
    // m_nBitCount is what this object last recorded; the resource is asked as well, since an index
    // can be read only from a map that really is 8 or 4 bits deep.
    BOOL bOk = pRes->GetBitCount() == 8 || pRes->GetBitCount() == 4;
    if (bOk)
        nIndex = pRes->GetPixelIndex(x, y, m_bDoubleSize);
    ReleaseFor(bDemanded);
    return bOk;
}

// A failed read gives 0 too, which can't be told from a real index 0. Callers that care use
// GetPixelIndex and its result.
BYTE CVidBitmap::GetPixelValue(int x, int y, BOOL bDemanded)
{
    BYTE nIndex = 0;
    return GetPixelIndex(nIndex, x, y, bDemanded) ? nIndex : 0;
}

// Folds the draw flags, the screen format and the bitmap's own effects into one factor and one
// shift per step, so that RowsEffects does a single multiplication for each. The fixed effects
// come first, then the pulsing ones are multiplied or added in, and last the tint is withdrawn.
CVidBitmapFactors CVidBitmap::GetFactors(DWORD dwFlags, const CVidPaletteFormat& format) const
{
    CVidBitmapFactors k;
    const CVidColorEffects& e = m_cColorEffects;
    const DWORD aTint[3] = {GetRValue(e.m_rgbTintColor), GetGValue(e.m_rgbTintColor), GetBValue(e.m_rgbTintColor)};
    const COLORREF g = format.rgbGlobalTint;
    const DWORD aGlobal[3] = {GetRValue(g), GetGValue(g), GetBValue(g)};
    uint64_t nUnit = 1;
    BOOL bTint = (dwFlags & CVIDPALETTE_TINT) != 0, bGlobal = (dwFlags & CVIDPALETTE_GLOBAL_TINT) != 0;
    for (int i = 0; i < 3; ++i)
        k.aTint[i] = bTint && bGlobal ? aTint[i] * aGlobal[i] : bTint ? aTint[i] : bGlobal ? aGlobal[i] : 1;
    // Each 8-bit colour multiplied in adds 8 to the shift. nUnit follows it as the factor of a
    // white tint, 255 or 255 * 255 = 65025, which the withdrawal below aims for.
    k.nTintShift = bTint && bGlobal ? 16 : (bTint || bGlobal) ? 8 : 0;
    nUnit = bTint && bGlobal ? 65025 : (bTint || bGlobal) ? 255 : 1;
    k.bTint = bTint || bGlobal;

    DWORD nBright = format.nBrightness;
    const COLORREF l = e.m_rgbLightenColor;
    const DWORD aLighten[3] = {GetRValue(l), GetGValue(l), GetBValue(l)};
    // The factor is the share of the distance to white that remains. Lighten 55 and brightness 55
    // each leave 200, together 40000 with shift 16: a black channel becomes 255 - (255 * 40000 >>
    // 16) = 100.
    for (int i = 0; i < 3; ++i) {
        if (dwFlags & CVIDPALETTE_LIGHTEN)
            k.aLighten[i] = nBright != 0 ? (255 - aLighten[i]) * (255 - nBright) : 255 - aLighten[i];
        else
            k.aLighten[i] = nBright != 0 ? 255 - nBright : 1;
    }
    k.nLightenShift = (dwFlags & CVIDPALETTE_LIGHTEN) ? (nBright != 0 ? 16 : 8) : (nBright != 0 ? 8 : 0);
    k.bLighten = (dwFlags & CVIDPALETTE_LIGHTEN) || nBright != 0;

    DWORD nContrast = format.nContrast;
    const DWORD aLight[3] = {e.m_nLightRed, e.m_nLightGreen, e.m_nLightBlue};
    // Light and contrast add up on the neutral 8: contrast 4 and light 4 give 16, which doubles
    // the channel.
    for (int i = 0; i < 3; ++i)
        k.aLight[i] = 8 + nContrast + ((dwFlags & CVIDPALETTE_LIGHT) ? aLight[i] : 0);
    k.bLight = (dwFlags & CVIDPALETTE_LIGHT) || nContrast != 0;

    // The image's own pulsing effects, phased by the update counter and this bitmap's
    // address so that bitmaps pulse out of step.
    DWORD nPhase = (g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0) + (DWORD)(uintptr_t)this;
    // The strengths found here are divided by the period below: t = 0 means no effect and t = p
    // the full one.
    auto strength = [&](BYTE nPeriod) { return CVidPalette::TriangleWave(nPhase, nPeriod); };
    DWORD tL = 0, tG = 0;
    const CVidColorEffect& tint = e.m_aTintEffects[0];
    if (tint.bPresent) {
        BYTE p = e.m_aTintPeriods[0];
        DWORD t = p > 1 ? strength(p) : 0;
        const DWORD a[3] = {GetRValue(tint.rgbColor), GetGValue(tint.rgbColor), GetBValue(tint.rgbColor)};
        // A period of 0 or 1 is a steady tint. Otherwise the factor swings between 255 and the
        // colour: for a channel of 155, at t = 5 of p = 10, it is 255 - 100 * 5 / 10 = 205.
        for (int i = 0; i < 3; ++i)
            k.aTint[i] *= p <= 1 ? a[i] : 255 - (255 - a[i]) * t / p;
        k.nTintShift += 8;
        nUnit *= 255;
        k.bTint = true;
    }
    const CVidColorEffect& lighten = e.m_aLightenEffects[0];
    if (lighten.bPresent) {
        BYTE p = e.m_aLightenPeriods[0];
        // A steady effect has t equal to its period, so period 1 counts as full strength for the
        // withdrawal below and period 0 as none.
        DWORD t = p > 1 ? strength(p) : p;
        tL = t;
        const DWORD a[3] = {GetRValue(lighten.rgbColor), GetGValue(lighten.rgbColor), GetBValue(lighten.rgbColor)};
        // Here the colour itself is scaled, as the factor is the distance left to white: for a
        // channel of 100 at half strength it is 255 - 50 = 205.
        for (int i = 0; i < 3; ++i)
            k.aLighten[i] *= p <= 1 ? 255 - a[i] : 255 - a[i] * t / p;
        k.nLightenShift += 8;
        k.bLighten = true;
    }
    const CVidColorEffect& light = e.m_aLightEffects[0];
    if (light.bPresent) {
        BYTE p = e.m_aLightPeriods[0];
        // Unlike lighten, a steady light has strength 1 for period 0 as well, which is why the
        // period is checked for 0 before the division below.
        DWORD t = p > 1 ? strength(p) : 1;
        tG = t;
        const DWORD a[3] = {GetRValue(light.rgbColor), GetGValue(light.rgbColor), GetBValue(light.rgbColor)};
        // Light is added to the factor, not multiplied in, so its shift stays 3 and a strength of
        // 0 changes nothing.
        for (int i = 0; i < 3; ++i)
            k.aLight[i] += p <= 1 ? a[i] : a[i] * t / p;
        k.bLight = true;
    }
    // While the image pulses with light or lighten its tint is withdrawn in step.
    if ((e.m_nRangeMask & 1) && (tG != 0 || tL != 0)) {
        // The larger raw strength decides, and the period has to come from the same effect or t /
        // p would not be its share. On a tie lighten is taken.
        DWORD t = tG > tL ? tG : tL;
        DWORD p = tG > tL ? e.m_aLightPeriods[0] : e.m_aLightenPeriods[0];
        if (p == 0)
            p = 1;
        // Moves the tint towards nUnit by t / p, reaching it at full strength: 155 of 255 at t = 5
        // of p = 10 becomes 205. The cap keeps the unsigned difference from wrapping. With no tint
        // both values are 1 and nothing moves.
        for (int i = 0; i < 3; ++i)
            k.aTint[i] += (nUnit - std::min<uint64_t>(k.aTint[i], nUnit)) * t / p;
    }
    // Black still goes through brightness and contrast, so that shadows match the rest of a
    // brightened picture.
    COLORREF rgbShadow = BrightnessContrast(0, format);
    k.aShadow[0] = GetRValue(rgbShadow);
    k.aShadow[1] = GetGValue(rgbShadow);
    k.aShadow[2] = GetBValue(rgbShadow);
    return k;
}

// Cuts the bitmap to the clip and the surface, locks that rectangle and passes its rows to the
// worker for the two depths. FALSE means that nothing was drawn here, be it for a failure or for
// an empty cut. In the accelerated mode Render3d does it all and nSurface is not used.
BOOL CVidBitmap::Render(int nSurface, int x, int y, const RECT& rClip, DWORD dwFlags, BOOL bDemanded)
{
    if (g_pSarnic == nullptr)
        return FALSE;
    if (g_pSarnic->cVideo.Is3dAccelerated())
        return Render3d(x, y, rClip, dwFlags, bDemanded);
    CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode();
    CResBitmap* pRes = m_cResBitmap.GetRes();
    if (pMode == nullptr || pRes == nullptr || rClip.right <= rClip.left || rClip.bottom <= rClip.top)
        return FALSE;
    IDirectDrawSurface* pSurface = pMode->GetSurface((DWORD)nSurface);
    if (pSurface == nullptr)
        return FALSE;
    if (!DemandFor(bDemanded))
        return FALSE;
    int nBpp = g_pSarnic->cVideo.GetBitsPerPixels();
    m_nBitCount = (SHORT)pRes->GetBitCount();
    // A 0 here marks a depth with no worker, 4 bits included; the test below turns it away.
    int nBytes = m_nBitCount == 24 ? 3 : m_nBitCount == 8 ? 1 : 0;
    const BYTE* pData = pRes->GetImageData(m_bDoubleSize);
    int nWidth = 0, nHeight = 0;
    pRes->GetImageSize(nWidth, nHeight, m_bDoubleSize);
    DDSURFACEDESC desc{};
    // DirectDraw requires dwSize to be set before the description is passed in.
    desc.dwSize = DDSURFACEDESC_SIZE;
    // An indexed bitmap without colours draws nothing: its indices name none.
    if (nBytes == 0 || pData == nullptr || (nBytes == 1 && pRes->GetPalette() == nullptr) ||
        (nBpp != 16 && nBpp != 24 && nBpp != 32) ||
        pSurface->GetSurfaceDesc(&desc) != DD_OK) {
        ReleaseFor(bDemanded);
        return FALSE;
    }
    // Whatever part of the bitmap lies outside the clip or the surface is cut away: a
    // bitmap is never drawn whole over the clip's edge.
    RECT rDraw{std::max<LONG>({x, rClip.left, 0}), std::max<LONG>({y, rClip.top, 0}),
               std::min<LONG>({x + nWidth, rClip.right, (LONG)desc.dwWidth}),
               std::min<LONG>({y + nHeight, rClip.bottom, (LONG)desc.dwHeight})};
    // From the demand on, each early return releases first, or the data would stay held.
    if (rDraw.right <= rDraw.left || rDraw.bottom <= rDraw.top) {
        ReleaseFor(bDemanded);
        return FALSE;
    }
    // Stored rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes and a stride of 16.
    // For a height of 10 drawn at y = 20 and cut at 28, the source starts 10 - 8 = 2 stored rows
    // in.
    DWORD nStride = ((DWORD)nWidth * (DWORD)nBytes + 3) & ~3u;
    SIZE size{rDraw.right - rDraw.left, rDraw.bottom - rDraw.top};
    // Stored rows run bottom-up: the first drawn one is the bottom row of the cut.
    const BYTE* pSource = pData + (size_t)(nHeight - (rDraw.bottom - y)) * nStride + (size_t)(rDraw.left - x) * nBytes;
    // With that stride of 16 and 3 pixels drawn, 16 - 9 = 7 bytes are stepped over after each row.
    int nExtra = (int)nStride - size.cx * nBytes;
    if (!pMode->LockSurface((DWORD)nSurface, &desc, &rDraw)) {
        ReleaseFor(bDemanded);
        return FALSE;
    }
    // The lock is taken on rDraw, so lpSurface is the cut's top left corner and the workers start
    // at its bottom row. The lock also fills in the pitch.
    BYTE* pDest = (BYTE*)desc.lpSurface + (ptrdiff_t)(size.cy - 1) * desc.lPitch;
    CVidPaletteFormat format = CVidPalette::GetScreenFormat(nBpp);
    if (m_nBitCount == 8) {
        m_cPalette.SetPalette((const RGBQUAD*)pRes->GetPalette(), pRes->GetColorCount(), CVidPalette::TYPE_RESOURCE);
        // The effects go into the lookup table, so the 8-bit workers need none of their own. The
        // table is shared by the whole program and has to be realized before the rows are drawn.
        m_cPalette.Realize(g_aPaletteLookup, nBpp, dwFlags | CVIDPALETTE_NO_RESERVED, &m_cColorEffects, 0, format);
        nBpp == 16   ? RenderRows8To16(pDest, desc.lPitch, pSource, size, nExtra)
        : nBpp == 24 ? RenderRows8To24(pDest, desc.lPitch, pSource, size, nExtra)
                     : RenderRows8To32(pDest, desc.lPitch, pSource, size, nExtra);
    } else if ((dwFlags & 0xFFFF0000) != 0 || BrightnessContrast(0x808080, format) != 0x808080) {
        // Mid grey is the probe for brightness and contrast because both move it: black would hide
        // a contrast, which leaves 0 at 0, and white would hide either.
        CVidBitmapFactors factors = GetFactors(dwFlags, format);
        nBpp == 16   ? RenderRowsEffects16(pDest, desc.lPitch, pSource, size, nExtra, dwFlags, format, factors)
        : nBpp == 24 ? RenderRowsEffects24(pDest, desc.lPitch, pSource, size, nExtra, dwFlags, format, factors)
                     : RenderRowsEffects32(pDest, desc.lPitch, pSource, size, nExtra, dwFlags, format, factors);
    } else {
        nBpp == 16   ? RenderRows24To16(pDest, desc.lPitch, pSource, size, nExtra, dwFlags, format)
        : nBpp == 24 ? RenderRows24To24(pDest, desc.lPitch, pSource, size, nExtra, dwFlags, format)
                     : RenderRows24To32(pDest, desc.lPitch, pSource, size, nExtra, dwFlags, format);
    }
    // The surface is unlocked as soon as the rows are done, before the bitmap data is let go.
    pMode->UnlockSurface((DWORD)nSurface, desc.lpSurface);
    ReleaseFor(bDemanded);
    return TRUE;
}

// The row methods just fix the template's pixel size for their depth. They give TRUE in all cases,
// and Render does not look at it.
BOOL CVidBitmap::RenderRows8To16(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra)
{
    Rows8<2>(pDest, nPitch, pSource, size, nSourceExtra);
    return TRUE;
}

BOOL CVidBitmap::RenderRows8To24(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra)
{
    Rows8<3>(pDest, nPitch, pSource, size, nSourceExtra);
    return TRUE;
}

BOOL CVidBitmap::RenderRows8To32(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra)
{
    Rows8<4>(pDest, nPitch, pSource, size, nSourceExtra);
    return TRUE;
}

// The flags go down whole: the template picks out the key and shadow bits itself.
BOOL CVidBitmap::RenderRows24To16(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                  DWORD dwFlags, const CVidPaletteFormat& format)
{
    Rows24<2>(pDest, nPitch, pSource, size, nSourceExtra, dwFlags, format);
    return TRUE;
}

BOOL CVidBitmap::RenderRows24To24(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                  DWORD dwFlags, const CVidPaletteFormat& format)
{
    Rows24<3>(pDest, nPitch, pSource, size, nSourceExtra, dwFlags, format);
    return TRUE;
}

BOOL CVidBitmap::RenderRows24To32(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                  DWORD dwFlags, const CVidPaletteFormat& format)
{
    Rows24<4>(pDest, nPitch, pSource, size, nSourceExtra, dwFlags, format);
    return TRUE;
}

// The factors must come from GetFactors with the same flags and format, since RowsEffects reads
// the key, shadow and grey bits from the flags and the rest from the factors.
BOOL CVidBitmap::RenderRowsEffects16(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                     DWORD dwFlags, const CVidPaletteFormat& format, const CVidBitmapFactors& factors)
{
    RowsEffects<2>(pDest, nPitch, pSource, size, nSourceExtra, dwFlags, format, factors);
    return TRUE;
}

BOOL CVidBitmap::RenderRowsEffects24(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                     DWORD dwFlags, const CVidPaletteFormat& format, const CVidBitmapFactors& factors)
{
    RowsEffects<3>(pDest, nPitch, pSource, size, nSourceExtra, dwFlags, format, factors);
    return TRUE;
}

BOOL CVidBitmap::RenderRowsEffects32(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                                     DWORD dwFlags, const CVidPaletteFormat& format, const CVidBitmapFactors& factors)
{
    RowsEffects<4>(pDest, nPitch, pSource, size, nSourceExtra, dwFlags, format, factors);
    return TRUE;
}
