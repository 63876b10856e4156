// The 24- and 32-bit renderers, each effect one depth template with the named entry points
// as forwards. A 24-bit pixel is its low 16 bits followed by its third byte; a 32-bit pixel
// is one word whose top byte carries no colour on the screen but is the alpha of textures.
// The blends are integer arithmetic on the three channel bytes; the 32-bit translucent
// blend takes four pixels at a time in SSE2, with the same arithmetic, and a frame drawn
// again the same way blends from its kept conversion.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidFrameCache.h"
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

// (s * (256 - t) + d * t) >> 8 in each colour byte; red and blue share one multiply, as
// neither product reaches the other's byte.
DWORD Translucent(DWORD s, DWORD d, DWORD t)
{
    DWORD nRedBlue = (((s & 0xFF00FF) * (256 - t) + (d & 0xFF00FF) * t) >> 8) & 0xFF00FF;
    DWORD nGreen = (((s & 0xFF00) * (256 - t) + (d & 0xFF00) * t) >> 8) & 0xFF00;
    return nRedBlue | nGreen;
}

// Four 32-bit translucent pixels: the key colour is stored as it is, every other source
// blends into the destination's colour bytes and keeps its top byte.
struct CTranslucent32 {
    explicit CTranslucent32(DWORD dwKey, DWORD t)
        : vDestWeight(_mm_set1_epi16((short)t)), vKey(_mm_set1_epi32((int)dwKey)), dwKey(dwKey), t(t)
    {
    }
    // s * (256 - t) + d * t is s * 256 + (d - s) * t, one multiply; the sum never reaches
    // 65536, so the 16-bit lanes, wrapping on the way, end on the exact value.
    static __m128i Blend(__m128i s, __m128i d, __m128i vWeight)
    {
        return _mm_add_epi16(_mm_slli_epi16(s, 8), _mm_mullo_epi16(_mm_sub_epi16(d, s), vWeight));
    }
    __m128i Four(__m128i s, __m128i d) const
    {
        const __m128i vZero = _mm_setzero_si128();
        const __m128i vColour = _mm_set1_epi32(0x00FFFFFF);
        __m128i lo = Blend(_mm_unpacklo_epi8(s, vZero), _mm_unpacklo_epi8(d, vZero), vDestWeight);
        __m128i hi = Blend(_mm_unpackhi_epi8(s, vZero), _mm_unpackhi_epi8(d, vZero), vDestWeight);
        __m128i r = _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
        r = _mm_or_si128(_mm_and_si128(r, vColour), _mm_andnot_si128(vColour, d));
        __m128i keyed = _mm_cmpeq_epi32(_mm_and_si128(s, vColour), vKey);
        return _mm_or_si128(_mm_and_si128(keyed, vKey), _mm_andnot_si128(keyed, r));
    }
    void One(BYTE* p, DWORD s) const
    {
        if ((s & 0xFFFFFF) == dwKey) {
            Pixel32::Store(p, dwKey);
            return;
        }
        DWORD d = Pixel32::Load(p);
        Pixel32::Store(p, (d & 0xFF000000) | Translucent(s, d, t));
    }
    __m128i vDestWeight, vKey;
    DWORD dwKey, t;
};

// A span of translucent pixels from their indices, four looked up at a time.
void TranslucentSpan32(BYTE* pOut, const BYTE* pIndices, int n, const DWORD* pTable, const CTranslucent32& blend)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_set_epi32((int)pTable[pIndices[i + 3]], (int)pTable[pIndices[i + 2]],
                                  (int)pTable[pIndices[i + 1]], (int)pTable[pIndices[i]]);
        __m128i d = _mm_loadu_si128((const __m128i*)(pOut + 4 * i));
        _mm_storeu_si128((__m128i*)(pOut + 4 * i), blend.Four(s, d));
    }
    for (; i < n; ++i)
        blend.One(pOut + 4 * i, pTable[pIndices[i]]);
}

// The same span from pixels converted already.
void TranslucentConvertedSpan32(BYTE* pOut, const BYTE* pSource, int n, const CTranslucent32& blend)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128((const __m128i*)(pSource + 4 * i));
        __m128i d = _mm_loadu_si128((const __m128i*)(pOut + 4 * i));
        _mm_storeu_si128((__m128i*)(pOut + 4 * i), blend.Four(s, d));
    }
    for (; i < n; ++i)
        blend.One(pOut + 4 * i, Pixel32::Load(pSource + 4 * i));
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
    // A frame drawn again this way copies its kept conversion and halves under its shadow spans.
    if (const CVidConvertedFrame* pConverted =
            FindConverted(frame, g_aPaletteLookup.Read(), BYTES, m_bDrawShadow ? SHADOW_INDEX : -1)) {
        CVidFrameCache::DrawShadowed(*pConverted, pDest, nPitch, dwHalf);
        return TRUE;
    }
    if constexpr (BYTES == 4) {
        // Spans of literal pixels, sixteen indices at a time where none of them is the shadow's.
        const DWORD* pTable = g_aPaletteLookup.Read();
        const BOOL bShadow = m_bDrawShadow;
        const __m128i vShadow = _mm_set1_epi8((char)SHADOW_INDEX);
        auto one = ShadowRule<4>(pTable, bShadow, dwHalf);
        CVidCellWalk::Spans<4, false>(frame, pDest, nPitch, [&](BYTE* pOut, const BYTE* pIndices, int n) {
            int i = 0;
            for (; i + 16 <= n; i += 16) {
                const __m128i v = _mm_loadu_si128((const __m128i*)(pIndices + i));
                if (bShadow && _mm_movemask_epi8(_mm_cmpeq_epi8(v, vShadow)) != 0) {
                    for (int k = i; k < i + 16; ++k)
                        one(pOut + 4 * k, pIndices[k]);
                    continue;
                }
                for (int k = i; k < i + 16; ++k)
                    Pixel32::Store(pOut + 4 * k, pTable[pIndices[k]]);
            }
            for (; i < n; ++i)
                one(pOut + 4 * i, pIndices[i]);
        });
        return TRUE;
    }
    CVidCellWalk::Frame<BYTES, false>(frame, pDest, nPitch, ShadowRule<BYTES>(g_aPaletteLookup.Read(), m_bDrawShadow, dwHalf));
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

