// CVidPoly.cpp — polygon fills and the point-in-polygon test.
// The convex fill walks the outline from the top vertex both ways and fills one span per
// row. The general fill builds an edge table sorted by upper y, then x, moves edges into an
// active list as the rows reach them and fills between pairs of active edges (even-odd).
// Edge records live in one static buffer of CVPOLY_MAX_VERTICIES records linked by index,
// so that a cached table copied back into it is valid as it stands; fills run on the drawing
// thread only. Span fillers receive offsets from the clip's left edge and never write
// outside [0, clip width).
#include "sarnic/video/CVidPoly.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPolyCache.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Fills polygons row by row and tests points against them. Fill takes the vertices set by SetPoly,
// picks a span filler for the depth and flags, gets its edge records from the cache or from
// BuildEdges into this buffer, and hands them to ScanEdges, which calls the filler for each
// visible span. The scan uses the records up, so the buffer must be filled again before the next
// one. FillConvex needs no edge records, and FillPoints brings its own array, so neither disturbs
// this buffer. PtInPolygon stands apart and works on plain points.
CVidPolyEdge s_aEdgeBuffer[CVPOLY_MAX_VERTICIES];

// Pixel access of one depth, as in the line walks.
template <int BYTES>
void PutPixel(BYTE* p, DWORD dwValue)
{
    if constexpr (BYTES == 2) {
        WORD w = (WORD)dwValue;
        memcpy(p, &w, 2);
    } else if constexpr (BYTES == 3) {
        // Three single bytes, because a four-byte write would spill into the next pixel.
        p[0] = (BYTE)dwValue;
        p[1] = (BYTE)(dwValue >> 8);
        p[2] = (BYTE)(dwValue >> 16);
    } else {
        memcpy(p, &dwValue, 4);
    }
}

// The counterpart of PutPixel: the value comes back in the same byte order, and memcpy keeps the
// access valid at any alignment.
template <int BYTES>
DWORD GetPixel(const BYTE* p)
{
    if constexpr (BYTES == 2) {
        WORD w;
        memcpy(&w, p, 2);
        return w;
    } else if constexpr (BYTES == 3) {
        return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16);
    } else {
        DWORD dw;
        memcpy(&dw, p, 4);
        return dw;
    }
}

// Calls rule(pPixel, x) for each pixel of the span, x being its offset from the clip's left
// edge; a mirrored span is placed from the right edge and walked from right to left.
template <int BYTES, bool MIRROR, class Rule>
void WalkSpan(BYTE* pRow, int nStart, int nEnd, const RECT& rClip, Rule&& rule)
{
    // Callers clip the start only on the left and the end only on the right, so a span wholly
    // outside arrives reversed. With a clip of 10 to 19, columns 5 to 8 give start 0 and end -2,
    // and nothing is drawn.
    if (nEnd < nStart)
        return;
    if constexpr (MIRROR) {
        // The rectangle is inclusive here, so this is the offset of the last pixel, not the pixel
        // count. For a clip of 0 to 99, offsets 10 to 12 are written at 89, 88 and 87.
        const int nWidth = rClip.right - rClip.left;
        for (int x = nWidth - nStart; x >= nWidth - nEnd; x--)
            rule(pRow + (ptrdiff_t)x * BYTES, x);
    } else {
        for (int x = nStart; x <= nEnd; x++)
            rule(pRow + (ptrdiff_t)x * BYTES, x);
    }
}

template <int BYTES, bool MIRROR>
void SpanSolid(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip)
{
    WalkSpan<BYTES, MIRROR>(pRow, nStart, nEnd, rClip, [&](BYTE* p, int) { PutPixel<BYTES>(p, dwValue); });
}

