// Surface memory: the copies of Blt and BltFast, colour fills and the conversion to 32-bit
// pixels. Each kernel is one template over the bytes per pixel, chosen once per call, so the
// pixel loops carry no switch; unstretched copies step their source by one pixel (backwards
// when mirrored) and stretched ones read a column table built once per copy. Colour keys
// compare only the channel bits of the format, so an unused top byte at 32 bits never
// defeats a key. Keyed rows at 16 and 32 bits, mirrored or not, take an SSE2 kernel, and at
// 32 bits an AVX2 one where the processor has it.
#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/DirectDraw_Local.h"

namespace {

template <int BYTES>
inline DWORD Load(const BYTE* p)
{
    if constexpr (BYTES == 2) {
        uint16_t v;
        memcpy(&v, p, 2);
        return v;
    } else if constexpr (BYTES == 3) {
        return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16);
    } else {
        uint32_t v;
        memcpy(&v, p, 4);
        return v;
    }
}

template <int BYTES>
inline void Store(BYTE* p, DWORD v)
{
    if constexpr (BYTES == 2) {
        uint16_t w = (uint16_t)v;
        memcpy(p, &w, 2);
    } else if constexpr (BYTES == 3) {
        p[0] = (BYTE)v;
        p[1] = (BYTE)(v >> 8);
        p[2] = (BYTE)(v >> 16);
    } else {
        memcpy(p, &v, 4);
    }
}

// A source pixel is keyed when its channel bits lie in [dwLow, dwHigh]; one unsigned
// comparison tests both ends.
struct CKeyRange {
    DWORD dwChannels;
    DWORD dwLow;
    DWORD dwSpan;
    bool Keyed(DWORD px) const
    {
        return ((px & dwChannels) - dwLow) <= dwSpan;
    }
};

// One destination row of an unstretched copy: n pixels, the source read forwards or, when
// mirrored, backwards from pIn. Keyed pixels keep the destination; the store is made either
// way so that the loop has no branch and vectorises at 16 and 32 bits.
template <int BYTES, bool KEY, bool MIRROR>
void CopyRun(BYTE* __restrict pOut, const BYTE* __restrict pIn, int n, CKeyRange key)
{
    for (int i = 0; i < n; ++i) {
        DWORD px = Load<BYTES>(MIRROR ? pIn - (ptrdiff_t)i * BYTES : pIn + (ptrdiff_t)i * BYTES);
        if constexpr (KEY) {
            if constexpr (BYTES == 3) {
                if (key.Keyed(px))
                    continue;
            } else {
                px = key.Keyed(px) ? Load<BYTES>(pOut + (ptrdiff_t)i * BYTES) : px;
            }
        }
        Store<BYTES>(pOut + (ptrdiff_t)i * BYTES, px);
    }
}

