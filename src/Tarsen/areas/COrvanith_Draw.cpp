// The drawing services of the viewport for the area's objects: sprites are composed in the
// video mode's FX surface (prepared from the background, cells rendered, the walls in front
// of the sprite filled with the transparent colour), then blitted to the back surface; the
// outlines draw straight onto it. Callers pass world coordinates; the frame's render position
// and the viewport rectangle place and clip them. Main thread, after the frame's tile pass.
#include "Tarsen/areas/COrvanith.h"

#include <algorithm>
#include <vector>

#include "Tarsen/res/CResWED.h"
#include "platform/CString.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPoly.h"

namespace {

// A null mode gives FALSE, so callers test for null first and then use this to leave early with
// TRUE: a frame faded to nothing counts as drawn, not as failed.
BOOL FullyFaded(const CVidMode* pMode)
{
    return pMode != nullptr && pMode->m_nFade == 0;
}

// Turns a rectangle whose right and bottom lie one past the last pixel into one whose four edges
// are all inside: {0, 0, 640, 480} becomes {0, 0, 639, 479}. DrawRect, DimRect and DrawPolygon
// pass their viewport on in this form; the FX calls and DrawEllipse pass m_rViewport as it stands.
RECT Inclusive(const RECT& r)
{
    return RECT{r.left, r.top, r.right - 1, r.bottom - 1};
}

// Lets callers give any two opposite corners, as a rectangle dragged up or to the left would; the
// widths taken from the result are then zero or more.
RECT Normalised(const RECT& r)
{
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

// The fade comes before brightness and contrast, the same order the rain colour uses. The mode is
// used without a test, so callers must have ruled out null.
COLORREF OutlineColor(const CVidMode* pMode, COLORREF rgb)
{
    return pMode->ApplyBrightnessContrast(pMode->ApplyFadeAmount(rgb));
}

// Whether the wall covers a sprite standing at (x, y): a behind-only wall only when the point
// lies on or above its base line (its first two vertices).
BOOL WallCovers(const BYTE* pVertices, BYTE nFlags, LONG x, LONG y, DWORD dwSpriteFlags)
{
    if ((nFlags & CORVANITH_WALL_BEHIND_ONLY) == 0)
        return TRUE;
    // With this flag the behind-only walls are left out whatever the point; walls without the
    // behind-only flag have already returned TRUE above.
    if (dwSpriteFlags & CORVANITH_WALLS_FRONT_ONLY)
        return FALSE;
    LONG ax = CByteReader::U16At(pVertices), ay = CByteReader::U16At(pVertices + 2);
    LONG bx = CByteReader::U16At(pVertices + 4), by = CByteReader::U16At(pVertices + 6);
    // Ordering the ends by x fixes the sign of the test below. Without the swap, the same base
    // line listed from right to left would give the opposite answer.
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    // On a level base line the test is strict: a point with the same y as the line is not covered.
    if (ay == by)
        return y < ay;
    if (ax == bx)
        return FALSE;
    // The sign of the cross product tells the side of the line, with y growing downwards. For a
    // base line from (0, 0) to (10, 10), the point (5, 2) gives 50 - 20 = 30 and is covered, while
    // (5, 8) gives 50 - 80 = -30 and is not. The products are 64-bit so that large world
    // coordinates can't overflow.
    return (int64_t)(x - ax) * (by - ay) + (int64_t)(y - ay) * (ax - bx) >= 0;
}

} // namespace

// Only a copy from the back surface needs to know where the sprite stands, so only that case
// converts the world point and passes the viewport. Other preparations get zeros, and their
// nDestSurface is not looked at.
BOOL COrvanith::FXPrep(const RECT& rFx, DWORD dwFlags, LONG nDestSurface, const POINT& ptWorld, const POINT& ptCenter)
{
    CVidMode* pMode = FrameMode();
    if (pMode == nullptr)
        return FALSE;
    if (dwFlags & CVIDCELL_FXPREP_COPYFROMBACK) {
        if (nDestSurface == -1)
            return FALSE;
        return pMode->FXPrep(rFx, dwFlags, WorldToScreen(ptWorld.x, ptWorld.y), ptCenter, m_rViewport);
    }
    const POINT ptZero{0, 0};
    const RECT rZero{0, 0, 0, 0};
    return pMode->FXPrep(rFx, dwFlags, ptZero, ptZero, rZero);
}

BOOL COrvanith::FXLock(const RECT& rFx, DWORD dwFlags)
{
    CVidMode* pMode = FrameMode();
    return pMode != nullptr && pMode->FXLock(rFx, dwFlags);
}

// The cell's tint is changed just for the one render call and put back afterwards, so the fade
// doesn't build up in the cell from frame to frame.
BOOL COrvanith::FXRender(CVidCell* pCell, int x, int y, DWORD dwFlags, int nValue)
{
    CVidMode* pMode = FrameMode();
    if (pMode == nullptr || pCell == nullptr)
        return FALSE;
    if (FullyFaded(pMode))
        return TRUE;
    const COLORREF rgbSaved = pCell->GetTintColor();
    // Without CORVANITH_USE_CELL_TINT the tint is faded with the screen, and outside 3D
    // acceleration the flag that applies it has to be added too. With it, the cell's own tint and
    // the caller's flags go through unchanged.
    if ((dwFlags & CORVANITH_USE_CELL_TINT) == 0) {
        pCell->SetTintColor(pMode->ApplyFadeAmount(rgbSaved));
        if (!g_pSarnic->cVideo.Is3dAccelerated())
            dwFlags |= CORVANITH_APPLY_TINT;
    }
    BOOL bResult = pMode->FXRenderCellEffect(pCell, x, y, dwFlags, nValue);
    pCell->SetTintColor(rgbSaved);
    return bResult;
}

// FALSE doesn't only mean failure: it is also the result when no wall covers the sprite. (x, y) is
// the sprite's standing point for the base line test, while rSprite, in the same world coordinates
// as the walls, picks the wall groups and polygons.
BOOL COrvanith::FXRenderClippingPolys(LONG x, LONG y, LONG nHeightOffset, const POINT& ptOffset,
                                      const RECT& rSprite, BOOL bAlternateFill, DWORD dwFlags)
{
    CVidMode* pMode = FrameMode();
    if (pMode == nullptr)
        return FALSE;
    if (FullyFaded(pMode))
        return TRUE;
    if (m_pWED == nullptr || !m_pWED->HasPolygonIndexTable())
        return FALSE;
    DWORD dwFill = bAlternateFill ? CVIDPOLY_NO_CACHE : CVIDPOLY_SOLID;
    if (dwFlags & CVIDCELL_MIRROR_X)
        dwFill |= CVIDPOLY_MIRROR_X;
    if (dwFlags & CVIDCELL_MIRROR_Y)
        dwFill |= CVIDPOLY_MIRROR_Y;
    const LONG nAcross = (LONG)m_pWED->GetWallGroupsAcross(), nDown = (LONG)m_pWED->GetWallGroupsDown();
    // The sprite's rectangle is turned into a range of wall groups, cut to the area's grid. A
    // sprite wholly outside the grid gives an empty range and the loops don't run.
    const LONG gx0 = std::max<LONG>(rSprite.left / CORVANITH_WALL_GROUP_WIDTH, 0);
    const LONG gx1 = std::min<LONG>(rSprite.right / CORVANITH_WALL_GROUP_WIDTH, nAcross - 1);
    const LONG gy0 = std::max<LONG>(rSprite.top / CORVANITH_WALL_GROUP_HEIGHT, 0);
    const LONG gy1 = std::min<LONG>(rSprite.bottom / CORVANITH_WALL_GROUP_HEIGHT, nDown - 1);
    // The fill covers what the sprite covers after its height moved it.
    const RECT rArea{rSprite.left, rSprite.top + nHeightOffset, rSprite.right, rSprite.bottom + nHeightOffset};
    (void)ptOffset; // the fill places the lock from rArea, which carries the same offset
    std::vector<WORD> aFilled; // every polygon a group shares is filled once
    BOOL bAny = FALSE;
    for (LONG gy = gy0; gy <= gy1; ++gy) {
        for (LONG gx = gx0; gx <= gx1; ++gx) {
            const BYTE* pGroup = m_pWED->GetWallGroup((DWORD)(gy * nAcross + gx));
            if (pGroup == nullptr)
                continue;
            // A group is a start and a count in the polygon index table, which in turn gives the
            // polygon numbers; groups can therefore share a polygon.
            const DWORD nFirst = CByteReader::U16At(pGroup), nCount = CByteReader::U16At(pGroup + 2);
            for (DWORD i = 0; i < nCount; ++i) {
                WORD nPolygon = 0;
                // A failed lookup ends this group only; the walk goes on with the next one.
                if (!m_pWED->GetPolygonIndex(nFirst + i, nPolygon))
                    break;
                const BYTE* pPolygon = m_pWED->GetPolygon(nPolygon);
                if (pPolygon == nullptr)
                    continue;
                const DWORD nFirstVertex = CByteReader::U32At(pPolygon);
                const DWORD nVertices = CByteReader::U32At(pPolygon + 4);
                const BYTE nFlags = pPolygon[8];
                const LONG nMinX = CByteReader::U16At(pPolygon + 10), nMaxX = CByteReader::U16At(pPolygon + 12);
                const LONG nMinY = CByteReader::U16At(pPolygon + 14), nMaxY = CByteReader::U16At(pPolygon + 16);
                if (nFlags & CORVANITH_WALL_NEVER)
                    continue;
                // The group range is coarse, so each polygon's own bounds are compared with the
                // sprite before its vertices are fetched. Bounds that just touch still count as
                // overlapping.
                if (nMaxX < rSprite.left || nMinX > rSprite.right || nMaxY < rSprite.top || nMinY > rSprite.bottom)
                    continue;
                const BYTE* pVertices = m_pWED->GetVertices(nFirstVertex, nVertices);
                // The lower limit must hold before WallCovers runs, since that reads the first two
                // vertices without a count.
                if (pVertices == nullptr || nVertices < 2 || nVertices > CVPOLY_MAX_VERTICIES)
                    continue;
                if (!WallCovers(pVertices, nFlags, x, y, dwFlags))
                    continue;
                if (std::find(aFilled.begin(), aFilled.end(), nPolygon) != aFilled.end())
                    continue;
                aFilled.push_back(nPolygon);
                // In a polygon with this flag the first two vertices serve only as the base line
                // and are no part of the outline. A polygon of six vertices is thus filled as
                // four, and one of two has nothing left to fill.
                const DWORD nSkip = (nFlags & CORVANITH_WALL_BASE_LINE) ? 2 : 0;
                if (nVertices <= nSkip)
                    continue;
                std::vector<CVidPolyVertex> aOutline(nVertices - nSkip);
                // A vertex takes four bytes, a 16-bit x followed by a 16-bit y.
                for (DWORD v = nSkip; v < nVertices; ++v)
                    aOutline[v - nSkip] = CVidPolyVertex{CByteReader::U16At(pVertices + 4 * v),
                                                         CByteReader::U16At(pVertices + 4 * v + 2)};
                CVidPoly poly;
                poly.SetPoly(aOutline.data(), (WORD)aOutline.size());
                if (pMode->RenderPoly(&poly, rArea, CVIDMODE_TRANSPARENT_COLOR, dwFill, rArea,
                                      (nFlags & CORVANITH_WALL_CONVEX) != 0))
                    bAny = TRUE;
            }
        }
    }
    return bAny;
}

BOOL COrvanith::FXUnlock(DWORD dwFlags, const RECT* pClear, const POINT& pt)
{
    (void)pt;
    CVidMode* pMode = FrameMode();
    return pMode != nullptr && pMode->FXUnlock(dwFlags, pClear, m_rViewport);
}

// The FX surface is placed at the screen position of the world point (x, y); nCenterX and nCenterY
// are handed on for the blit to apply.
BOOL COrvanith::BltToBack(DWORD nDestSurface, const RECT& rFx, LONG x, LONG y, int nCenterX, int nCenterY,
                          DWORD dwFlags)
{
    CVidMode* pMode = FrameMode();
    if (pMode == nullptr)
        return FALSE;
    if (FullyFaded(pMode))
        return TRUE;
    SN_ASSERT(nDestSurface == CVIDORV_SURFACE_BACK, "nDestSurface == CVIDORV_SURFACE_BACK");
    const POINT pt = WorldToScreen(x, y);
    return pMode->FXBlt(rFx, pt.x, pt.y, nCenterX, nCenterY, m_rViewport, dwFlags);
}

BOOL COrvanith::FXTextOut(CVidFont* pFont, const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags,
                          BOOL bDemanded)
{
    CVidMode* pMode = FrameMode();
    return pMode != nullptr && pMode->FXTextOut(pFont, sText, x, y, rClip, dwFlags, bDemanded);
}

BOOL COrvanith::DrawEllipse(const POINT& ptCentre, const SIZE& axis, COLORREF rgb)
{
    CVidMode* pMode = FrameMode();
    if (pMode == nullptr)
        return FALSE;
    return pMode->DrawEllipse(WorldToScreen(ptCentre.x, ptCentre.y), axis, m_rViewport, OutlineColor(pMode, rgb));
}

BOOL COrvanith::DrawRect(const RECT& rRect, COLORREF rgb)
{
    CVidMode* pMode = FrameMode();
    if (pMode == nullptr)
        return FALSE;
    RECT r = Normalised(rRect);
    const POINT ptTopLeft = WorldToScreen(r.left, r.top);
    // A side of zero length is widened to one pixel, so a rectangle collapsed to a line or a point
    // still has an outline.
    const LONG nWidth = std::max<LONG>(r.right - r.left, 1), nHeight = std::max<LONG>(r.bottom - r.top, 1);
    const RECT rScreen{ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + nWidth, ptTopLeft.y + nHeight};
    return pMode->DrawRect(rScreen, CVIDORV_SURFACE_BACK, Inclusive(m_rViewport), OutlineColor(pMode, rgb));
}

// Unlike DrawRect, this keeps a zero width or height as it is.
BOOL COrvanith::DimRect(const RECT& rRect)
{
    CVidMode* pMode = FrameMode();
    if (pMode == nullptr)
        return FALSE;
    RECT r = Normalised(rRect);
    const POINT ptTopLeft = WorldToScreen(r.left, r.top);
    const RECT rScreen{ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + (r.right - r.left), ptTopLeft.y + (r.bottom - r.top)};
    return pMode->DimRect(rScreen, CVIDORV_SURFACE_BACK, Inclusive(m_rViewport));
}

BOOL COrvanith::DrawPolygon(const POINT* pPoints, int nPoints, const RECT& rBounds, COLORREF rgb)
{
    CVidMode* pMode = FrameMode();
    // The upper limit on the points is there because the count is cast to a WORD below; 65,536
    // points would become 0.
    if (pMode == nullptr || pPoints == nullptr || nPoints < 2 || nPoints > 0xFFFF)
        return FALSE;
    // World minus this origin gives the screen position. With a render position of 500 and a
    // viewport starting at 20 the origin is 480, and world x 510 lands on screen x 30. The points
    // stay in world coordinates and the origin is passed along with them, while the clip rectangle
    // is converted here.
    const POINT ptOrigin{m_nRenderX - m_rViewport.left, m_nRenderY - m_rViewport.top};
    const RECT rView = Inclusive(m_rViewport);
    RECT rClip{rBounds.left - ptOrigin.x, rBounds.top - ptOrigin.y, rBounds.right - ptOrigin.x,
               rBounds.bottom - ptOrigin.y};
    rClip.left = std::max(rClip.left, rView.left);
    rClip.top = std::max(rClip.top, rView.top);
    rClip.right = std::min(rClip.right, rView.right);
    rClip.bottom = std::min(rClip.bottom, rView.bottom);
    return pMode->DrawPolygon(pPoints, (WORD)nPoints, rClip, OutlineColor(pMode, rgb), ptOrigin);
}