template <int BYTES, bool MIRROR>
void SpanChecker(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT& ptAnchor)
{
    // The phase is the pixel's own (mirrored) x: odd anchored x + y is written.
    WalkSpan<BYTES, MIRROR>(pRow, nStart, nEnd, rClip, [&](BYTE* p, int x) {
        // The anchor's y grows by one per row, which shifts the pattern by one pixel on each row
        // and makes it a checkerboard instead of stripes. The bit test also holds for negative
        // sums.
        if (((x + ptAnchor.x + ptAnchor.y) & 1) != 0)
            PutPixel<BYTES>(p, dwValue);
    });
}

// The mode's channel layout at 24 and 32 bits: the byte of each channel.
struct CChannelBytes {
    // These defaults, blue in the lowest byte, apply when there is no current video mode.
    int nRed = 2;
    int nGreen = 1;
    int nBlue = 0;
    int nFree = 3;
};

CChannelBytes GetChannelBytes()
{
    CChannelBytes bytes;
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return bytes;
    // A channel's bit shift divided by 8 is its byte index in a little-endian pixel: shift 16
    // gives byte 2.
    bytes.nRed = std::clamp<int>(pMode->m_nRedShift / 8, 0, 3);
    bytes.nGreen = std::clamp<int>(pMode->m_nGreenShift / 8, 0, 3);
    bytes.nBlue = std::clamp<int>(pMode->m_nBlueShift / 8, 0, 3);
    // Three channels cannot occupy four bytes, so the search always finds a free one. With red,
    // green and blue at 2, 1 and 0 it is byte 3; with 3, 2 and 1 it is byte 0.
    for (int i = 3; i >= 0; i--)
        if (i != bytes.nRed && i != bytes.nGreen && i != bytes.nBlue) {
            bytes.nFree = i;
            break;
        }
    return bytes;
}

// Blends by the fill colour's own brightness: the average of its three channels serves as the
// alpha, so a bright colour covers more than a dark one. The channel layout is looked up once per
// span, not per pixel.
template <int BYTES, bool MIRROR>
void SpanBlendRows(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip)
{
    const CChannelBytes bytes = GetChannelBytes();
    BYTE aValue[4];
    memcpy(aValue, &dwValue, 4);
    const int nAlpha = (aValue[bytes.nRed] + aValue[bytes.nGreen] + aValue[bytes.nBlue]) / 3;
    WalkSpan<BYTES, MIRROR>(pRow, nStart, nEnd, rClip, [&](BYTE* p, int) {
        const int nSum = p[bytes.nRed] + p[bytes.nGreen] + p[bytes.nBlue];
        // Dark pixels (the transparent key's neighbours, shadows) are left as they are.
        if (nSum < 32 || nAlpha < (nSum >> 3))
            return;
        // The second test above also spares pixels much brighter than the colour: a white pixel
        // sums to 765, so an alpha below 95 leaves it alone. For a colour channel of 200, alpha
        // 200 and a pixel channel of 100, the result is (40000 + 5500) >> 8 = 177. The weights add
        // up to 255 but the shift divides by 256, so white over white gives 254.
        for (int nByte : {bytes.nRed, bytes.nGreen, bytes.nBlue})
            p[nByte] = (BYTE)((aValue[nByte] * nAlpha + p[nByte] * (255 - nAlpha)) >> 8);
        // Only blended pixels have their unused byte cleared; those skipped above keep theirs.
        if constexpr (BYTES == 4)
            p[bytes.nFree] = 0;
    });
}

// The 16-bit counterpart of the blend. Only the brightness of the pixel underneath is kept, and it
// scales the fill colour, so light and shade still show through in the new hue. Without a current
// mode nothing is drawn.
template <bool MIRROR>
void SpanTint(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return;
    WalkSpan<2, MIRROR>(pRow, nStart, nEnd, rClip, [&](BYTE* p, int) {
        DWORD nBrightness = pMode->GetPixelBrightness16((WORD)GetPixel<2>(p)) / 4;
        PutPixel<2>(p, pMode->ScalePixel16((WORD)dwValue, nBrightness));
    });
}

