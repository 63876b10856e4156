// CVidDrawWalk.h — the pixel walks behind the video mode's 16-, 24- and 32-bit drawing
// members. Each shape is written once, as a template over the way a depth stores a pixel,
// so every depth draws exactly the same pixels in the same order (counts, tie-breaks, run
// lengths); the members only convert their pitch unit and their colour.
// Walks take a byte pointer and a byte pitch. Where a clip rectangle is given the pointer
// is its top-left corner; without one the pointer is (0, 0) of the coordinates.
// Only the video mode's drawing files include this header.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/Rect.h"
#include "platform/WinTypes.h"

// The channel layout the glow brightens: masks at 16 bits, byte positions at 24 and 32.
struct CVidGlowFormat {
    DWORD aMask[3] = {0, 0, 0};  // red, green, blue
    int aByte[3] = {0, 1, 2};    // byte of each channel within a 24- or 32-bit pixel
    int nFreeByte = 3;           // the byte of a 32-bit pixel that holds no channel
};

// The reticle's geometry in the walk's coordinates.
struct CVidRecticleGeometry {
    int x, y;                // centre
    int nAxisX, nAxisY;      // arc semi-axes
    int nNotchX, nNotchY;    // notch depths
    int nGapX, nGapY;        // gaps between the arcs and the centre
    int nShortenX, nShortenY;// arc shortenings
};

class CVidDrawWalk {
public:
    // The first region of the midpoint ellipse with semi-axis a along the stepping
    // direction and b across it: one byte per step, 1 where the cross coordinate moves
    // after that step. Answers the number of steps, at least 1. pSteps must hold
    // max(a, b) + 1 bytes (CountArcSteps answers the exact need).
    static int ArcSteps(int a, int b, BYTE* pSteps);
    static int CountArcSteps(int a, int b) { return ArcSteps(a, b, nullptr); }

    // Cohen-Sutherland against a rectangle whose four edges are inclusive. FALSE when the
    // line lies wholly outside; otherwise the end points are moved onto the rectangle.
    static BOOL ClipLine(int& x1, int& y1, int& x2, int& y2, const RECT& rClip);
    // (t + 1) / 2, rounded down, without overflow.
    static int HalfThickness(int t) { return (int)(((int64_t)t + 1) >> 1); }

    template <int BITS>
    struct Store {
        static constexpr int BYTES = BITS / 8;

        static void Put(BYTE* p, DWORD dwValue)
        {
            if constexpr (BITS == 16) {
                WORD w = (WORD)dwValue;
                memcpy(p, &w, 2);
            } else if constexpr (BITS == 24) {
                // The low 16 bits, then the third byte.
                p[0] = (BYTE)dwValue;
                p[1] = (BYTE)(dwValue >> 8);
                p[2] = (BYTE)(dwValue >> 16);
            } else {
                memcpy(p, &dwValue, 4);
            }
        }

        static DWORD Get(const BYTE* p)
        {
            if constexpr (BITS == 16) {
                WORD w;
                memcpy(&w, p, 2);
                return w;
            } else if constexpr (BITS == 24) {
                return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16);
            } else {
                DWORD dw;
                memcpy(&dw, p, 4);
                return dw;
            }
        }

