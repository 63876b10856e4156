// Frames are kept in CVidFrameSlots, found by key and lookup. A frame seen for the first
// time leaves its hash in a small table of sightings; only a second sighting converts it. Spans are copied sixteen bytes at a time, the last
// piece overlapping the one before, so that no span calls out of the loop.
#include "sarnic/video/CVidFrameCache.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace {

// Must stay a power of two: Find turns a hash into a place by masking with this number less one
// (1023), which keeps the low ten bits.
constexpr int CVIDFRAMECACHE_SIGHTINGS = 1024; // a power of two
// One frame takes at most this share of the budget.
constexpr int64_t CVIDFRAMECACHE_LARGEST = CVIDFRAMECACHE_BYTE_BUDGET / 4;

struct CFrameCache {
    CVidFrameSlots<CVidConvertedFrame> slots{CVIDFRAMECACHE_ENTRIES};
    // One whole hash per place, not a list: a frame landing on a taken place overwrites what was
    // there. Zero means empty.
    uint64_t aSightings[CVIDFRAMECACHE_SIGHTINGS] = {};
};

CFrameCache& FrameCache()
{
    // Built on first use and shared by all of CVidFrameCache's static methods, so every caller
    // draws on the same slots, sightings and byte budget.
    static CFrameCache s_cache;
    return s_cache;
}

// Forcing the lowest bit makes two hashes that differ only there equal, so a hash match is a hint
// and Find still compares the key and lookup with Matches.
uint64_t FrameHashOf(const CVidFrameKey& key, const DWORD* pLookup)
{
    // Never 0, the empty sighting.
    return CVidFrameSlots<CVidConvertedFrame>::HashOf(key, pLookup) | 1;
}

// A forgotten frame's pixels go with it.
void ReleaseFrame(CVidFrameSlots<CVidConvertedFrame>::CSlot& slot)
{
    // Assigning an empty frame gives the vectors' memory back; clearing them would keep their
    // capacity allocated outside the byte budget.
    slot.kept = CVidConvertedFrame();
}

// The frame's literal pixels converted into rows of its own, with their spans: the same
// pixels the direct draw writes, found by the same walk.
template <int BYTES>
void ConvertFrame(const CVidCellFrameData& frame, const DWORD* pLookup, int nShadowIndex,
                  CVidConvertedFrame& converted)
{
    // Rows are packed without padding, so a position in aPixels gives its row and column by
    // division alone. With 10 pixels of 4 bytes a row is 40 bytes, and offset 92 is row 2, column
    // 3.
    const size_t nRowBytes = (size_t)frame.nWidth * BYTES;
    converted.nWidth = frame.nWidth;
    converted.nHeight = frame.nHeight;
    converted.nPixelBytes = BYTES;
    converted.aPixels.assign(nRowBytes * (size_t)frame.nHeight, 0);
    converted.aRowSpans.assign((size_t)frame.nHeight + 1, 0);
    // Every field is set afresh, so nothing of an earlier frame in the same object survives.
    converted.aSpans.clear();
    BYTE* pBase = converted.aPixels.data();
    int nRow = 0;
    CVidCellWalk::Spans<BYTES, false>(frame, pBase, (LONG)nRowBytes, [&](BYTE* pOut, const BYTE* pIndices, int n) {
        const size_t nOffset = (size_t)(pOut - pBase);
        const int y = (int)(nOffset / nRowBytes);
        const int x = (int)(nOffset % nRowBytes) / BYTES;
        // Rows without spans get a start too, so the table has no gaps; this relies on the walk
        // going from top to bottom. With one span in row 0 and one in row 2 of four rows,
        // aRowSpans becomes 0, 1, 1, 2, 2: row 1 is the empty range 1 to 1.
        while (nRow < y)
            converted.aRowSpans[(size_t)++nRow] = (uint32_t)converted.aSpans.size();
        // Shadow pixels are stored here as well; only the spans' bShadow tells them apart
        // afterwards.
        for (int i = 0; i < n; ++i)
            CVidCellWalk::Pixel<BYTES>::Store(pOut + (ptrdiff_t)i * BYTES, pLookup[pIndices[i]]);
        // The shadow index's pixels cut the span into pieces of one kind each.
        for (int i = 0; i < n;) {
            // With shadow index 9, the indices 5 5 9 9 9 5 starting at x = 3 give three spans: 2
            // pixels at 3, 3 shadow pixels at 5 and 1 pixel at 8. A shadow index outside 0 to 255
            // equals no byte, so the span stays in one piece.
            const BOOL bShadow = pIndices[i] == nShadowIndex;
            int j = i + 1;
            while (j < n && (pIndices[j] == nShadowIndex) == (bShadow != FALSE))
                ++j;
            converted.aSpans.push_back(CVidFrameSpan{(uint32_t)(x + i), (uint32_t)(j - i), bShadow, (uint32_t)y});
            i = j;
        }
    });
    // Closes the last row drawn and any empty rows below it, so that aRowSpans[nHeight] is the
    // total number of spans and every row has an end.
    while (nRow < frame.nHeight)
        converted.aRowSpans[(size_t)++nRow] = (uint32_t)converted.aSpans.size();
}