// The colour bytes stay untouched and the fill value plays no part. Each pass halves what it
// finds, so 255 becomes 127 and an overlapping fill makes it 63.
template <bool MIRROR>
void SpanHalveAlpha(BYTE* pRow, int nStart, int nEnd, const RECT& rClip)
{
    WalkSpan<4, MIRROR>(pRow, nStart, nEnd, rClip, [&](BYTE* p, int) { p[3] = (BYTE)(p[3] >> 1); });
}

int Sign(int n)
{
    return n > 0 ? 1 : n < 0 ? -1 : 0;
}

// This and CPointVertices give both vertex layouts the same X and Y access, so the templates that
// walk edges need only one body.
struct CPolyVertices {
    const CVidPolyVertex* p;
    int X(int i) const { return p[i].x; }
    int Y(int i) const { return p[i].y; }
};

struct CPointVertices {
    const POINT* p;
    int X(int i) const { return p[i].x; }
    int Y(int i) const { return p[i].y; }
};

// One side of the convex fill, walking the outline forwards or backwards.
struct CConvexWalker {
    int nIndex = 0;     // vertex the current edge ends at
    int nStep = 1;      // +1 forwards, -1 backwards
    int x = 0;
    int nDirection = 0;
    // Columns moved on every row; nRemainder holds the columns left to spread over the edge. An
    // edge 7 across and 3 down has 2 and 1.
    int nWhole = 0;
    int nRemainder = 0;
    int nError = 0;
    int nHeight = 0;

    template <class Vertices>
    void StartEdge(const Vertices& v, int nFrom, int nTo)
    {
        nIndex = nTo;
        x = v.X(nFrom);
        const int dx = v.X(nTo) - v.X(nFrom);
        nDirection = Sign(dx);
        nHeight = v.Y(nTo) - v.Y(nFrom);
        nWhole = nRemainder = nError = 0;
        // An edge of zero height, or one leading back up after the lowest vertex, keeps all steps
        // at 0, so x stays at its starting vertex and nothing is divided by zero.
        if (nHeight > 0) {
            nWhole = std::abs(dx) / nHeight;
            nRemainder = std::abs(dx) % nHeight;
            nError = nRemainder - nHeight;
        }
    }

    // Moves on to the next edge, passing over edges of zero height.
    template <class Vertices>
    void NextEdge(const Vertices& v, int nVertices)
    {
        int nFrom = nIndex;
        // Adding nVertices keeps the index from going negative when walking backwards from vertex
        // 0.
        int nTo = (nFrom + nStep + nVertices) % nVertices;
        // The guard ends the search after one full round when all vertices lie on one row.
        for (int nGuard = 0; nGuard < nVertices && v.Y(nTo) == v.Y(nFrom); nGuard++) {
            nFrom = nTo;
            nTo = (nFrom + nStep + nVertices) % nVertices;
        }
        StartEdge(v, nFrom, nTo);
    }

    void StepRow()
    {
        // For 7 across and 3 down the error starts at -2 and becomes -1, 0, then 1, so the moves
        // are 2, 2 and 3 and the walker lands exactly on the lower vertex.
        nError += nRemainder;
        if (nError >= 1) {
            x += nDirection * (nWhole + 1);
            nError -= nHeight;
        } else {
            x += nDirection * nWhole;
        }
    }
};

// Row pointer and anchor of the first row y of a fill.
BYTE* FirstRow(BYTE* pSurface, LONG& lPitch, const RECT& rInclusive, int y, DWORD dwFlags, POINT& ptAnchor)
{
    // The anchor moves along with the first row, so the checker phase belongs to the row within
    // the clip and not to the polygon's top.
    ptAnchor.y += y - rInclusive.top;
    if (dwFlags & CVIDPOLY_MIRROR_Y) {
        // Mirrored rows count up from the bottom: with rows 0 to 9, y 2 is drawn on row 7. The
        // pitch is negated through the reference, so the caller's usual addition then moves
        // upwards. For a y outside the clip the pointer is not on a visible row yet and must not
        // be written through.
        BYTE* pRow = pSurface + (ptrdiff_t)(rInclusive.bottom - y) * lPitch;
        lPitch = -lPitch;
        return pRow;
    }
    return pSurface + (ptrdiff_t)(y - rInclusive.top) * lPitch;
}

} // namespace

