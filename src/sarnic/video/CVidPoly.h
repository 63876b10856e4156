// CVidPoly.h — polygons filled into locked surface memory at 16, 24 and 32 bits per pixel:
// convex polygons one span per row, any polygon by an edge table and the even-odd rule (its
// edge tables kept in the program's CVidPolyCache), and the point-in-polygon hit test.
// Fills run on the drawing thread only: the edge records live in one static buffer.
#pragma once
#include "platform/WinTypes.h"

constexpr int CVPOLY_MAX_VERTICIES = 256;

// Fill flags (dwFlags of the fills).
constexpr DWORD CVIDPOLY_SOLID = 0x01;     // every pixel of a span is the colour
constexpr DWORD CVIDPOLY_NO_CACHE = 0x02;  // general fill: build the edges afresh
constexpr DWORD CVIDPOLY_MIRROR_X = 0x04;  // span x counts from the clip's right edge
constexpr DWORD CVIDPOLY_MIRROR_Y = 0x08;  // rows count from the clip's bottom edge
constexpr DWORD CVIDPOLY_BLEND = 0x10;     // colour blend (16 bits: tint); ignored with SOLID
// Neither SOLID nor BLEND: a checkerboard, only pixels whose anchored x + y is odd.

// A vertex: surface coordinates, 16 bits unsigned each.
struct CVidPolyVertex {
    WORD x;
    WORD y;
};

// One edge of the even-odd fill. Lists link records of the static buffer by index.
struct CVidPolyEdge {
    int nNext;          // next record in its list, -1 at the end
    LONG x;             // x on the current row
    LONG y;             // y of the upper end
    LONG nDirection;    // x direction: +1, -1, 0 for a vertical edge
    LONG nWholeStep;    // whole x step per row, signed
    LONG nError;
    LONG nRemainder;    // remainder of the x step
    LONG nHeight;       // dy in rows
    LONG nRowsLeft;
};

// (row pointer, first and last pixel as offsets from the clip's left edge, value, clip with
// inclusive right and bottom, anchor). The anchor's y names the current row.
typedef void (*CVidPolySpanFiller)(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                   const POINT& ptAnchor);

class CVidPoly {
public:
    CVidPoly();

    // The vertices stay the caller's; the polygon keeps the pointer until the next SetPoly.
    void SetPoly(const CVidPolyVertex* pVertices, WORD nVertices);
    // The same with the count sign-extended (a negative count makes every fill refuse).
    void SetPoly(const CVidPolyVertex* pVertices, SHORT nVertices);
    const CVidPolyVertex* GetVertices() const { return m_pVertices; }
    LONG GetVertexCount() const { return m_nVertices; }

    // pSurface is the clip rectangle's top-left pixel, lPitch bytes per row; the clip has
    // exclusive right and bottom edges and is in the vertices' coordinates. ptAnchor sets
    // the checkerboard's phase. FALSE with fewer than 3 vertices.
    BOOL FillConvex(BYTE* pSurface, LONG lPitch, const RECT& rClip, DWORD dwValue, DWORD dwFlags,
                    const POINT& ptAnchor);
    // Any polygon, even-odd rule. Without CVIDPOLY_NO_CACHE the edge table comes from the
    // cache when it holds this polygon. FALSE with 2 or fewer vertices or 256 or more.
    BOOL Fill(BYTE* pSurface, LONG lPitch, const RECT& rClip, DWORD dwValue, DWORD dwFlags, const POINT& ptAnchor);
    // The OpenGL mode: the outline's edges (the closing edge implicit), each clipped to rClip,
    // sent as one GL polygon in the colour (alpha in the top byte); CVIDPOLY_NO_CACHE draws
    // it through a checkerboard stipple. FALSE with fewer than 3 vertices. Main thread.
    BOOL Fill3d(const RECT& rClip, COLORREF rgba, DWORD dwFlags, const POINT& ptAnchor);
    // Solid even-odd fill of points with 32-bit coordinates and any count (the polygons of
    // the GDI calls); never cached.
    static void FillPoints(const POINT* pPoints, int nPoints, BYTE* pSurface, LONG lPitch, const RECT& rClip,
                           DWORD dwValue);

    // The span filler for the current depth (16, 24 or 32; 32 in the OpenGL mode) and flags.
    void SelectSpanFiller(DWORD dwFlags);
    CVidPolySpanFiller GetSpanFiller() const { return m_pSpanFiller; }

    // The cache restores and reads the edge table through these (records of GetEdgeBuffer).
    int GetEdgeTable() const { return m_nEdgeTable; }
    void SetEdgeTable(int nHead) { m_nEdgeTable = nHead; }
    static CVidPolyEdge* GetEdgeBuffer();

    static void SpanSolid16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT& ptAnchor);
    static void SpanSolidMirror16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                  const POINT& ptAnchor);
    static void SpanTint16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT& ptAnchor);
    static void SpanTintMirror16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                 const POINT& ptAnchor);
    static void SpanChecker16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                              const POINT& ptAnchor);
    static void SpanCheckerMirror16(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                    const POINT& ptAnchor);
    static void SpanSolid24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT& ptAnchor);
    static void SpanSolidMirror24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                  const POINT& ptAnchor);
    static void SpanBlend24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT& ptAnchor);
    static void SpanBlendMirror24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                  const POINT& ptAnchor);
    static void SpanChecker24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                              const POINT& ptAnchor);
    static void SpanCheckerMirror24(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                    const POINT& ptAnchor);
    static void SpanSolid32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT& ptAnchor);
    static void SpanSolidMirror32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                  const POINT& ptAnchor);
    static void SpanBlend32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip, const POINT& ptAnchor);
    static void SpanBlendMirror32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                  const POINT& ptAnchor);
    static void SpanChecker32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                              const POINT& ptAnchor);
    static void SpanCheckerMirror32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                    const POINT& ptAnchor);
    // The checkerboard of the OpenGL mode's FX buffer: every pixel keeps its colour and
    // loses half its alpha.
    static void SpanHalveAlpha32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                 const POINT& ptAnchor);
    static void SpanHalveAlphaMirror32(BYTE* pRow, int nStart, int nEnd, DWORD dwValue, const RECT& rClip,
                                       const POINT& ptAnchor);

private:
    // Builds the edge table of the vertices into pEdges (one record per vertex at most);
    // answers the head, -1 when every edge is horizontal.
    template <class Vertices>
    static int BuildEdges(const Vertices& vertices, int nVertices, CVidPolyEdge* pEdges);
    // Walks the rows of the edge table in pEdges, filling between pairs of active edges with
    // the selected span filler. rInclusive has inclusive right and bottom edges.
    void ScanEdges(CVidPolyEdge* pEdges, BYTE* pSurface, LONG lPitch, const RECT& rInclusive, DWORD dwValue,
                   DWORD dwFlags, POINT ptAnchor);

    [[maybe_unused]] DWORD m_nReserved = 0;
    const CVidPolyVertex* m_pVertices = nullptr;
    LONG m_nVertices = -1;
    int m_nEdgeTable = -1;      // head of the edges not yet active
    int m_nActiveEdges = -1;    // head of the edges crossing the current row
    CVidPolySpanFiller m_pSpanFiller = SpanSolid16;
};

// TRUE when pt lies inside the polygon or on its boundary. FALSE for a null array or no
// vertex.
BOOL PtInPolygon(const POINT* pPoly, WORD nPoly, const POINT& pt);