// A keyed row at 16 or 32 bits, eight or four pixels at a time, the source read forwards or,
// when mirrored, backwards and turned round in the register. The same unsigned range test
// as Keyed marks the pixels that keep the destination: a group wholly keyed is not touched
// (its destination line need not even be read), a group with no keyed pixel is stored
// without reading the destination, and only a mixed group is blended. The rest of the row
// takes CopyRun.
template <int BYTES, bool MIRROR>
void CopyKeyedRun(BYTE* __restrict pOut, const BYTE* __restrict pIn, int n, CKeyRange key)
{
    constexpr int STEP = 16 / BYTES;
    int i = 0;
    auto Source = [&](int nAt) {
        return MIRROR ? (const __m128i*)(pIn - (ptrdiff_t)(nAt + STEP - 1) * BYTES)
                      : (const __m128i*)(pIn + (ptrdiff_t)nAt * BYTES);
    };
    // Stores px where vKeep is clear.
    auto Put = [&](int nAt, __m128i px, __m128i vKeep) {
        int nKeep = _mm_movemask_epi8(vKeep);
        if (nKeep == 0xFFFF)
            return;
        __m128i* pDest = (__m128i*)(pOut + (ptrdiff_t)nAt * BYTES);
        if (nKeep != 0) {
            __m128i d = _mm_loadu_si128(pDest);
            px = _mm_or_si128(_mm_and_si128(vKeep, d), _mm_andnot_si128(vKeep, px));
        }
        _mm_storeu_si128(pDest, px);
    };
    if constexpr (BYTES == 2) {
        const __m128i vChannels = _mm_set1_epi16((short)key.dwChannels);
        const __m128i vLow = _mm_set1_epi16((short)key.dwLow);
        const __m128i vSpan = _mm_set1_epi16((short)key.dwSpan);
        for (; i + STEP <= n; i += STEP) {
            __m128i px = _mm_loadu_si128(Source(i));
            if constexpr (MIRROR)
                px = _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0x1B), 0x1B), 0x4E);
            // Channel bits and the key's bounds are 16-bit values, so the difference taken
            // in 16 bits is the same test.
            __m128i t = _mm_sub_epi16(_mm_and_si128(px, vChannels), vLow);
            Put(i, px, _mm_cmpeq_epi16(_mm_subs_epu16(t, vSpan), _mm_setzero_si128()));
        }
    } else {
        const __m128i vChannels = _mm_set1_epi32((int)key.dwChannels);
        const __m128i vLow = _mm_set1_epi32((int)key.dwLow);
        const __m128i vSign = _mm_set1_epi32((int)0x80000000u);
        const __m128i vSpan = _mm_xor_si128(_mm_set1_epi32((int)key.dwSpan), vSign);
        for (; i + STEP <= n; i += STEP) {
            __m128i px = _mm_loadu_si128(Source(i));
            if constexpr (MIRROR)
                px = _mm_shuffle_epi32(px, 0x1B);
            // An unsigned comparison through the signed one, both sides' top bits flipped.
            __m128i t = _mm_xor_si128(_mm_sub_epi32(_mm_and_si128(px, vChannels), vLow), vSign);
            Put(i, px, _mm_xor_si128(_mm_cmpgt_epi32(t, vSpan), _mm_set1_epi32(-1)));
        }
    }
    CopyRun<BYTES, true, MIRROR>(pOut + (ptrdiff_t)i * BYTES, MIRROR ? pIn - (ptrdiff_t)i * BYTES : pIn + (ptrdiff_t)i * BYTES,
                                 n - i, key);
}

// The 32-bit keyed row eight pixels at a time, on processors with AVX2: the same test and
// the same three cases as CopyKeyedRun, which takes the rest of the row.
template <bool MIRROR>
__attribute__((target("avx2"))) void CopyKeyedRun32Wide(BYTE* __restrict pOut, const BYTE* __restrict pIn, int n,
                                                         CKeyRange key)
{
    constexpr int STEP = 8;
    const __m256i vChannels = _mm256_set1_epi32((int)key.dwChannels);
    const __m256i vLow = _mm256_set1_epi32((int)key.dwLow);
    const __m256i vSign = _mm256_set1_epi32((int)0x80000000u);
    const __m256i vSpan = _mm256_xor_si256(_mm256_set1_epi32((int)key.dwSpan), vSign);
    const __m256i vReverse = _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    for (; i + STEP <= n; i += STEP) {
        const __m256i* pSource = MIRROR ? (const __m256i*)(pIn - (ptrdiff_t)(i + STEP - 1) * 4)
                                        : (const __m256i*)(pIn + (ptrdiff_t)i * 4);
        __m256i px = _mm256_loadu_si256(pSource);
        if constexpr (MIRROR)
            px = _mm256_permutevar8x32_epi32(px, vReverse);
        const __m256i t = _mm256_xor_si256(_mm256_sub_epi32(_mm256_and_si256(px, vChannels), vLow), vSign);
        const __m256i vKeep = _mm256_xor_si256(_mm256_cmpgt_epi32(t, vSpan), _mm256_set1_epi32(-1));
        const unsigned nKeep = (unsigned)_mm256_movemask_epi8(vKeep);
        if (nKeep == 0xFFFFFFFFu)
            continue;
        __m256i* pDest = (__m256i*)(pOut + (ptrdiff_t)i * 4);
        if (nKeep != 0)
            px = _mm256_blendv_epi8(px, _mm256_loadu_si256(pDest), vKeep);
        _mm256_storeu_si256(pDest, px);
    }
    // The SSE2 code after it must not run with the wide registers' upper halves in use.
    _mm256_zeroupper();
    CopyKeyedRun<4, MIRROR>(pOut + (ptrdiff_t)i * 4, MIRROR ? pIn - (ptrdiff_t)i * 4 : pIn + (ptrdiff_t)i * 4, n - i,
                            key);
}