CVidPoly::CVidPoly() = default;

CVidPolyEdge* CVidPoly::GetEdgeBuffer()
{
    return s_aEdgeBuffer;
}

void CVidPoly::SetPoly(const CVidPolyVertex* pVertices, WORD nVertices)
{
    // Only the pointer is kept, so the vertex array must stay alive and unchanged until the fill
    // has run.
    m_pVertices = pVertices;
    m_nVertices = nVertices;
}

void CVidPoly::SetPoly(const CVidPolyVertex* pVertices, SHORT nVertices)
{
    m_pVertices = pVertices;
    m_nVertices = nVertices;
}

// Must run before any span is filled, since it sets m_pSpanFiller from the current depth and the
// flags. A depth other than 24 or 32 takes the 16-bit fillers, as does a missing g_pSarnic.
void CVidPoly::SelectSpanFiller(DWORD dwFlags)
{
    const BOOL b3d = g_pSarnic != nullptr && g_pSarnic->cVideo.m_b3d;
    const int nBits = b3d ? 32 : (g_pSarnic != nullptr ? g_pSarnic->cVideo.GetBitsPerPixels() : 16);
    const bool bMirror = (dwFlags & CVIDPOLY_MIRROR_X) != 0;
    // Solid wins when both flags are set, and with neither the fill is a checker pattern.
    const int nKind = (dwFlags & CVIDPOLY_SOLID) ? 0 : (dwFlags & CVIDPOLY_BLEND) ? 1 : 2;
    static const CVidPolySpanFiller s_aFillers[3][3][2] = {
        {{SpanSolid16, SpanSolidMirror16}, {SpanTint16, SpanTintMirror16}, {SpanChecker16, SpanCheckerMirror16}},
        {{SpanSolid24, SpanSolidMirror24}, {SpanBlend24, SpanBlendMirror24}, {SpanChecker24, SpanCheckerMirror24}},
        {{SpanSolid32, SpanSolidMirror32}, {SpanBlend32, SpanBlendMirror32}, {SpanChecker32, SpanCheckerMirror32}},
    };
    const int nDepth = nBits == 24 ? 1 : nBits == 32 ? 2 : 0;
    m_pSpanFiller = s_aFillers[nDepth][nKind][bMirror ? 1 : 0];
    // In the OpenGL mode the checker kind is replaced by halving the alpha of the pixels already
    // there.
    if (b3d && nKind == 2)
        m_pSpanFiller = bMirror ? SpanHalveAlphaMirror32 : SpanHalveAlpha32;
}