template <int BYTES>
BOOL CVidCell::RenderBrightestAt(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    using P = CVidCellWalk::Pixel<BYTES>;
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, BYTES * 8, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup.Read();
    // At 32 bits compressed frames leave the destination alone under dark literals (every
    // channel below 16), and the top byte stays.
    const bool bSkipDark = BYTES == 4 && frame.bCompressed;
    CVidCellWalk::Frame<BYTES, false>(frame, pDest, nPitch, [=](BYTE* p, BYTE i) {
        DWORD s = pTable[i];
        if (bSkipDark && (s & 0xF0F0F0) == 0)
            return;
        DWORD d = P::Load(p);
        P::Store(p, (BYTES == 4 ? d & 0xFF000000 : 0) | Brightest(s, d));
    });
    return TRUE;
}

BOOL CVidCell::RenderBrightest24(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    return RenderBrightestAt<3>(pDest, nPitch, dwFlags);
}

BOOL CVidCell::RenderBrightest32(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    return RenderBrightestAt<4>(pDest, nPitch, dwFlags);
}

template <int BYTES>
BOOL CVidCell::RenderTranslucentAt(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal)
{
    // Translucency values come with game data: out-of-range ones are held to 0 .. 256.
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, BYTES * 8, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup.Read();
    const DWORD dwKey = format.dwColorKey;
    const DWORD t = (DWORD)std::clamp(nTransVal, 0, 256);
    if constexpr (BYTES == 4) {
        const CTranslucent32 blend(dwKey, t);
        // A frame drawn again this way blends from its kept conversion: no lookups.
        if (const CVidConvertedFrame* pConverted = FindConverted(frame, pTable, 4)) {
            CVidFrameCache::Spans(*pConverted, pDest, nPitch, [&](BYTE* pOut, const BYTE* pSource, int n) {
                // The blend waits on the destination: the rows two below are asked for now.
                const BYTE* pAhead = pOut + 2 * (ptrdiff_t)nPitch;
                for (int nLine = 0; nLine < 4 * n + 64; nLine += 64)
                    _mm_prefetch((const char*)(pAhead + nLine), _MM_HINT_T0);
                TranslucentConvertedSpan32(pOut, pSource, n, blend);
            });
            return TRUE;
        }
        CVidCellWalk::Spans<4, false>(frame, pDest, nPitch, [&](BYTE* pOut, const BYTE* pIndices, int n) {
            TranslucentSpan32(pOut, pIndices, n, pTable, blend);
        });
    } else {
        CVidCellWalk::Spans<BYTES, false>(frame, pDest, nPitch, [=](BYTE* pOut, const BYTE* pIndices, int n) {
            // At 24 bits the key colour leaves the destination.
            for (int i = 0; i < n; ++i) {
                DWORD s = pTable[pIndices[i]];
                if ((s & 0xFFFFFF) != dwKey)
                    Pixel24::Store(pOut + 3 * i, Translucent(s, Pixel24::Load(pOut + 3 * i), t));
            }
        });
    }
    return TRUE;
}

BOOL CVidCell::RenderTranslucent24(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal)
{
    return RenderTranslucentAt<3>(pDest, nPitch, dwFlags, nTransVal);
}

BOOL CVidCell::RenderTranslucent32(BYTE* pDest, LONG nPitch, DWORD dwFlags, int nTransVal)
{
    return RenderTranslucentAt<4>(pDest, nPitch, dwFlags, nTransVal);
}

BOOL CVidCell::RenderBlendBright24(BYTE* pDest, LONG nPitch, DWORD dwFlags)
{
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    int nBegin = BeginUnclipped(frame, 24, g_aPaletteLookup, dwFlags, 255, TRUE, format);
    if (nBegin <= 0)
        return nBegin == 0;
    const DWORD* pTable = g_aPaletteLookup.Read();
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
    std::memcpy(aLookup, g_aPaletteLookup.Read(), sizeof(aLookup));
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