bool HasWideKeyedRuns()
{
    static const bool s_bAvx2 = __builtin_cpu_supports("avx2");
    return s_bAvx2;
}

// One destination row of a stretched copy, its source columns taken from the table.
template <int BYTES, bool KEY>
void CopyColumns(BYTE* pOut, const BYTE* pIn, const LONG* pColumns, int n, CKeyRange key)
{
    for (int i = 0; i < n; ++i) {
        DWORD px = Load<BYTES>(pIn + (ptrdiff_t)pColumns[i] * BYTES);
        if (KEY && key.Keyed(px))
            continue;
        Store<BYTES>(pOut + (ptrdiff_t)i * BYTES, px);
    }
}

template <int BYTES>
void CopyAt(CDDSurfaceData& d, const RECT& rDestFull, const RECT& rDest, const BYTE* pSrcBase, LONG lSrcPitch,
            LONG nSrcTop, const RECT& rSrc, bool bKey, CKeyRange key, DWORD dwMirror)
{
    const int nDestWidth = rDestFull.right - rDestFull.left;
    const int nDestHeight = rDestFull.bottom - rDestFull.top;
    const int nSrcWidth = rSrc.right - rSrc.left;
    const int nSrcHeight = rSrc.bottom - rSrc.top;
    const bool bMirrorX = (dwMirror & DDBLTFX_MIRRORLEFTRIGHT) != 0;
    const int nCount = rDest.right - rDest.left;
    const bool bStretchX = nDestWidth != nSrcWidth;
    std::vector<LONG> aColumns;
    LONG nFirstColumn = 0;
    if (bStretchX) {
        aColumns.resize((size_t)nCount);
        for (LONG x = rDest.left; x < rDest.right; ++x) {
            LONG sx = rSrc.left + (LONG)(((int64_t)(x - rDestFull.left) * nSrcWidth) / nDestWidth);
            aColumns[(size_t)(x - rDest.left)] = bMirrorX ? rSrc.right - 1 - (sx - rSrc.left) : sx;
        }
    } else {
        LONG sx = rSrc.left + (rDest.left - rDestFull.left);
        nFirstColumn = bMirrorX ? rSrc.right - 1 - (sx - rSrc.left) : sx;
    }
    const bool bWide = BYTES == 4 && HasWideKeyedRuns();
    for (LONG y = rDest.top; y < rDest.bottom; ++y) {
        LONG sy = nDestHeight == nSrcHeight
                      ? rSrc.top + (y - rDestFull.top)
                      : rSrc.top + (LONG)(((int64_t)(y - rDestFull.top) * nSrcHeight) / nDestHeight);
        if (dwMirror & DDBLTFX_MIRRORUPDOWN)
            sy = rSrc.bottom - 1 - (sy - rSrc.top);
        BYTE* pOut = d.aMemory.data() + (size_t)y * d.lPitch + (size_t)rDest.left * BYTES;
        const BYTE* pIn = pSrcBase + (size_t)(sy - nSrcTop) * lSrcPitch;
        if (bStretchX) {
            if (bKey)
                CopyColumns<BYTES, true>(pOut, pIn, aColumns.data(), nCount, key);
            else
                CopyColumns<BYTES, false>(pOut, pIn, aColumns.data(), nCount, key);
            continue;
        }
        const BYTE* pFirst = pIn + (size_t)nFirstColumn * BYTES;
        if (!bKey && !bMirrorX)
            memmove(pOut, pFirst, (size_t)nCount * BYTES);
        else if (bKey && bMirrorX) {
            if constexpr (BYTES == 3)
                CopyRun<BYTES, true, true>(pOut, pFirst, nCount, key);
            else if (BYTES == 4 && bWide)
                CopyKeyedRun32Wide<true>(pOut, pFirst, nCount, key);
            else
                CopyKeyedRun<BYTES, true>(pOut, pFirst, nCount, key);
        } else if (bKey) {
            if constexpr (BYTES == 3)
                CopyRun<BYTES, true, false>(pOut, pFirst, nCount, key);
            else if (BYTES == 4 && bWide)
                CopyKeyedRun32Wide<false>(pOut, pFirst, nCount, key);
            else
                CopyKeyedRun<BYTES, false>(pOut, pFirst, nCount, key);
        } else
            CopyRun<BYTES, false, true>(pOut, pFirst, nCount, key);
    }
}

} // namespace