// Suits outlines that cross each row in a single span, since only two walkers are followed. It
// takes the exclusive clip and works with an inclusive one, and neither the cache nor the vertex
// limit of Fill applies.
BOOL CVidPoly::FillConvex(BYTE* pSurface, LONG lPitch, const RECT& rClip, DWORD dwValue, DWORD dwFlags,
                          const POINT& ptAnchor)
{
    const RECT rInclusive = {rClip.left, rClip.top, rClip.right - 1, rClip.bottom - 1};
    if (m_nVertices < 3 || m_pVertices == nullptr) {
        SnReport(__LINE__, __FILE__, "m_nVertices >= 3");
        return FALSE;
    }
    SelectSpanFiller(dwFlags);
    const int n = m_nVertices;
    const CPolyVertices v{m_pVertices};
    int nTop = 0;
    int nBottomY = v.Y(0);
    for (int i = 1; i < n; i++) {
        if (v.Y(i) < v.Y(nTop))
            nTop = i;
        nBottomY = std::max(nBottomY, v.Y(i));
    }
    CConvexWalker forward;
    CConvexWalker backward;
    forward.nStep = 1;
    backward.nStep = -1;
    // Both walkers begin on an empty edge ending at the top vertex, so the first pass of the loop
    // makes each of them look up its real first edge.
    forward.StartEdge(v, nTop, nTop);
    backward.StartEdge(v, nTop, nTop);
    POINT ptRowAnchor = ptAnchor;
    LONG lRowPitch = lPitch;
    BYTE* pRow = FirstRow(pSurface, lRowPitch, rInclusive, v.Y(nTop), dwFlags, ptRowAnchor);
    // Rows above the clip are walked too, because the walkers reach the right x only by stepping
    // through every row.
    for (int y = v.Y(nTop); y <= nBottomY; y++) {
        if (y == v.Y(forward.nIndex))
            forward.NextEdge(v, n);
        if (y >= v.Y(backward.nIndex))
            backward.NextEdge(v, n);
        if (y >= rInclusive.top && y <= rInclusive.bottom) {
            // The walkers have no fixed left and right. On the flat bottom of a square each has
            // already passed to the other corner, so the smaller x is taken as the start on every
            // row.
            int nStart = std::max<int>(std::min(forward.x, backward.x), rInclusive.left) - rInclusive.left;
            int nEnd = std::min<int>(std::max(forward.x, backward.x), rInclusive.right) - rInclusive.left;
            m_pSpanFiller(pRow, nStart, nEnd, dwValue, rInclusive, ptRowAnchor);
        }
        forward.StepRow();
        backward.StepRow();
        pRow += lRowPitch;
        ptRowAnchor.y++;
    }
    return TRUE;
}

// Writes at most one record per vertex into pEdges, which must have room for that many, and
// returns the index of the first edge in sorted order, or -1 when every edge is horizontal.
template <class Vertices>
int CVidPoly::BuildEdges(const Vertices& v, int nVertices, CVidPolyEdge* pEdges)
{
    int nHead = -1;
    int nRecords = 0;
    for (int i = 0; i < nVertices; i++) {
        const int j = (i + 1) % nVertices;
        // Horizontal edges get no record; their row is covered by the span between the edges that
        // meet their ends.
        if (v.Y(i) == v.Y(j))
            continue;
        // Each edge is stored from its upper to its lower vertex, whichever way the outline runs,
        // so the scan only ever steps down.
        const int nUpper = v.Y(i) < v.Y(j) ? i : j;
        const int nLower = nUpper == i ? j : i;
        CVidPolyEdge& e = pEdges[nRecords];
        const int dx = v.X(nLower) - v.X(nUpper);
        e.x = v.X(nUpper);
        e.y = v.Y(nUpper);
        e.nHeight = v.Y(nLower) - v.Y(nUpper);
        // A vertical edge keeps its x: a direction of +1 would move it on a one-row edge.
        e.nDirection = Sign(dx);
        e.nWholeStep = (std::abs(dx) / e.nHeight) * e.nDirection;
        e.nRemainder = std::abs(dx) % e.nHeight;
        // This start differs from the convex walk: from x 2, an edge 7 across and 3 down passes 4,
        // 7 and 9 here, against 4, 6 and 9 there.
        e.nError = 1 - e.nHeight;
        e.nRowsLeft = e.nHeight;
        // Sorted by y, then x; an equal record goes after those already there.
        int* pLink = &nHead;
        // pLink points at the link to be changed, so inserting at the head needs no case of its
        // own.
        while (*pLink != -1) {
            const CVidPolyEdge& other = pEdges[*pLink];
            if (other.y > e.y || (other.y == e.y && other.x > e.x))
                break;
            pLink = &pEdges[*pLink].nNext;
        }
        e.nNext = *pLink;
        *pLink = nRecords;
        nRecords++;
    }
    return nHead;
}

