// CVidFrameCache.h — cell frames kept converted between software draws. A frame drawn the
// same way again (the same frame data through the same palette lookup, at the same depth)
// is converted once into the destination's pixel format and drawn from then on as a copy
// of its spans of literal pixels, instead of through the lookup pixel by pixel. An entry is
// found by the frame data's place, the serial of the resource's data, the depth and the
// whole 256-word lookup, compared word for word (the shared g_aPaletteLookup only when its
// generation has changed since the entry last matched it), so a changed palette, effect or
// alpha, or reloaded data, never shows an old picture. A frame is kept on its second draw,
// so that frames drawn once cost no more than the direct draw. Drawing thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "sarnic/video/CVidCellWalk.h"
#include "sarnic/video/CVidFrameSlots.h"
#include "platform/WinTypes.h"

constexpr int CVIDFRAMECACHE_ENTRIES = 512;
// Bytes of converted pixels held at most; the least recently drawn frames go first beyond it.
constexpr int64_t CVIDFRAMECACHE_BYTE_BUDGET = 8 * 1024 * 1024;

// A span of literal pixels in one row of a converted frame. A frame converted with a shadow
// index (CVidFrameKey::nShadowIndex) keeps that index's pixels in spans of their own, marked
// bShadow, whose converted pixels are not drawn.
struct CVidFrameSpan {
    uint32_t nX = 0;
    uint32_t nCount = 0;
    BOOL bShadow = FALSE;
    uint32_t nY = 0; // its row, so that a whole frame is drawn in one pass over its spans
};

// A frame converted: its rows of nWidth pixels of nPixelBytes bytes, valid under the spans
// only; the spans of row y are aSpans[aRowSpans[y]] up to aSpans[aRowSpans[y + 1]].
struct CVidConvertedFrame {
    int nWidth = 0;
    int nHeight = 0;
    int nPixelBytes = 0;
    std::vector<BYTE> aPixels;
    std::vector<uint32_t> aRowSpans;
    std::vector<CVidFrameSpan> aSpans;
};

class CVidFrameCache {
public:
    // The frame converted through pLookup (256 words), or nullptr when it is not kept: it
    // was not drawn this way just before, or it is too large; the caller then draws from
    // the indices. nHint is the caller's own note of its last entry (-1 at first), which
    // spares the search while a caller draws one frame the same way.
    static const CVidConvertedFrame* Find(const CVidFrameKey& key, const CVidCellFrameData& frame,
                                          const DWORD* pLookup, int& nHint);
    // Draws the frame with its top-left pixel at pDest, rows nPitch bytes apart.
    static void Draw(const CVidConvertedFrame& converted, BYTE* pDest, LONG nPitch);
    // The same, but each pixel of a shadow span halves what lies under it: shifted right
    // once and masked with dwHalf (24 and 32 bits).
    static void DrawShadowed(const CVidConvertedFrame& converted, BYTE* pDest, LONG nPitch, DWORD dwHalf);
    // Draws the part of the frame from ptSource on with that pixel at (x, y) of pSurface,
    // clipped to rClip, as CVidCellWalk::Clipped does.
    static void DrawClipped(const CVidConvertedFrame& converted, BYTE* pSurface, LONG nPitch, int x, int y,
                            const RECT& rClip, POINT ptSource);
    // Calls span(pOut, pSource, n) for each span of the frame drawn with its top-left pixel
    // at pDest: n converted pixels at pSource that go to pOut.
    template <class Span>
    static void Spans(const CVidConvertedFrame& converted, BYTE* pDest, LONG nPitch, Span&& span)
    {
        const size_t nPixelBytes = (size_t)converted.nPixelBytes;
        const size_t nRowBytes = (size_t)converted.nWidth * nPixelBytes;
        const BYTE* pPixels = converted.aPixels.data();
        for (const CVidFrameSpan& piece : converted.aSpans) {
            const size_t nAt = piece.nX * nPixelBytes;
            span(pDest + (ptrdiff_t)piece.nY * nPitch + nAt, pPixels + piece.nY * nRowBytes + nAt, (int)piece.nCount);
        }
    }
    // Forgets every kept frame.
    static void Clear();
    // Frames kept, for tests.
    static int GetCount();
};