void DDCopyPixels(CDDSurfaceData& d, const RECT& rDestFull, const RECT& rDest, CDDSurfaceData& s, const RECT& rSrc,
                  bool bKey, DDCOLORKEY key, DWORD dwMirror, bool bSameSurface)
{
    // A copy within one surface reads from a snapshot of the source rows, so overlapping
    // rectangles are safe.
    std::vector<BYTE> aSnapshot;
    const BYTE* pSrcBase = s.aMemory.data();
    LONG nSrcTop = 0;
    if (bSameSurface) {
        aSnapshot.assign(s.aMemory.begin() + (ptrdiff_t)rSrc.top * s.lPitch,
                         s.aMemory.begin() + (ptrdiff_t)rSrc.bottom * s.lPitch);
        pSrcBase = aSnapshot.data();
        nSrcTop = rSrc.top;
    }
    DWORD dwChannels = d.format.dwRBitMask | d.format.dwGBitMask | d.format.dwBBitMask;
    DWORD dwKeyLow = key.dwColorSpaceLowValue & dwChannels;
    DWORD dwKeyHigh = std::max(key.dwColorSpaceHighValue & dwChannels, dwKeyLow);
    CKeyRange range{dwChannels, dwKeyLow, dwKeyHigh - dwKeyLow};
    switch (DDBytesOf(d.format)) {
    case 2:
        CopyAt<2>(d, rDestFull, rDest, pSrcBase, s.lPitch, nSrcTop, rSrc, bKey, range, dwMirror);
        break;
    case 3:
        CopyAt<3>(d, rDestFull, rDest, pSrcBase, s.lPitch, nSrcTop, rSrc, bKey, range, dwMirror);
        break;
    default:
        CopyAt<4>(d, rDestFull, rDest, pSrcBase, s.lPitch, nSrcTop, rSrc, bKey, range, dwMirror);
        break;
    }
}

namespace {

// The rows of a same-format copy, destination and source side by side.
struct CDDRowPairs {
    CDDRowPairs(CDDSurfaceData& d, const RECT& rDest, const CDDSurfaceData& s, const RECT& rSrc)
        : nBytes(DDBytesOf(d.format)), nRowBytes((size_t)(rDest.right - rDest.left) * nBytes),
          nDestPitch(d.lPitch), nSrcPitch(s.lPitch),
          pDest(d.aMemory.data() + (size_t)rDest.top * d.lPitch + (size_t)rDest.left * nBytes),
          pSrc(s.aMemory.data() + (size_t)rSrc.top * s.lPitch + (size_t)rSrc.left * nBytes)
    {
    }
    BYTE* Dest(LONG y) const { return pDest + (size_t)y * nDestPitch; }
    const BYTE* Src(LONG y) const { return pSrc + (size_t)y * nSrcPitch; }

    int nBytes;
    size_t nRowBytes;
    size_t nDestPitch;
    size_t nSrcPitch;
    BYTE* pDest;
    const BYTE* pSrc;
};

} // namespace

