// CVidCellWalk.h — the walks over a cell frame's pixels that every renderer shares: the
// whole frame at a destination, and a clipped window of it. The pixel rule is a function
// object inlined into the loop. Both walks stop at the end of the frame's data and never
// leave the frame's rectangle at the destination (the clip rectangle for the clipped
// walk), whatever the run counts say.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/WinTypes.h"

// A frame's pixels as a renderer reads them.
struct CVidCellFrameData {
    const BYTE* pData = nullptr;
    uint64_t nBytes = 0;    // bytes that may be read from pData
    int nWidth = 0;
    int nHeight = 0;
    BOOL bCompressed = FALSE; // runs of the transparent index: the index, then a count c for c + 1 pixels
    BYTE nTransparent = 0;
};

class CVidCellWalk {
public:
    // A pixel of BYTES bytes (2, 3 or 4) read and written where it lies, aligned or not. A
    // 24-bit pixel is its low 16 bits followed by its third byte.
    template <int BYTES>
    struct Pixel {
        static DWORD Load(const BYTE* p)
        {
            if constexpr (BYTES == 2) {
                WORD w;
                std::memcpy(&w, p, 2);
                return w;
            } else if constexpr (BYTES == 3) {
                return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16);
            } else {
                DWORD v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
        static void Store(BYTE* p, DWORD v)
        {
            WORD w = (WORD)v;
            if constexpr (BYTES == 2) {
                std::memcpy(p, &w, 2);
            } else if constexpr (BYTES == 3) {
                std::memcpy(p, &w, 2);
                p[2] = (BYTE)(v >> 16);
            } else {
                std::memcpy(p, &v, 4);
            }
        }
    };

    // The plain rule: each index becomes its converted colour.
    template <int BYTES>
    static auto Lookup(const DWORD* pLookup)
    {
        return [pLookup](BYTE* p, BYTE i) { Pixel<BYTES>::Store(p, pLookup[i]); };
    }

    // Calls rule(pPixel, nIndex) for every literal pixel of a compressed frame and for every
    // pixel of a plain frame whose index is not the transparent one (every pixel with
    // ALL_PLAIN). pDest receives the frame's top-left pixel; rows are nPitch bytes apart.
    template <int BYTES, bool ALL_PLAIN, class Rule>
    static void Frame(const CVidCellFrameData& frame, BYTE* pDest, LONG nPitch, Rule&& rule)
    {
        // Each pixel is drawn as the run is read: one pass over the indices.
        const BYTE nTransparent = frame.nTransparent;
        Runs<BYTES, ALL_PLAIN>(frame, pDest, nPitch, [&](BYTE* pOut, const BYTE* pIndices, int nMax, bool bStop) {
            int n = 0;
            do {
                rule(pOut + (ptrdiff_t)n * BYTES, pIndices[n]);
                ++n;
            } while (n < nMax && (!bStop || pIndices[n] != nTransparent));
            return n;
        });
    }