// Copies exactly n bytes and touches none beyond them, since the pixels next to a span belong to
// the picture underneath. Source and destination must not overlap.
inline void CopySpanBytes(BYTE* pDest, const BYTE* pSource, size_t n)
{
    if (n >= 16) {
        size_t i = 0;
        for (; i + 16 <= n; i += 16)
            _mm_storeu_si128((__m128i*)(pDest + i), _mm_loadu_si128((const __m128i*)(pSource + i)));
        // The tail is taken from the end backwards, which needs n of at least 16. For n = 37 the
        // loop copies bytes 0 to 31 and this copies 21 to 36, writing 21 to 31 twice with the same
        // values.
        if (i < n)
            _mm_storeu_si128((__m128i*)(pDest + n - 16), _mm_loadu_si128((const __m128i*)(pSource + n - 16)));
    } else if (n >= 8) {
        // Two pieces, from the front and from the back, cover every length from 8 to 15: for n =
        // 11 they start at bytes 0 and 3. The four-byte case below does the same for 4 to 7.
        uint64_t a, b;
        std::memcpy(&a, pSource, 8);
        std::memcpy(&b, pSource + n - 8, 8);
        std::memcpy(pDest, &a, 8);
        std::memcpy(pDest + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, pSource, 4);
        std::memcpy(&b, pSource + n - 4, 4);
        std::memcpy(pDest, &a, 4);
        std::memcpy(pDest + n - 4, &b, 4);
    } else {
        // Reached with 0 to 3 bytes, such as a single pixel of 16 or 24 bits.
        for (size_t i = 0; i < n; ++i)
            pDest[i] = pSource[i];
    }
}

// CopySpanBytes on processors with AVX2: 32 bytes at a time from 32 bytes on, the last piece
// overlapping the one before.
__attribute__((target("avx2"))) inline void CopySpanBytesWide(BYTE* pDest, const BYTE* pSource, size_t n)
{
    // The overlapping tail below reaches back 32 bytes from the end, so shorter spans must go to
    // the narrower copy. For n = 70 the loop copies 64 bytes and the tail copies 38 to 69.
    if (n < 32) {
        CopySpanBytes(pDest, pSource, n);
        return;
    }
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        _mm256_storeu_si256((__m256i*)(pDest + i), _mm256_loadu_si256((const __m256i*)(pSource + i)));
    if (i < n)
        _mm256_storeu_si256((__m256i*)(pDest + n - 32), _mm256_loadu_si256((const __m256i*)(pSource + n - 32)));
}