// Empties the table as it goes: records move from the waiting list to the active list, their x,
// error and row count change, and m_nEdgeTable ends at -1.
void CVidPoly::ScanEdges(CVidPolyEdge* pEdges, BYTE* pSurface, LONG lPitch, const RECT& rInclusive, DWORD dwValue,
                         DWORD dwFlags, POINT ptAnchor)
{
    m_nActiveEdges = -1;
    if (m_nEdgeTable == -1)
        return;
    // The table is sorted by y, so its first edge gives the polygon's top row.
    int y = pEdges[m_nEdgeTable].y;
    BYTE* pRow = FirstRow(pSurface, lPitch, rInclusive, y, dwFlags, ptAnchor);
    while (m_nEdgeTable != -1 || m_nActiveEdges != -1) {
        // Edges starting on this row join the active list before the first one not left of them.
        while (m_nEdgeTable != -1 && pEdges[m_nEdgeTable].y == y) {
            const int nEdge = m_nEdgeTable;
            // The waiting list and the active list share nNext, so the next waiting edge must be
            // read before this one is linked into the other list.
            m_nEdgeTable = pEdges[nEdge].nNext;
            int* pLink = &m_nActiveEdges;
            while (*pLink != -1 && pEdges[*pLink].x < pEdges[nEdge].x)
                pLink = &pEdges[*pLink].nNext;
            pEdges[nEdge].nNext = *pLink;
            *pLink = nEdge;
        }
        if (y >= rInclusive.top && y <= rInclusive.bottom) {
            // Edges are taken two by two, first with second, third with fourth, and the gap
            // between pairs stays empty. Both end columns belong to the span.
            for (int a = m_nActiveEdges; a != -1 && pEdges[a].nNext != -1; a = pEdges[pEdges[a].nNext].nNext) {
                const int b = pEdges[a].nNext;
                int nStart = std::max<int>(pEdges[a].x, rInclusive.left) - rInclusive.left;
                int nEnd = std::min<int>(pEdges[b].x, rInclusive.right) - rInclusive.left;
                m_pSpanFiller(pRow, nStart, nEnd, dwValue, rInclusive, ptAnchor);
            }
        }
        // Once no edge waits, edges stay for their last row: the polygon's bottom row is filled.
        const int nLeaveAt = m_nEdgeTable != -1 ? 0 : -1;
        int* pLink = &m_nActiveEdges;
        while (*pLink != -1) {
            CVidPolyEdge& e = pEdges[*pLink];
            e.nRowsLeft--;
            // An edge of height 3 starting on row 1 leaves after row 3, where its successor takes
            // over on row 4. When no edge is waiting it stays for row 4 as well.
            if (e.nRowsLeft == nLeaveAt) {
                *pLink = e.nNext;
                // pLink already leads to the following edge after the removal, so it must not
                // advance.
                continue;
            }
            e.x += e.nWholeStep;
            e.nError += e.nRemainder;
            // The fraction has added up to a whole column; taking nHeight off again spreads the
            // nRemainder extra columns evenly over the rows.
            if (e.nError >= 0) {
                e.x += e.nDirection;
                e.nError -= e.nHeight;
            }
            pLink = &e.nNext;
        }
        // Adjacent exchanges until the list is in x order again.
        for (bool bSwapped = true; bSwapped;) {
            bSwapped = false;
            for (int* pA = &m_nActiveEdges; *pA != -1 && pEdges[*pA].nNext != -1; pA = &pEdges[*pA].nNext) {
                const int a = *pA;
                const int b = pEdges[a].nNext;
                // The comparison has to be strict: exchanging edges of equal x would set bSwapped
                // on every pass and the loop would never end.
                if (pEdges[b].x < pEdges[a].x) {
                    pEdges[a].nNext = pEdges[b].nNext;
                    pEdges[b].nNext = a;
                    *pA = b;
                    bSwapped = true;
                }
            }
        }
        y++;
        pRow += lPitch;
        ptAnchor.y++;
    }
}