void DDCopyChangedRows(CDDSurfaceData& d, const RECT& rDest, const CDDSurfaceData& s, const RECT& rSrc,
                       const CDDRowSpan* pWritten, CDDChangedRows& changed)
{
    const CDDRowPairs rows(d, rDest, s, rSrc);
    const int nBytes = rows.nBytes;
    const size_t nRowBytes = rows.nRowBytes;
    for (LONG y = 0; y < rDest.bottom - rDest.top; ++y) {
        BYTE* pDestRow = rows.Dest(y);
        const BYTE* pSrcRow = rows.Src(y);
        const LONG nRow = rDest.top + y;
        size_t nOffset = 0;
        size_t nBytesToCopy = nRowBytes;
        if (nRow < d.nDrawnTop || nRow >= d.nDrawnBottom) {
            if (pWritten != nullptr) {
                // Only what the source wrote since the frame before can differ from it.
                const CDDRowSpan& span = pWritten[rSrc.top + y];
                const LONG nLeft = std::max(span.nLeft, rSrc.left);
                const LONG nRight = std::min(span.nRight, rSrc.right);
                if (nLeft >= nRight)
                    continue;
                nOffset = (size_t)(nLeft - rSrc.left) * nBytes;
                nBytesToCopy = (size_t)(nRight - nLeft) * nBytes;
            }
            if (memcmp(pDestRow + nOffset, pSrcRow + nOffset, nBytesToCopy) == 0)
                continue;
        }
        memcpy(pDestRow + nOffset, pSrcRow + nOffset, nBytesToCopy);
        changed.Add((int)y);
    }
}

void DDCopyDifferingRows(CDDSurfaceData& d, const RECT& rDest, const CDDSurfaceData& s, const RECT& rSrc)
{
    const CDDRowPairs rows(d, rDest, s, rSrc);
    const size_t nRowBytes = rows.nRowBytes;
    bool bChanging = false;
    for (LONG y = 0; y < rDest.bottom - rDest.top; ++y) {
        BYTE* pDestRow = rows.Dest(y);
        const BYTE* pSrcRow = rows.Src(y);
        if (memcmp(pDestRow, pSrcRow, nRowBytes) == 0)
            continue;
        if (!bChanging) {
            d.Overwritten(&rDest);
            bChanging = true;
        }
        memcpy(pDestRow, pSrcRow, nRowBytes);
        const RECT rRow{rDest.left, rDest.top + y, rDest.right, rDest.top + y + 1};
        d.MarkWritten(&rRow);
    }
}

void DDFillDifferingRows(CDDSurfaceData& d, const RECT& r, DWORD dwColor)
{
    const int nBytes = DDBytesOf(d.format);
    const size_t nRowBytes = (size_t)(r.right - r.left) * nBytes;
    // One row of the colour, compared with each row before that row is written.
    std::vector<BYTE> aRow(nRowBytes);
    for (size_t n = 0; n < nRowBytes; n += (size_t)nBytes)
        memcpy(aRow.data() + n, &dwColor, (size_t)nBytes);
    BYTE* pFirst = d.aMemory.data() + (size_t)r.top * d.lPitch + (size_t)r.left * nBytes;
    bool bChanging = false;
    for (LONG y = r.top; y < r.bottom; ++y) {
        BYTE* pRow = pFirst + (size_t)(y - r.top) * d.lPitch;
        if (memcmp(pRow, aRow.data(), nRowBytes) == 0)
            continue;
        if (!bChanging) {
            d.Overwritten(&r);
            bChanging = true;
        }
        memcpy(pRow, aRow.data(), nRowBytes);
        const RECT rRow{r.left, y, r.right, y + 1};
        d.MarkWritten(&rRow);
    }
}