// Rows fy0 .. fy1 of the frame, columns fx0 .. fx1 of each, with frame pixel (0, fy0) at pRow.
template <int BYTES>
void DrawRows(const CVidConvertedFrame& converted, BYTE* pRow, LONG nPitch, int fx0, int fx1, int fy0, int fy1)
{
    const size_t nRowBytes = (size_t)converted.nWidth * BYTES;
    const BYTE* pSourceRow = converted.aPixels.data() + nRowBytes * (size_t)fy0;
    const CVidFrameSpan* pSpans = converted.aSpans.data();
    // When all columns are wanted no span can stick out, so the clamping of each one is skipped.
    const bool bWhole = fx0 == 0 && fx1 == converted.nWidth;
    for (int fy = fy0; fy < fy1; ++fy, pRow += nPitch, pSourceRow += nRowBytes) {
        const uint32_t nEnd = converted.aRowSpans[(size_t)fy + 1];
        for (uint32_t k = converted.aRowSpans[(size_t)fy]; k < nEnd; ++k) {
            int x0 = (int)pSpans[k].nX;
            int x1 = x0 + (int)pSpans[k].nCount;
            if (!bWhole) {
                x0 = std::max(x0, fx0);
                x1 = std::min(x1, fx1);
                if (x0 >= x1)
                    continue;
            }
            // Both offsets count from frame column 0, so pRow may lie left of the surface when the
            // left side is cut off; only columns from fx0 on are written.
            CopySpanBytes(pRow + (ptrdiff_t)x0 * BYTES, pSourceRow + (size_t)x0 * BYTES, (size_t)(x1 - x0) * BYTES);
        }
    }
}

// The whole frame with its top-left pixel at pDest: one pass over the spans, whatever rows
// they lie in.
template <int BYTES>
void DrawWhole(const CVidConvertedFrame& converted, BYTE* pDest, LONG nPitch)
{
    const size_t nRowBytes = (size_t)converted.nWidth * BYTES;
    const BYTE* pPixels = converted.aPixels.data();
    // bShadow is not looked at here: shadow spans are copied like the others. DrawShadowed is the
    // one that treats them differently.
    for (const CVidFrameSpan& span : converted.aSpans) {
        const size_t nAt = (size_t)span.nX * BYTES;
        CopySpanBytes(pDest + (ptrdiff_t)span.nY * nPitch + nAt, pPixels + span.nY * nRowBytes + nAt,
                      (size_t)span.nCount * BYTES);
    }
}

// DrawWhole on processors with AVX2.
__attribute__((target("avx2"))) void DrawWholeWide(const CVidConvertedFrame& converted, BYTE* pDest, LONG nPitch)
{
    // The pixel size is read at run time instead of being a template argument, as everything below
    // works in bytes; one body serves all three depths.
    const size_t nPixelBytes = (size_t)converted.nPixelBytes;
    const size_t nRowBytes = (size_t)converted.nWidth * nPixelBytes;
    const BYTE* pPixels = converted.aPixels.data();
    for (const CVidFrameSpan& span : converted.aSpans) {
        const size_t nAt = (size_t)span.nX * nPixelBytes;
        CopySpanBytesWide(pDest + (ptrdiff_t)span.nY * nPitch + nAt, pPixels + span.nY * nRowBytes + nAt,
                          (size_t)span.nCount * nPixelBytes);
    }
    // Clears the upper halves of the AVX registers, so that SSE code run afterwards does not pay
    // for mixing the two.
    _mm256_zeroupper();
}

// DrawRows on processors with AVX2: one pass over the spans of the rows drawn.
__attribute__((target("avx2"))) void DrawRowsWide(const CVidConvertedFrame& converted, BYTE* pRow, LONG nPitch,
                                                   int fx0, int fx1, int fy0, int fy1)
{
    const size_t nPixelBytes = (size_t)converted.nPixelBytes;
    const size_t nRowBytes = (size_t)converted.nWidth * nPixelBytes;
    const BYTE* pPixels = converted.aPixels.data();
    // Spans lie in row order, so rows fy0 up to fy1 are one unbroken run of them. fy1 may equal
    // nHeight, because aRowSpans has one entry more than there are rows.
    const CVidFrameSpan* pSpan = converted.aSpans.data() + converted.aRowSpans[(size_t)fy0];
    const CVidFrameSpan* const pEnd = converted.aSpans.data() + converted.aRowSpans[(size_t)fy1];
    for (; pSpan < pEnd; ++pSpan) {
        const int x0 = std::max((int)pSpan->nX, fx0);
        const int x1 = std::min((int)(pSpan->nX + pSpan->nCount), fx1);
        if (x0 >= x1)
            continue;
        // pRow is row fy0, not row 0, hence the subtraction; the source is addressed by the full
        // row number.
        CopySpanBytesWide(pRow + (ptrdiff_t)(pSpan->nY - (uint32_t)fy0) * nPitch + (ptrdiff_t)x0 * (ptrdiff_t)nPixelBytes,
                          pPixels + pSpan->nY * nRowBytes + (size_t)x0 * nPixelBytes, (size_t)(x1 - x0) * nPixelBytes);
    }
    _mm256_zeroupper();
}