// Handles concave and self-crossing outlines by the even-odd rule. Fewer than three vertices
// return FALSE silently, while too many are reported as well.
BOOL CVidPoly::Fill(BYTE* pSurface, LONG lPitch, const RECT& rClip, DWORD dwValue, DWORD dwFlags,
                    const POINT& ptAnchor)
{
    const RECT rInclusive = {rClip.left, rClip.top, rClip.right - 1, rClip.bottom - 1};
    if (m_nVertices <= 2 || m_pVertices == nullptr)
        return FALSE;
    if (m_nVertices >= CVPOLY_MAX_VERTICIES) {
        SnReport(__LINE__, __FILE__, "m_nVertices < CVPOLY_MAX_VERTICIES: Excessive poly vertex count");
        return FALSE;
    }
    SelectSpanFiller(dwFlags);
    // On a hit BuildEdges is skipped, so the scan relies on the buffer and m_nEdgeTable as Find
    // left them.
    if ((dwFlags & CVIDPOLY_NO_CACHE) || !g_cVidPolyCache.Find(this)) {
        m_nEdgeTable = BuildEdges(CPolyVertices{m_pVertices}, m_nVertices, s_aEdgeBuffer);
        // The table must be added before ScanEdges runs, because afterwards its links, positions
        // and row counts are spent.
        if (!(dwFlags & CVIDPOLY_NO_CACHE))
            g_cVidPolyCache.Add(this);
    }
    ScanEdges(s_aEdgeBuffer, pSurface, lPitch, rInclusive, dwValue, dwFlags, ptAnchor);
    return TRUE;
}

void CVidPoly::FillPoints(const POINT* pPoints, int nPoints, BYTE* pSurface, LONG lPitch, const RECT& rClip,
                          DWORD dwValue)
{
    if (pPoints == nullptr || nPoints < 3)
        return;
    // One record per point is the most BuildEdges can write, so this path has no fixed vertex
    // limit and needs no cache.
    std::vector<CVidPolyEdge> aEdges((size_t)nPoints);
    CVidPoly poly;
    poly.SelectSpanFiller(CVIDPOLY_SOLID);
    // The scan reads only the edge table and the span filler, so this temporary object never needs
    // SetPoly.
    poly.m_nEdgeTable = BuildEdges(CPointVertices{pPoints}, nPoints, aEdges.data());
    const RECT rInclusive = {rClip.left, rClip.top, rClip.right - 1, rClip.bottom - 1};
    poly.ScanEdges(aEdges.data(), pSurface, lPitch, rInclusive, dwValue, CVIDPOLY_SOLID, POINT{0, 0});
}

// The fillers from here on share one signature so that they fit the table in SelectSpanFiller;
// those that need no anchor leave it unnamed.
void CVidPoly::SpanSolid16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanSolid<2, false>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanSolidMirror16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanSolid<2, true>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanTint16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanTint<false>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanTintMirror16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanTint<true>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanChecker16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                             const POINT& ptAnchor)
{
    SpanChecker<2, false>(pRow, nStart, nEnd, dwValue, rClip, ptAnchor);
}

void CVidPoly::SpanCheckerMirror16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                   const POINT& ptAnchor)
{
    SpanChecker<2, true>(pRow, nStart, nEnd, dwValue, rClip, ptAnchor);
}

void CVidPoly::SpanSolid24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanSolid<3, false>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanSolidMirror24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanSolid<3, true>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanBlend24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanBlendRows<3, false>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanBlendMirror24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanBlendRows<3, true>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanChecker24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                             const POINT& ptAnchor)
{
    SpanChecker<3, false>(pRow, nStart, nEnd, dwValue, rClip, ptAnchor);
}