namespace {

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

void CDDSurfaceData::Overwritten(const RECT* pRect)
{
    nContent = DDNewContentSerial();
    if (aKept.empty())
        return;
    if (pRect == nullptr) {
        aKept.clear();
        return;
    }
    // A copy drawn over keeps the bounds of what was drawn over it; one drawn over to its
    // bounds holds nothing known.
    size_t nKept = 0;
    for (CDDKeptCopy& copy : aKept) {
        if (Overlap(copy.rDest, *pRect)) {
            RECT rOver;
            IntersectRect(&rOver, &copy.rDest, pRect);
            UnionRect(&copy.rDrawnOver, &copy.rDrawnOver, &rOver);
            if (SameRect(copy.rDrawnOver, copy.rDest))
                continue;
        }
        aKept[nKept++] = copy;
    }
    aKept.resize(nKept);
}

const CDDKeptCopy* CDDSurfaceData::FindKeptCopy(const CDDKeptCopy& copy)
{
    // The copies of a frame come in the order of the frame before: the next one is
    // almost always the one after the last found.
    const size_t nCount = aKept.size();
    for (size_t i = 0; i < nCount; ++i) {
        const size_t n = (nKeptNext + i) % nCount;
        const CDDKeptCopy& kept = aKept[n];
        if (SameRect(kept.rDest, copy.rDest) && kept.pSource == copy.pSource &&
            kept.nSourceContent == copy.nSourceContent && kept.dwColor == copy.dwColor &&
            SameRect(kept.rSrc, copy.rSrc)) {
            nKeptNext = n + 1;
            return &kept;
        }
    }
    return nullptr;
}

void CDDSurfaceData::KeepCopy(const CDDKeptCopy& copy)
{
    if (!KeepsCopies() || (copy.pSource != nullptr && !copy.pSource->KeepsCopies()))
        return;
    // The copy covers its rectangle: what was known there before is replaced.
    const size_t nCount = aKept.size();
    const size_t nFrom = nKeptNext > 0 ? nKeptNext - 1 : 0;
    for (size_t i = 0; i < nCount; ++i) {
        CDDKeptCopy& kept = aKept[(nFrom + i) % nCount];
        if (SameRect(kept.rDest, copy.rDest)) {
            kept = copy;
            kept.rDrawnOver = RECT{};
            return;
        }
    }
    if (nCount < DD_MAX_KEPT_COPIES) {
        aKept.push_back(copy);
        aKept.back().rDrawnOver = RECT{};
        nKeptNext = aKept.size();
    }
}

void DDCopyPlain(CDDSurfaceData& d, const RECT& rDest, CDDSurfaceData* pSource, const RECT& rSrc, DWORD dwColor)
{
    const CDDKeptCopy copy{rDest, pSource, pSource != nullptr ? pSource->nContent : 0,
                           pSource != nullptr ? rSrc : RECT{}, dwColor, RECT{}};
    RECT rPart = rDest;
    // A linked surface keeps unwritten what already holds the copy's pixels; where the copy
    // was drawn over, it almost never does (a creature there is drawn there again).
    bool bCompare = !d.aWritten.empty();
    if (const CDDKeptCopy* pKept = d.FindKeptCopy(copy)) {
        if (IsRectEmpty(&pKept->rDrawnOver))
            return;
        rPart = pKept->rDrawnOver;
        bCompare = false;
    }
    if (pSource == nullptr) {
        if (bCompare) {
            DDFillDifferingRows(d, rPart, dwColor);
        } else {
            d.Written(&rPart);
            DDFillPixels(d, rPart, dwColor);
        }
    } else {
        const RECT rPartSrc{rSrc.left + rPart.left - rDest.left, rSrc.top + rPart.top - rDest.top,
                            rSrc.left + rPart.right - rDest.left, rSrc.top + rPart.bottom - rDest.top};
        if (bCompare) {
            DDCopyDifferingRows(d, rPart, *pSource, rPartSrc);
        } else {
            d.Written(&rPart);
            DDCopyPixels(d, rPart, rPart, *pSource, rPartSrc, false, DDCOLORKEY{}, 0, false);
        }
    }
    d.KeepCopy(copy);
}

void DDFillPixels(CDDSurfaceData& d, const RECT& r, DWORD dwColor)
{
    const int nBytes = DDBytesOf(d.format);
    const size_t nRowBytes = (size_t)(r.right - r.left) * nBytes;
    BYTE* pFirst = d.aMemory.data() + (size_t)r.top * d.lPitch + (size_t)r.left * nBytes;
    // The first row by doubling the pixel, every other row a copy of it while it is still in
    // the cache; one colour whose bytes are all equal is a plain memset.
    BYTE aPixel[4];
    memcpy(aPixel, &dwColor, 4);
    bool bOneByte = std::all_of(aPixel, aPixel + nBytes, [&](BYTE b) { return b == aPixel[0]; });
    if (bOneByte) {
        for (LONG y = r.top; y < r.bottom; ++y)
            memset(pFirst + (size_t)(y - r.top) * d.lPitch, aPixel[0], nRowBytes);
        return;
    }
    memcpy(pFirst, aPixel, (size_t)nBytes);
    for (size_t nDone = (size_t)nBytes; nDone < nRowBytes; nDone *= 2)
        memcpy(pFirst + nDone, pFirst, std::min(nDone, nRowBytes - nDone));
    for (LONG y = r.top + 1; y < r.bottom; ++y)
        memcpy(pFirst + (size_t)(y - r.top) * d.lPitch, pFirst, nRowBytes);
}

namespace {

int TrailingZeros(DWORD dwMask)
{
    return dwMask == 0 ? 32 : __builtin_ctz(dwMask);
}

int BitsOf(DWORD dwMask)
{
    return __builtin_popcount(dwMask);
}

// A channel of nBits widened to eight: the top bits repeat into the low ones (31 becomes
// 255); the same arithmetic for every pixel, so the loops vectorise.
struct CChannel {
    DWORD dwMask;
    int nShift;
    int nUp;   // 8 - bits, or 0 when the channel has eight bits or more
    int nDown; // bits; 32 (nothing repeated) at eight or more
    bool bNone;