void DrawWholeAt(const CVidConvertedFrame& converted, BYTE* pDest, LONG nPitch)
{
    static const bool s_bAvx2 = __builtin_cpu_supports("avx2");
    // Keeps the wide path to the depths the switch below knows, so a frame with any other pixel
    // size, such as an empty one with 0, draws nothing on either path.
    if (s_bAvx2 && converted.nPixelBytes >= 2 && converted.nPixelBytes <= 4) {
        DrawWholeWide(converted, pDest, nPitch);
        return;
    }
    switch (converted.nPixelBytes) {
    case 2:
        DrawWhole<2>(converted, pDest, nPitch);
        break;
    case 3:
        DrawWhole<3>(converted, pDest, nPitch);
        break;
    case 4:
        DrawWhole<4>(converted, pDest, nPitch);
        break;
    default:
        break;
    }
}

void DrawRowsAt(const CVidConvertedFrame& converted, BYTE* pRow, LONG nPitch, int fx0, int fx1, int fy0, int fy1)
{
    static const bool s_bAvx2 = __builtin_cpu_supports("avx2");
    if (s_bAvx2 && converted.nPixelBytes >= 2 && converted.nPixelBytes <= 4) {
        DrawRowsWide(converted, pRow, nPitch, fx0, fx1, fy0, fy1);
        return;
    }
    switch (converted.nPixelBytes) {
    case 2:
        DrawRows<2>(converted, pRow, nPitch, fx0, fx1, fy0, fy1);
        break;
    case 3:
        DrawRows<3>(converted, pRow, nPitch, fx0, fx1, fy0, fy1);
        break;
    case 4:
        DrawRows<4>(converted, pRow, nPitch, fx0, fx1, fy0, fy1);
        break;
    default:
        break;
    }
}

} // namespace