void CVidPoly::SpanCheckerMirror24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                   const POINT& ptAnchor)
{
    SpanChecker<3, true>(pRow, nStart, nEnd, dwValue, rClip, ptAnchor);
}

void CVidPoly::SpanSolid32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanSolid<4, false>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanSolidMirror32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanSolid<4, true>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanBlend32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanBlendRows<4, false>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanBlendMirror32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT&)
{
    SpanBlendRows<4, true>(pRow, nStart, nEnd, dwValue, rClip);
}

void CVidPoly::SpanChecker32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                             const POINT& ptAnchor)
{
    SpanChecker<4, false>(pRow, nStart, nEnd, dwValue, rClip, ptAnchor);
}

void CVidPoly::SpanCheckerMirror32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                   const POINT& ptAnchor)
{
    SpanChecker<4, true>(pRow, nStart, nEnd, dwValue, rClip, ptAnchor);
}

// Chosen only in the OpenGL mode, in place of the checker; the fill colour is ignored.
void CVidPoly::SpanHalveAlpha32(BYTE* pRow, int nStart, int nEnd, DWORD, const RECT& rClip, const POINT&)
{
    SpanHalveAlpha<false>(pRow, nStart, nEnd, rClip);
}

void CVidPoly::SpanHalveAlphaMirror32(BYTE* pRow, int nStart, int nEnd, DWORD, const RECT& rClip, const POINT&)
{
    SpanHalveAlpha<true>(pRow, nStart, nEnd, rClip);
}

namespace {

// Where the vertical line at x crosses edge (a, b), whose previous vertex is p; -1 when it
// does not (a vertex the line only touches counts as no crossing).
int64_t Crossing(const POINT& a, const POINT& b, const POINT& p, int x)
{
    if (a.x == x) {
        // Both neighbours on the same side means the outline only touches the line here. Otherwise
        // it passes through, or runs along the line, and the vertex counts once, for the edge that
        // starts at it.
        if ((b.x > x && p.x > x) || (b.x < x && p.x < x))
            return -1;
        return a.y;
    }
    // The next edge handles vertex b when the line passes through it.
    if (b.x == x || (a.x < x) == (b.x < x))
        return -1;
    // The 64-bit product keeps large coordinates from overflowing. From (0, 0) to (4, 8), the line
    // at x 1 crosses at 0 + 8 * 1 / 4 = 2.
    return a.y + ((int64_t)b.y - a.y) * ((int64_t)x - a.x) / ((int64_t)b.x - a.x);
}

} // namespace

// Counts how often the outline crosses the vertical line through pt at a smaller y; an odd count
// means inside. In a square from 0 to 10, (5, 4) has one crossing, at y 0, and is inside, while
// (5, 14) has two and is outside.
BOOL PtInPolygon(const POINT* pPoly, WORD nPoly, const POINT& pt)
{
    if (pPoly == nullptr || nPoly == 0) {
        SnReport(__LINE__, __FILE__, "pPoly != NULL && nPoly > 0");
        return FALSE;
    }
    if (nPoly == 1)
        return pPoly[0].x == pt.x && pPoly[0].y == pt.y;
    if (nPoly == 2)
        return Crossing(pPoly[0], pPoly[1], pPoly[1], pt.x) == pt.y;
    int nCrossings = 0;
    for (int i = 0; i < nPoly; i++) {
        const POINT& a = pPoly[i];
        const POINT& b = pPoly[(i + 1) % nPoly];
        const POINT& p = pPoly[(i + nPoly - 1) % nPoly];
        const int64_t c = Crossing(a, b, p, pt.x);
        // A crossing exactly at the point puts it on the outline, which counts as inside whatever
        // the other edges give.
        if (c == pt.y)
            return TRUE;
        if (c != -1 && c < pt.y)
            nCrossings++;
    }
    return (nCrossings & 1) != 0;
}