    explicit CChannel(DWORD dwChannelMask)
        : dwMask(dwChannelMask), nShift(TrailingZeros(dwChannelMask)), bNone(dwChannelMask == 0)
    {
        int nBits = BitsOf(dwChannelMask);
        nUp = nBits >= 8 ? 0 : 8 - nBits;
        nDown = nBits >= 8 ? 31 : nBits;
    }
    DWORD Expand(DWORD px) const
    {
        DWORD v = ((px & dwMask) >> (nShift & 31)) << nUp;
        return bNone ? 0 : (v | (v >> nDown)) & 0xFF;
    }
};

} // namespace

void DDConvertRows(const BYTE* pSource, LONG lPitch, int nWidth, int nHeight, const DDPIXELFORMAT& format,
                   BYTE* pDest, LONG lDestPitch)
{
    const int nBytes = DDBytesOf(format);
    const bool bStandard = format.dwRBitMask == 0xFF0000 && format.dwGBitMask == 0xFF00 && format.dwBBitMask == 0xFF;
    const CChannel red(format.dwRBitMask), green(format.dwGBitMask), blue(format.dwBBitMask);
    for (int y = 0; y < nHeight; ++y) {
        const BYTE* pRow = pSource + (size_t)y * lPitch;
        BYTE* pOut = pDest + (size_t)y * lDestPitch;
        if (nBytes == 4 && bStandard) {
            for (int x = 0; x < nWidth; ++x)
                Store<4>(pOut + 4 * x, Load<4>(pRow + 4 * x) & 0xFFFFFF);
        } else if (nBytes == 3 && bStandard) {
            for (int x = 0; x < nWidth; ++x)
                Store<4>(pOut + 4 * x, Load<3>(pRow + 3 * x));
        } else if (nBytes == 2) {
            for (int x = 0; x < nWidth; ++x) {
                DWORD px = Load<2>(pRow + 2 * x);
                Store<4>(pOut + 4 * x, (red.Expand(px) << 16) | (green.Expand(px) << 8) | blue.Expand(px));
            }
        } else {
            // Wider channels give their top eight bits.
            int nRShift = TrailingZeros(format.dwRBitMask) & 31;
            int nGShift = TrailingZeros(format.dwGBitMask) & 31;
            int nBShift = TrailingZeros(format.dwBBitMask) & 31;
            for (int x = 0; x < nWidth; ++x) {
                DWORD px = nBytes == 3 ? Load<3>(pRow + 3 * x) : Load<4>(pRow + 4 * x);
                Store<4>(pOut + 4 * x, (((px >> nRShift) & 0xFF) << 16) | (((px >> nGShift) & 0xFF) << 8) |
                                           ((px >> nBShift) & 0xFF));
            }
        }
    }
}

void DDConvertToRgb32(const BYTE* pSource, LONG lPitch, int nWidth, int nHeight, const DDPIXELFORMAT& format,
                      DWORD* pDest)
{
    DDConvertRows(pSource, lPitch, nWidth, nHeight, format, (BYTE*)pDest, (LONG)nWidth * 4);
}