// Tries the cheapest answer first: the caller's hint, then the slot filed under the hash, then the
// sightings, and converts only when the frame was sighted before. The returned pointer leads into
// a slot, so it holds only until that slot is given to another frame or cleared; fetch it again
// for each draw.
const CVidConvertedFrame* CVidFrameCache::Find(const CVidFrameKey& key, const CVidCellFrameData& frame,
                                               const DWORD* pLookup, int& nHint)
{
    CFrameCache& cache = FrameCache();
    CVidFrameSlots<CVidConvertedFrame>& slots = cache.slots;
    // The slot may have passed to another frame since the hint was noted, so it is compared again.
    // A hit here spares hashing the lookup.
    if (nHint >= 0 && nHint < CVIDFRAMECACHE_ENTRIES && slots.Matches(nHint, key, pLookup)) {
        slots.Touch(nHint);
        return &slots.Slot(nHint).kept;
    }
    if (key.nWidth <= 0 || key.nHeight <= 0 || frame.pData == nullptr)
        return nullptr;
    // Multiplied in 64 bits, as 40000 by 40000 pixels of 4 bytes would overflow an int.
    const int64_t nPixelBytes = (int64_t)key.nWidth * key.nHeight * key.nPixelBytes;
    // The limit is 2097152 bytes: 1024 by 512 pixels of 4 bytes just fit, while 1024 by 768 are
    // left to the direct draw.
    if (nPixelBytes > CVIDFRAMECACHE_LARGEST || (key.nPixelBytes < 2 || key.nPixelBytes > 4))
        return nullptr;
    const uint64_t nHash = FrameHashOf(key, pLookup);
    const int nFiled = slots.Filed(nHash);
    if (nFiled >= 0 && slots.Matches(nFiled, key, pLookup)) {
        nHint = nFiled;
        slots.Touch(nHint);
        return &slots.Slot(nHint).kept;
    }
    // Kept on the second sighting only.
    uint64_t& nSighting = cache.aSightings[nHash & (CVIDFRAMECACHE_SIGHTINGS - 1)];
    // The whole hash is compared, so another frame in the same place does not count as a sighting.
    // Two frames that share a place and are drawn in turn keep replacing each other and stay with
    // the direct draw.
    if (nSighting != nHash) {
        nSighting = nHash;
        return nullptr;
    }
    // Emptied so that the frame, once evicted, must again be seen twice before it is converted.
    nSighting = 0;
    // Then the oldest until the bytes fit.
    const int nSlot = slots.Take(nHash, ReleaseFrame);
    CVidConvertedFrame& converted = slots.Slot(nSlot).kept;
    if (key.nPixelBytes == 2)
        ConvertFrame<2>(frame, pLookup, key.nShadowIndex, converted);
    else if (key.nPixelBytes == 3)
        ConvertFrame<3>(frame, pLookup, key.nShadowIndex, converted);
    else
        ConvertFrame<4>(frame, pLookup, key.nShadowIndex, converted);
    // Spans and row starts count against the budget along with the pixels, and the number of spans
    // is known only after converting. That is why room is made after ConvertFrame and before Keep
    // records the size.
    const int64_t nBytes = (int64_t)converted.aPixels.size() +
                           (int64_t)(converted.aSpans.size() * sizeof(CVidFrameSpan)) +
                           (int64_t)(converted.aRowSpans.size() * sizeof(uint32_t));
    slots.MakeRoom(nBytes, CVIDFRAMECACHE_BYTE_BUDGET, ReleaseFrame);
    slots.Keep(nSlot, key, pLookup, nHash, nBytes);
    nHint = nSlot;
    return &converted;
}

void CVidFrameCache::Draw(const CVidConvertedFrame& converted, BYTE* pDest, LONG nPitch)
{
    DrawWholeAt(converted, pDest, nPitch);
}

namespace {

template <int BYTES>
void DrawShadowedSpans(const CVidConvertedFrame& converted, BYTE* pDest, LONG nPitch, DWORD dwHalf)
{
    using P = CVidCellWalk::Pixel<BYTES>;
    const size_t nRowBytes = (size_t)converted.nWidth * BYTES;
    const BYTE* pPixels = converted.aPixels.data();
    for (const CVidFrameSpan& span : converted.aSpans) {
        const size_t nAt = (size_t)span.nX * BYTES;
        BYTE* pOut = pDest + (ptrdiff_t)span.nY * nPitch + nAt;
        if (!span.bShadow) {
            CopySpanBytes(pOut, pPixels + span.nY * nRowBytes + nAt, (size_t)span.nCount * BYTES);
            continue;
        }
        // The surface's own pixels are read back, so whatever lies under the shadow must be drawn
        // first. The mask drops bits shifted into the neighbouring channel: 0x00FF8040 shifted is
        // 0x007FC020, and with 0x007F7F7F it becomes 0x007F4020, each channel halved.
        for (uint32_t i = 0; i < span.nCount; ++i, pOut += BYTES)
            P::Store(pOut, (P::Load(pOut) >> 1) & dwHalf);
    }
}

// The 32-bit DrawShadowedSpans on processors with AVX2: spans of at least eight pixels are
// copied 32 bytes at a time, the last piece overlapping the one before.
__attribute__((target("avx2"))) void DrawShadowedSpansWide32(const CVidConvertedFrame& converted, BYTE* pDest,
                                                              LONG nPitch, DWORD dwHalf)
{
    using P = CVidCellWalk::Pixel<4>;
    const size_t nRowBytes = (size_t)converted.nWidth * 4;
    const BYTE* pPixels = converted.aPixels.data();
    for (const CVidFrameSpan& span : converted.aSpans) {
        const size_t nAt = (size_t)span.nX * 4;
        BYTE* pOut = pDest + (ptrdiff_t)span.nY * nPitch + nAt;
        const size_t n = (size_t)span.nCount * 4;
        if (span.bShadow) {
            for (size_t i = 0; i < n; i += 4)
                P::Store(pOut + i, (P::Load(pOut + i) >> 1) & dwHalf);
            continue;
        }
        CopySpanBytesWide(pOut, pPixels + span.nY * nRowBytes + nAt, n);
    }
    _mm256_zeroupper();
}

} // namespace