        // Each channel times its gain in 64ths, clamped to the channel's range.
        static void Brighten(BYTE* p, const int aGain[3], const CVidGlowFormat& format)
        {
            if constexpr (BITS == 16) {
                DWORD dwPixel = Get(p);
                DWORD dwResult = 0;
                for (int i = 0; i < 3; i++) {
                    // The field is scaled where it lies, without shifting it down.
                    DWORD dwScaled = ((dwPixel & format.aMask[i]) * (DWORD)aGain[i]) >> 6;
                    dwResult |= std::min(format.aMask[i], dwScaled) & format.aMask[i];
                }
                Put(p, dwResult);
            } else {
                for (int i = 0; i < 3; i++) {
                    BYTE* pChannel = p + format.aByte[i];
                    *pChannel = (BYTE)std::min(255, (*pChannel * aGain[i]) >> 6);
                }
                if constexpr (BITS == 32)
                    p[format.nFreeByte] = 0;
            }
        }
    };

    // A store that drops every pixel outside a surface of nWidth x nHeight pixels whose
    // pixel (0, 0) lies at nOrigin, for shapes that may reach past the surface's edge.
    template <int BITS>
    struct GuardedStore {
        static constexpr int BYTES = BITS / 8;
        intptr_t nOrigin;
        ptrdiff_t nPitch;  // bytes, positive
        int nWidth;
        int nHeight;

        void Put(BYTE* p, DWORD dwValue) const
        {
            intptr_t nOffset = (intptr_t)p - nOrigin;
            if (nOffset < 0)
                return;
            intptr_t nRow = nOffset / nPitch;
            intptr_t nColumn = (nOffset % nPitch) / BYTES;
            if (nRow < nHeight && nColumn < nWidth)
                Store<BITS>::Put(p, dwValue);
        }
    };

    // One arc run of nCount steps. An X run (bAlongX) moves x every step and y after a step
    // byte of 1; a Y run the reverse. y moves down for a positive pitch, up for a negative
    // one; x moves right when bRight. With a clip only pixels inside it are written.
    // Answers the final y of an X run, the final x of a Y run.
    template <class S>
    static int ArcRun(const S& s, bool bAlongX, int x, int y, int nCount, BYTE* pSurface, int nPitch, BOOL bRight,
                      const BYTE* pSteps, const RECT* pClip, DWORD dwValue)
    {
        const int nRowStep = nPitch < 0 ? -1 : 1;
        const int nColumnStep = bRight ? 1 : -1;
        const ptrdiff_t nAbsPitch = nPitch < 0 ? -(ptrdiff_t)nPitch : nPitch;
        const int nLeft = pClip != nullptr ? pClip->left : 0;
        const int nTop = pClip != nullptr ? pClip->top : 0;
        for (int i = 0; i < nCount; i++) {
            if (pClip == nullptr || PtInRect(pClip, POINT{x, y}))
                s.Put(pSurface + (ptrdiff_t)(y - nTop) * nAbsPitch + (ptrdiff_t)(x - nLeft) * S::BYTES, dwValue);
            if (bAlongX) {
                x += nColumnStep;
                if (pSteps[i])
                    y += nRowStep;
            } else {
                y += nRowStep;
                if (pSteps[i])
                    x += nColumnStep;
            }
        }
        return bAlongX ? y : x;
    }

    // The run-length slice line: runs of q or q + 1 pixels along the major axis with the two
    // end runs split evenly; major + 1 pixels in all.
    template <class S>
    static void LineRuns(const S& s, BYTE* p, int nMajor, int nMinor, ptrdiff_t nRunStep, ptrdiff_t nNextStep, DWORD dwValue)
    {
        Runs runs(nMajor, nMinor);
        auto DrawRun = [&](int nLength) {
            for (int i = 0; i < nLength; i++, p += nRunStep)
                s.Put(p, dwValue);
            p += nNextStep;
        };
        DrawRun(runs.nFirst);
        int nError = runs.nError;
        for (int i = 0; i < nMinor - 1; i++)
            DrawRun(runs.Next(nError));
        DrawRun(runs.nLast);
    }

    // The thick form of the slice line: a slice per minor step covering [trailing, leading)
    // along the major axis; the trailing edge follows the leading one t slices behind.
    template <class S>
    static void ThickLineRuns(const S& s, BYTE* p, int nMajor, int nMinor, ptrdiff_t nRunStep, ptrdiff_t nNextStep, int nThickness,
                              DWORD dwValue)
    {
        Runs runs(nMajor, nMinor);
        auto DrawSlice = [&](int nFrom, int nTo) {
            for (int i = nFrom; i < nTo; i++)
                s.Put(p + i * nRunStep, dwValue);
            p += nNextStep;
        };
        int nLeadError = runs.nError;
        int nTrailError = runs.nError;
        bool bTrailStarted = false;
        int nLeading = runs.nFirst + (nThickness & ~1);
        int nTrailing = 0;
        DrawSlice(nTrailing, nLeading);
        // A thickness of 1 never reaches 0 here: its slices all start at the line's start.
        int nCountdown = nThickness - 2;
        auto AdvanceTrailing = [&]() {
            nTrailing += bTrailStarted ? runs.Next(nTrailError) : runs.nFirst;
            bTrailStarted = true;
        };
        for (int i = 0; i < nMinor - 1; i++) {
            nLeading += runs.Next(nLeadError);
            DrawSlice(nTrailing, nLeading);
            if (nCountdown == 0)
                AdvanceTrailing();
            else if (nCountdown > 0)
                nCountdown--;
        }
        nLeading += runs.nLast;
        for (int i = 0; i < nThickness; i++) {
            DrawSlice(nTrailing, nLeading);
            if (i == nThickness - 1)
                nTrailing += runs.nLast;
            else
                AdvanceTrailing();
        }
    }

    template <class S>
    static BOOL Line(const S& s, int x1, int y1, int x2, int y2, BYTE* pSurface, int nPitch, const RECT& rClip, DWORD dwValue,
                     BOOL bNoClip)
    {
        if (!bNoClip && !ClipLine(x1, y1, x2, y2, rClip))
            return FALSE;
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
        const int dy = y2 - y1;
        const ptrdiff_t nColumn = x2 < x1 ? -S::BYTES : S::BYTES;
        const ptrdiff_t nRow = nPitch;
        BYTE* p = pSurface + (ptrdiff_t)(y1 - rClip.top) * nPitch + (ptrdiff_t)(x1 - rClip.left) * S::BYTES;
        if (dx == 0 || dy == 0 || dx == dy) {
            ptrdiff_t nStep = dx == 0 ? nRow : dy == 0 ? nColumn : nRow + nColumn;
            int nCount = (dx == 0 ? dy : dx) + 1;
            for (int i = 0; i < nCount; i++, p += nStep)
                s.Put(p, dwValue);
        } else if (dx < dy) {
            LineRuns<S>(s, p, dy, dx, nRow, nColumn, dwValue);
        } else {
            LineRuns<S>(s, p, dx, dy, nColumn, nRow, dwValue);
        }
        return TRUE;
    }

    template <class S>
    static BOOL ThickLine(const S& s, int x1, int y1, int x2, int y2, BYTE* pSurface, int nPitch, const RECT& rClip,
                          int nThickness, DWORD dwValue, BOOL bNoClip)
    {
        // A brush wider than any surface draws nothing (and keeps the arithmetic in range).
        if (nThickness > 0x7FFF)
            return FALSE;
        const int t = nThickness;
        const int h = HalfThickness(t);
        if (!bNoClip) {
            RECT rShrunk = {rClip.left + h, rClip.top + h, rClip.right - h, rClip.bottom - h};
            if (!ClipLine(x1, y1, x2, y2, rShrunk))
                return FALSE;
        }
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
        const int dy = y2 - y1;
        const int xs = x2 < x1 ? -1 : 1;
        const ptrdiff_t nColumn = xs * S::BYTES;
        const ptrdiff_t nRow = nPitch;
        const int nStartX = xs > 0 ? x1 - h : x1 + h;
        BYTE* pStart =
            pSurface + (ptrdiff_t)(y1 - h - rClip.top) * nPitch + (ptrdiff_t)(nStartX - rClip.left) * S::BYTES;
        if (dx == 0 || dy == 0) {
            // A diagonal brush of t + 1 pixels swept along the line.
            ptrdiff_t nAlong = dx == 0 ? nRow : nColumn;
            int nCount = (dx == 0 ? dy : dx) + 1;
            for (int k = 0; k <= t; k++) {
                BYTE* p = pStart + k * (nColumn + nRow);
                for (int i = 0; i < nCount; i++, p += nAlong)
                    s.Put(p, dwValue);
            }
        } else if (dx == dy) {
            DiagonalBand<S>(s, pStart, dx, t, nColumn, nRow, dwValue);
        } else if (dx < dy) {
            ThickLineRuns<S>(s, pStart, dy, dx, nRow, nColumn, t, dwValue);
        } else {
            ThickLineRuns<S>(s, pStart, dx, dy, nColumn, nRow, t, dwValue);
        }
        return TRUE;
    }

    // The ellipse outline through (cx, cy - ay), (cx, cy + ay), (cx - ax, cy), (cx + ax, cy).
    // pSteps holds max(ax, ay) + 1 bytes at least (the caller checks the step counts).
    template <class S>
    static void Ellipse(const S& s, int cx, int cy, int ax, int ay, int n, int m, BYTE* pStepsX, BYTE* pStepsY, BYTE* pSurface,
                        int p, const RECT* pClip, DWORD dwValue)
    {
        const BYTE s0 = pStepsX[0];
        ArcRun<S>(s, true, cx, cy - ay, n, pSurface, p, FALSE, pStepsX, pClip, dwValue);
        ArcRun<S>(s, true, cx + 1, cy - ay + s0, n - 1, pSurface, p, TRUE, pStepsX + 1, pClip, dwValue);
        ArcRun<S>(s, true, cx, cy + ay, n, pSurface, -p, FALSE, pStepsX, pClip, dwValue);
        ArcRun<S>(s, true, cx + 1, cy + ay - s0, n - 1, pSurface, -p, TRUE, pStepsX + 1, pClip, dwValue);
        const BYTE t0 = pStepsY[0];
        ArcRun<S>(s, false, cx - ax, cy, m, pSurface, -p, TRUE, pStepsY, pClip, dwValue);
        ArcRun<S>(s, false, cx - ax + t0, cy + 1, m - 1, pSurface, p, TRUE, pStepsY + 1, pClip, dwValue);
        ArcRun<S>(s, false, cx + ax, cy, m, pSurface, -p, FALSE, pStepsY, pClip, dwValue);
        ArcRun<S>(s, false, cx + ax - t0, cy + 1, m - 1, pSurface, p, FALSE, pStepsY + 1, pClip, dwValue);
    }

    // The reticle: four shortened arc pairs, each run closed by a line to a notch point on the
    // centre column (top and bottom) or the centre row (left and right). n and m are the arc
    // lengths; lines are clipped to L (the clip less its right and bottom edge) when a clip
    // is given, else drawn as they are.
    template <class S>
    static void Recticle(const S& s, const CVidRecticleGeometry& g, int n, int m, const BYTE* pStepsX, const BYTE* pStepsY,
                         BYTE* pSurface, int p, const RECT* pClip, DWORD dwValue)
    {
        const int x = g.x;
        const int y = g.y;
        const int gx = g.nAxisX + g.nGapX;
        const int gy = g.nAxisY + g.nGapY;
        const int nx = g.nNotchX;
        const int ny = g.nNotchY;
        const int kx = g.nShortenX;
        const int ky = g.nShortenY;
        RECT rLines = {0, 0, 0, 0};
        if (pClip != nullptr)
            rLines = {pClip->left, pClip->top, pClip->right - 1, pClip->bottom - 1};
        const BOOL bNoClip = pClip == nullptr;
        auto DrawLine = [&](int xa, int ya, int xb, int yb) {
            Line<S>(s, xa, ya, xb, yb, pSurface, p, rLines, dwValue, bNoClip);
        };
        const BYTE s0 = pStepsX[0];
        int e;
        e = ArcRun<S>(s, true, x, y - gy, n - kx, pSurface, p, FALSE, pStepsX, pClip, dwValue);
        DrawLine(x + kx - n, e, x, y - gy + ny);
        e = ArcRun<S>(s, true, x + 1, y - gy + s0, n - kx - 1, pSurface, p, TRUE, pStepsX + 1, pClip, dwValue);
        DrawLine(x + n - kx, e, x, y - gy + ny);
        e = ArcRun<S>(s, true, x, y + gy, n - kx, pSurface, -p, FALSE, pStepsX, pClip, dwValue);
        DrawLine(x + kx - n, e, x, y + gy - ny);
        e = ArcRun<S>(s, true, x + 1, y + gy - s0, n - kx - 1, pSurface, -p, TRUE, pStepsX + 1, pClip, dwValue);
        DrawLine(x + n - kx, e, x, y + gy - ny);
        const BYTE t0 = pStepsY[0];
        e = ArcRun<S>(s, false, x - gx, y, m - ky, pSurface, -p, TRUE, pStepsY, pClip, dwValue);
        DrawLine(e, y + ky - m, x - gx + nx, y);
        e = ArcRun<S>(s, false, x - gx + t0, y + 1, m - ky - 1, pSurface, p, TRUE, pStepsY + 1, pClip, dwValue);
        DrawLine(e, y + m - ky, x - gx + nx, y);
        e = ArcRun<S>(s, false, x + gx, y, m - ky, pSurface, -p, FALSE, pStepsY, pClip, dwValue);
        DrawLine(e, y + ky - m, x + gx - nx, y);
        e = ArcRun<S>(s, false, x + gx - t0, y + 1, m - ky - 1, pSurface, p, FALSE, pStepsY + 1, pClip, dwValue);
        DrawLine(e, y + m - ky, x + gx - nx, y);
    }

    // The glow: every row of the ellipse brightened with gains that rise from 64 towards its
    // middle by the row's peak. aPeak is the peak per channel (a multiple of ay); caps take
    // their rows from the (ax, ay) steps, sides from the (ay, ax) steps.
    template <class S>
    static void GlowEllipse(const S& s, BYTE* pSurface, int p, int cx, int cy, int ax, int ay, const int aPeak[3],
                            const BYTE* pCapSteps, int nCapSteps, const BYTE* pSideSteps, int nSideSteps,
                            const CVidGlowFormat& format)
    {
        int aRise[3];
        for (int i = 0; i < 3; i++)
            aRise[i] = aPeak[i] / ay;
        auto DrawRow = [&](BYTE* pRow, int nHalfWidth, const int aRowPeak[3]) {
            if (nHalfWidth <= 0)
                return;
            int aStep[3];
            int aGain[3];
            for (int i = 0; i < 3; i++) {
                aStep[i] = aRowPeak[i] / nHalfWidth;
                aGain[i] = 64;
            }
            for (int k = 0; k < 2 * nHalfWidth - 1; k++, pRow += S::BYTES) {
                for (int i = 0; i < 3; i++)
                    aGain[i] += k < nHalfWidth ? aStep[i] : -aStep[i];
                s.Brighten(pRow, aGain, format);
            }
        };
        auto Row = [&](int nRow, int nColumn) {
            return pSurface + (ptrdiff_t)nRow * p + (ptrdiff_t)nColumn * S::BYTES;
        };
        // Caps: a row is drawn only where the arc steps down to it.
        for (int nPass = 0; nPass < 2; nPass++) {
            const int nPitch = nPass == 0 ? p : -p;
            BYTE* pRow = Row(nPass == 0 ? cy - ay : cy + ay, cx);
            int aRowPeak[3] = {aRise[0], aRise[1], aRise[2]};
            for (int j = 1; j <= nCapSteps; j++) {
                if (!pCapSteps[j - 1])
                    continue;
                DrawRow(pRow - (ptrdiff_t)(j - 1) * S::BYTES, j, aRowPeak);
                pRow += nPitch;
                for (int i = 0; i < 3; i++)
                    aRowPeak[i] += aRise[i];
            }
        }
        // Sides: one row per step, narrowing where the arc steps in.
        for (int nPass = 0; nPass < 2; nPass++) {
            const int nPitch = nPass == 0 ? -p : p;
            const int nSkip = nPass == 0 ? 0 : pSideSteps[0];
            const BYTE* pSteps = pSideSteps + (nPass == 0 ? 0 : 1);
            const int nSteps = nPass == 0 ? nSideSteps : nSideSteps - 1;
            int nHalfWidth = ax - nSkip;
            BYTE* pRow = Row(nPass == 0 ? cy : cy + 1, cx - ax + nSkip);
            int aRowPeak[3] = {aPeak[0], aPeak[1], aPeak[2]};
            for (int nStep = 0; nStep < nSteps; nStep++) {
                DrawRow(pRow, nHalfWidth, aRowPeak);
                if (pSteps[nStep]) {
                    pRow += S::BYTES;
                    nHalfWidth--;
                }
                pRow += nPitch;
                for (int i = 0; i < 3; i++)
                    aRowPeak[i] -= aRise[i];
            }
        }
    }