    // The same pixels as Frame, handed over as spans: span(pOut, pIndices, n) for n pixels
    // side by side in one row, none of them transparent (unless ALL_PLAIN).
    template <int BYTES, bool ALL_PLAIN, class Span>
    static void Spans(const CVidCellFrameData& frame, BYTE* pDest, LONG nPitch, Span&& span)
    {
        const BYTE nTransparent = frame.nTransparent;
        const uint64_t nTransparentEight = 0x0101010101010101ull * nTransparent;
        Runs<BYTES, ALL_PLAIN>(frame, pDest, nPitch, [&](BYTE* pOut, const BYTE* pIndices, int nMax, bool bStop) {
            int n = 1;
            if (!bStop) {
                n = nMax;
            } else {
                // Eight indices at a time up to the one that holds the transparent index.
                while (n + 8 <= nMax && !HasByte(Eight(pIndices + n), nTransparentEight))
                    n += 8;
                while (n < nMax && pIndices[n] != nTransparent)
                    ++n;
            }
            span(pOut, pIndices, n);
            return n;
        });
    }

private:
    static uint64_t Eight(const BYTE* p)
    {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    // Whether one of the eight bytes of v is the byte repeated in nEight.
    static bool HasByte(uint64_t v, uint64_t nEight)
    {
        const uint64_t x = v ^ nEight;
        return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
    }

    // The walk under Frame and Spans: run(pOut, pIndices, nMax, bStop) takes the literal
    // pixels that begin at pIndices (the first never transparent unless ALL_PLAIN), at most
    // nMax of them and, with bStop, none from the next transparent index on; it answers how
    // many it took (at least 1). In compressed data the transparent index always begins a run.
    template <int BYTES, bool ALL_PLAIN, class Run>
    static void Runs(const CVidCellFrameData& frame, BYTE* pDest, LONG nPitch, Run&& run)
    {
        const int w = frame.nWidth;
        const int h = frame.nHeight;
        if (w <= 0 || h <= 0 || frame.pData == nullptr)
            return;
        const BYTE nTransparent = frame.nTransparent;
        const uint64_t nTransparentEight = 0x0101010101010101ull * nTransparent;
        const BYTE* p = frame.pData;
        if (!frame.bCompressed) {
            // Only whole rows the data hold are drawn.
            int nRows = (int)std::min<uint64_t>((uint64_t)h, frame.nBytes / (uint64_t)w);
            for (int y = 0; y < nRows; ++y, p += w, pDest += nPitch) {
                for (int x = 0; x < w;) {
                    if (!ALL_PLAIN && p[x] == nTransparent) {
                        // Transparent stretches are passed over eight indices at a time.
                        ++x;
                        while (x + 8 <= w && Eight(p + x) == nTransparentEight)
                            x += 8;
                        continue;
                    }
                    x += run(pDest + (ptrdiff_t)x * BYTES, p + x, w - x, !ALL_PLAIN);
                }
            }
            return;
        }
        const BYTE* pEnd = p + frame.nBytes;
        int x = 0;
        int nRowsLeft = h;
        while (p < pEnd) {
            if (*p == nTransparent) {
                if (++p >= pEnd)
                    return;
                x += *p++ + 1;
                if (x >= w) {
                    int nRows = x / w;
                    nRowsLeft -= nRows;
                    if (nRowsLeft <= 0)
                        return;
                    x -= nRows * w;
                    pDest += (ptrdiff_t)nRows * nPitch;
                }
                continue;
            }
            // Literals up to the next run, the row's end or the data's end.
            const int nMax = (int)std::min<ptrdiff_t>(w - x, pEnd - p);
            const int n = run(pDest + (ptrdiff_t)x * BYTES, p, nMax, true);
            p += n;
            x += n;
            if (x == w) {
                if (--nRowsLeft == 0)
                    return;
                x = 0;
                pDest += nPitch;
            }
        }
    }

public:
    // Draws the part of the frame from ptSource on with that pixel at (x, y) of pSurface,
    // clipped to rClip (right and bottom exclusive, top and left not negative). rule(pPixel,
    // nIndex) gets the visible literal pixels; with TRANSPARENT_TOO, transparent(pPixel) gets
    // the visible transparent ones.
    template <int BYTES, bool TRANSPARENT_TOO, class Rule, class TransparentRule>
    static void Clipped(const CVidCellFrameData& frame, BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip,
                        POINT ptSource, Rule&& rule, TransparentRule&& transparent)
    {
        const int w = frame.nWidth;
        const int h = frame.nHeight;
        const int sx = ptSource.x;
        const int sy = ptSource.y;
        const int W = w - sx;
        const int H = h - sy;
        if (w <= 0 || h <= 0 || W <= 0 || H <= 0 || frame.pData == nullptr)
            return;
        if (y > rClip.bottom || x > rClip.right || y + H < rClip.top || x + W < rClip.left)
            return;
        // The visible window in frame coordinates.
        const int fx0 = sx + std::max(0, (int)rClip.left - x);
        const int fx1 = sx + std::min(W, (int)rClip.right - x);
        const int fy0 = sy + std::max(y, (int)rClip.top) - y;
        const int fy1 = sy + std::min(y + H, (int)rClip.bottom) - y;
        if (fx0 >= fx1 || fy0 >= fy1)
            return;
        auto Row = [&](int fy) { return pSurface + (ptrdiff_t)(y + fy - sy) * nPitch + (ptrdiff_t)(x - sx) * BYTES; };
        const BYTE nTransparent = frame.nTransparent;
        const BYTE* p = frame.pData;
        if (!frame.bCompressed) {
            int nRows = (int)std::min<uint64_t>((uint64_t)fy1, frame.nBytes / (uint64_t)w);
            for (int fy = fy0; fy < nRows; ++fy) {
                const BYTE* pSource = p + (size_t)fy * w;
                BYTE* pRow = Row(fy);
                for (int fx = fx0; fx < fx1; ++fx) {
                    if (pSource[fx] != nTransparent)
                        rule(pRow + (ptrdiff_t)fx * BYTES, pSource[fx]);
                    else if (TRANSPARENT_TOO)
                        transparent(pRow + (ptrdiff_t)fx * BYTES);
                }
            }
            return;
        }
        const BYTE* pEnd = p + frame.nBytes;
        int fx = 0;
        int fy = 0;
        BYTE* pRow = Row(0);
        while (p < pEnd && fy < fy1) {
            BYTE nIndex = *p++;
            if (nIndex == nTransparent) {
                if (p >= pEnd)
                    return;
                int n = *p++ + 1;
                if (TRANSPARENT_TOO) {
                    while (n > 0 && fy < fy1) {
                        int nTake = std::min(n, w - fx);
                        if (fy >= fy0)
                            for (int c = std::max(fx, fx0); c < std::min(fx + nTake, fx1); ++c)
                                transparent(pRow + (ptrdiff_t)c * BYTES);
                        fx += nTake;
                        n -= nTake;
                        if (fx == w) {
                            fx = 0;
                            pRow = Row(++fy);
                        }
                    }
                } else {
                    fx += n;
                    if (fx >= w) {
                        fy += fx / w;
                        fx %= w;
                        pRow = Row(fy);
                    }
                }
                continue;
            }
            if (fy >= fy0 && fx >= fx0 && fx < fx1)
                rule(pRow + (ptrdiff_t)fx * BYTES, nIndex);
            if (++fx == w) {
                fx = 0;
                pRow = Row(++fy);
            }
        }
    }
};