void CVidFrameCache::DrawShadowed(const CVidConvertedFrame& converted, BYTE* pDest, LONG nPitch, DWORD dwHalf)
{
    static const bool s_bAvx2 = __builtin_cpu_supports("avx2");
    // Pixels of 3 bytes take the plain version on every processor. Any size other than 3 or 4
    // draws nothing.
    if (converted.nPixelBytes == 3)
        DrawShadowedSpans<3>(converted, pDest, nPitch, dwHalf);
    else if (converted.nPixelBytes == 4 && s_bAvx2)
        DrawShadowedSpansWide32(converted, pDest, nPitch, dwHalf);
    else if (converted.nPixelBytes == 4)
        DrawShadowedSpans<4>(converted, pDest, nPitch, dwHalf);
}

void CVidFrameCache::DrawClipped(const CVidConvertedFrame& converted, BYTE* pSurface, LONG nPitch, int x, int y,
                                 const RECT& rClip, POINT ptSource)
{
    // A whole frame inside the clip, the common case, is drawn without working out a window.
    if (ptSource.x == 0 && ptSource.y == 0 && x >= rClip.left && y >= rClip.top &&
        x + converted.nWidth <= rClip.right && y + converted.nHeight <= rClip.bottom) {
        DrawWholeAt(converted, pSurface + (ptrdiff_t)y * nPitch + (ptrdiff_t)x * converted.nPixelBytes, nPitch);
        return;
    }
    // The visible window in frame coordinates, as the clipped walk finds it.
    const int w = converted.nWidth;
    const int h = converted.nHeight;
    const int sx = ptSource.x;
    const int sy = ptSource.y;
    const int W = w - sx;
    const int H = h - sy;
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return;
    // Frames that only touch the clip's edge pass this test; they come out with an empty window
    // and are stopped below.
    if (y > rClip.bottom || x > rClip.right || y + H < rClip.top || x + W < rClip.left)
        return;
    // For a frame 64 by 32 with ptSource (8, 0), at x = -10, y = 5 and a clip of 0 to 100 by 0 to
    // 20: W is 56, fx0 = 8 + 10 = 18, fx1 = 8 + 56 = 64, fy0 = 0 and fy1 = 20 - 5 = 15.
    const int fx0 = sx + std::max(0, (int)rClip.left - x);
    const int fx1 = sx + std::min(W, (int)rClip.right - x);
    const int fy0 = sy + std::max(y, (int)rClip.top) - y;
    const int fy1 = sy + std::min(y + H, (int)rClip.bottom) - y;
    if (fx0 >= fx1 || fy0 >= fy1)
        return;
    // Where frame column 0 of row fy0 would fall, even if that is outside the surface. In the
    // example above it is column -10 - 8 = -18 of surface row 5, so the first column drawn, 18,
    // lands on surface column 0.
    BYTE* pRow = pSurface + (ptrdiff_t)(y + fy0 - sy) * nPitch + (ptrdiff_t)(x - sx) * converted.nPixelBytes;
    if (fx0 == 0 && fy0 == 0 && fx1 == w && fy1 == h)
        DrawWholeAt(converted, pRow, nPitch);
    else
        DrawRowsAt(converted, pRow, nPitch, fx0, fx1, fy0, fy1);
}

// Frames returned by Find before this must not be drawn any more. The sightings go too, so each
// frame needs two draws again before it is kept.
void CVidFrameCache::Clear()
{
    CFrameCache& cache = FrameCache();
    cache.slots.Clear(ReleaseFrame);
    std::fill(std::begin(cache.aSightings), std::end(cache.aSightings), 0);
}

int CVidFrameCache::GetCount()
{
    // Frames that have only left a sighting are not counted, as they hold no slot.
    return FrameCache().slots.GetCount();
}