private:
    // The run lengths of a slice line, shared by the thin and the thick walk.
    struct Runs {
        int nWhole, nAdjUp, nAdjDown, nError, nFirst, nLast;
        Runs(int nMajor, int nMinor)
        {
            nWhole = nMajor / nMinor;
            nAdjUp = (nMajor % nMinor) * 2;
            nAdjDown = nMinor * 2;
            nError = (nMajor % nMinor) - nMinor * 2;
            nFirst = nWhole / 2 + 1;
            nLast = nFirst;
            // An even whole step with no remainder would give one pixel too many.
            if (nAdjUp == 0 && (nWhole & 1) == 0)
                nFirst--;
            if (nWhole & 1)
                nError += nMinor;
        }
        int Next(int& nRunError) const
        {
            nRunError += nAdjUp;
            if (nRunError > 0) {
                nRunError -= nAdjDown;
                return nWhole + 1;
            }
            return nWhole;
        }
    };

    // A thick diagonal: a band of rows that widens over the first t rows, slides along the
    // line and narrows over the last t rows.
    template <class S>
    static void DiagonalBand(const S& s, BYTE* pStart, int d, int t, ptrdiff_t nColumn, ptrdiff_t nRow, DWORD dwValue)
    {
        BYTE* pRowStart = pStart;
        int nRun = t - 1;
        auto DrawRow = [&]() {
            BYTE* p = pRowStart;
            for (int i = 0; i < nRun; i++, p += nColumn)
                s.Put(p, dwValue);
        };
        for (int r = 0; r < t; r++) {
            if (r < d)
                nRun++;
            DrawRow();
            pRowStart += nRow;
        }
        pRowStart += nColumn;
        int nMiddle = (t & 1) == 0 ? d - (t - 1) : d - t;
        for (int r = 0; r < nMiddle; r++) {
            DrawRow();
            pRowStart += nRow + nColumn;
        }
        for (int r = 0; r < t; r++) {
            DrawRow();
            nRun--;
            pRowStart += nRow + nColumn;
        }
    }
};
