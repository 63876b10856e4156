// CVidMode_Draw.cpp — the depth-independent drawing operations of the video mode.
// Each one locks what it draws on for its own duration, converts the colour and hands the
// pixels to the member of the video object's depth. The line clipper's right and bottom
// edges are inclusive, so outlines reach one pixel past a clip rectangle; where that pixel
// (or a thick brush) would fall outside the surface, the shape is clipped to the surface's
// last column and row instead, or drawn through a store that drops such pixels, so nothing
// is ever written past the surface's memory or wrapped onto the next row.
#include "sarnic/video/CVidMode.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidDrawWalk.h"
#include "sarnic/video/CVidPoly.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

int GetDepth()
{
    return g_pSarnic->cVideo.GetBitsPerPixels();
}

// The surface's whole rectangle; FALSE when it is absent.
BOOL GetSurfaceRect(const CVidMode& mode, DWORD nSurface, RECT* pRect)
{
    IDirectDrawSurface* pSurface = mode.GetSurface(nSurface);
    if (pSurface == nullptr)
        return FALSE;
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    if (FAILED(pSurface->GetSurfaceDesc(&desc)))
        return FALSE;
    return SetRect(pRect, 0, 0, (int)desc.dwWidth, (int)desc.dwHeight);
}

// rClip cut to the surface; FALSE when nothing is left.
BOOL ClipToSurface(const RECT& rClip, const RECT& rSurface, RECT* pResult)
{
    return IntersectRect(pResult, &rClip, &rSurface);
}

// The inclusive line clip of a lock at rLock: the lock's own edges, but never past the
// surface's last column and row. Coordinates stay those of the surface.
RECT InclusiveLineClip(const RECT& rLock, const RECT& rSurface)
{
    return RECT{rLock.left, rLock.top, std::min(rLock.right, rSurface.right - 1),
                std::min(rLock.bottom, rSurface.bottom - 1)};
}

// How far a thick brush of thickness t may reach past a line's end points: a short thick
// diagonal draws 2t rows whatever its length.
int64_t ThickReach(int nThickness)
{
    return 2 * (int64_t)std::max(nThickness, 0) + 1;
}

// The clip of a thick line: shrunk by half the thickness on every side. A thickness beyond
// any surface leaves an inside-out rectangle that rejects every line.
RECT ShrunkClip(const RECT& rClip, int nThickness)
{
    const int64_t h = CVidDrawWalk::HalfThickness(nThickness);
    auto Clamp = [](int64_t v) { return (LONG)std::clamp<int64_t>(v, INT_MIN, INT_MAX); };
    return RECT{Clamp(rClip.left + h), Clamp(rClip.top + h), Clamp(rClip.right - h), Clamp(rClip.bottom - h)};
}

// Locks the part of a shape's box inside rClip and the back surface and hands draw the lock
// and the clip in the box's coordinates (none when the lock is the whole box). TRUE when
// nothing of the box shows.
template <class DRAW>
BOOL DrawInBox(CVidMode& mode, const RECT& rBox, const RECT& rClip, DRAW draw)
{
    RECT rLock;
    if (!IntersectRect(&rLock, &rBox, &rClip))
        return TRUE;
    RECT rSurface;
    if (!GetSurfaceRect(mode, CVIDORV_SURFACE_BACK, &rSurface))
        return FALSE;
    if (!ClipToSurface(rLock, rSurface, &rLock))
        return TRUE;
    DDSURFACEDESC desc{};
    if (!mode.LockSurface(CVIDORV_SURFACE_BACK, &desc, &rLock))
        return FALSE;
    RECT rLocalClip = rLock;
    OffsetRect(&rLocalClip, -rBox.left, -rBox.top);
    draw(desc, EqualRect(&rLock, &rBox) ? nullptr : &rLocalClip);
    mode.UnlockSurface(CVIDORV_SURFACE_BACK, desc.lpSurface);
    return TRUE;
}

template <int BITS>
BOOL ThickLineGuarded(int x1, int y1, int x2, int y2, const DDSURFACEDESC& desc, const RECT& rLock,
                      const RECT& rSurface, int nThickness, DWORD dwValue)
{
    CVidDrawWalk::GuardedStore<BITS> store;
    store.nPitch = desc.lPitch;
    store.nOrigin = (intptr_t)desc.lpSurface - (intptr_t)rLock.top * desc.lPitch - (intptr_t)rLock.left * (BITS / 8);
    store.nWidth = rSurface.right;
    store.nHeight = rSurface.bottom;
    return CVidDrawWalk::ThickLine(store, x1, y1, x2, y2, (BYTE*)desc.lpSurface, desc.lPitch, rLock, nThickness,
                                   dwValue, TRUE);
}

} // namespace

BOOL CVidMode::DrawEllipse(const POINT& ptCentre, const SIZE& axis, const RECT& rClip, COLORREF rgb)
{
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.m_b3d)
        return DrawEllipse3d(ptCentre, axis, rClip, rgb);
    const RECT rBox = {ptCentre.x - axis.cx - 1, ptCentre.y - axis.cy - 1, ptCentre.x + axis.cx + 1,
                       ptCentre.y + axis.cy + 1};
    // Drawn in the box's coordinates, centred on (axis.cx, axis.cy): one pixel up and left of
    // the given centre on the screen.
    return DrawInBox(*this, rBox, rClip, [&](const DDSURFACEDESC& desc, const RECT* pLocalClip) {
        DrawEllipseLocked(POINT{axis.cx, axis.cy}, axis, desc, pLocalClip, rgb);
    });
}

BOOL CVidMode::DrawEllipseLocked(const POINT& ptCentre, const SIZE& axis, const DDSURFACEDESC& surfaceDesc,
                                 const RECT* pClip, COLORREF rgb)
{
    switch (GetDepth()) {
    case 16:
        DrawEllipse16(ptCentre, axis, surfaceDesc, pClip, rgb);
        return TRUE;
    case 24:
        DrawEllipse24(ptCentre, axis, surfaceDesc, pClip, rgb);
        return TRUE;
    case 32:
        DrawEllipse32(ptCentre, axis, surfaceDesc, pClip, rgb);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CVidMode::DrawRecticle(const CVidRecticleDesc& recticleDesc, const RECT& rClip, COLORREF rgb)
{
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.m_b3d)
        return DrawRecticle3d(recticleDesc, rClip, rgb);
    const int gx = recticleDesc.xAxis + recticleDesc.nGapX;
    const int gy = recticleDesc.yAxis + recticleDesc.nGapY;
    const RECT rBox = {recticleDesc.x - gx - 1, recticleDesc.y - gy - 1, recticleDesc.x + gx + 1,
                       recticleDesc.y + gy + 1};
    CVidRecticleDesc local = recticleDesc;
    local.x = gx;
    local.y = gy;
    return DrawInBox(*this, rBox, rClip, [&](const DDSURFACEDESC& desc, const RECT* pLocalClip) {
        DrawRecticleLocked(local, desc, pLocalClip, rgb);
    });
}

BOOL CVidMode::DrawRecticleLocked(const CVidRecticleDesc& recticleDesc, const DDSURFACEDESC& surfaceDesc,
                                  const RECT* pClip, COLORREF rgb)
{
    switch (GetDepth()) {
    case 16:
        DrawRecticle16(recticleDesc, surfaceDesc, pClip, rgb);
        return TRUE;
    case 24:
        DrawRecticle24(recticleDesc, surfaceDesc, pClip, rgb);
        return TRUE;
    case 32:
        DrawRecticle32(recticleDesc, surfaceDesc, pClip, rgb);
        return TRUE;
    default:
        return FALSE;
    }
}

void CVidMode::DrawGlowEllipse(const DDSURFACEDESC& surfaceDesc, const POINT& ptCentre, const SIZE& axis,
                               COLORREF rgbBase, COLORREF rgbColor)
{
    if (g_pSarnic->cVideo.m_b3d)
        return;
    switch (GetDepth()) {
    case 16:
        DrawGlowEllipse16((WORD*)surfaceDesc.lpSurface, surfaceDesc.lPitch >> 1, ptCentre, axis, rgbBase, rgbColor);
        break;
    case 24:
        DrawGlowEllipse24((BYTE*)surfaceDesc.lpSurface, surfaceDesc.lPitch, ptCentre, axis, rgbBase, rgbColor);
        break;
    case 32:
        DrawGlowEllipse32((DWORD*)surfaceDesc.lpSurface, surfaceDesc.lPitch >> 2, ptCentre, axis, rgbBase,
                          rgbColor);
        break;
    default:
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    }
}

BOOL CVidMode::DrawLine(int x1, int y1, int x2, int y2, DWORD nSurface, const RECT& rClip, COLORREF rgb)
{
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.m_b3d)
        return DrawLine3d(x1, y1, x2, y2, rClip, rgb);
    RECT rSurface;
    RECT rLock;
    if (!GetSurfaceRect(*this, nSurface, &rSurface) || !ClipToSurface(rClip, rSurface, &rLock))
        return FALSE;
    if (!ClipLine(x1, y1, x2, y2, InclusiveLineClip(rLock, rSurface)))
        return FALSE;
    SN_ASSERT(nSurface != (DWORD)-1, "nSurface != -1");
    DDSURFACEDESC desc{};
    if (!LockSurface(nSurface, &desc, &rLock))
        return FALSE;
    BOOL bResult = DrawLineLocked(x1, y1, x2, y2, desc, rLock, rgb, TRUE);
    UnlockSurface(nSurface, desc.lpSurface);
    return bResult;
}

BOOL CVidMode::DrawLineLocked(int x1, int y1, int x2, int y2, const DDSURFACEDESC& surfaceDesc, const RECT& rClip,
                              COLORREF rgb, BOOL bNoClip)
{
    const DWORD dwValue = ColorToPixel(rgb);
    switch (GetDepth()) {
    case 16:
        return DrawLine16(x1, y1, x2, y2, (WORD*)surfaceDesc.lpSurface, surfaceDesc.lPitch >> 1, rClip, dwValue,
                          bNoClip);
    case 24:
        return DrawLine24(x1, y1, x2, y2, (BYTE*)surfaceDesc.lpSurface, surfaceDesc.lPitch, rClip, dwValue, bNoClip);
    case 32:
        return DrawLine32(x1, y1, x2, y2, (DWORD*)surfaceDesc.lpSurface, surfaceDesc.lPitch >> 2, rClip, dwValue,
                          bNoClip);
    default:
        return FALSE;
    }
}

namespace {

// One thick segment on a lock at rLock: clipped as the member would, then drawn by the
// member when its brush stays on the surface, else through the dropping store.
BOOL DrawThickSegment(CVidMode& mode, int x1, int y1, int x2, int y2, const DDSURFACEDESC& desc, const RECT& rLock,
                      const RECT& rSurface, int nThickness, COLORREF rgb)
{
    const RECT rShrunk = ShrunkClip(rLock, nThickness);
    if (!ClipLine(x1, y1, x2, y2, rShrunk))
        return FALSE;
    const int64_t nReach = ThickReach(nThickness);
    const bool bInside = std::min(x1, x2) - nReach >= rSurface.left && std::min(y1, y2) - nReach >= rSurface.top &&
                         std::max(x1, x2) + nReach < rSurface.right && std::max(y1, y2) + nReach < rSurface.bottom;
    if (bInside)
        return mode.DrawThickLineLocked(x1, y1, x2, y2, desc, rLock, nThickness, rgb, TRUE);
    const DWORD dwValue = mode.ColorToPixel(rgb);
    switch (g_pSarnic->cVideo.GetBitsPerPixels()) {
    case 16:
        return ThickLineGuarded<16>(x1, y1, x2, y2, desc, rLock, rSurface, nThickness, dwValue);
    case 24:
        return ThickLineGuarded<24>(x1, y1, x2, y2, desc, rLock, rSurface, nThickness, dwValue);
    case 32:
        return ThickLineGuarded<32>(x1, y1, x2, y2, desc, rLock, rSurface, nThickness, dwValue);
    default:
        return FALSE;
    }
}

} // namespace

BOOL CVidMode::DrawThickLine(int x1, int y1, int x2, int y2, DWORD nSurface, const RECT& rClip, int nThickness,
                             COLORREF rgb)
{
    RECT rSurface;
    RECT rLock;
    if (!GetSurfaceRect(*this, nSurface, &rSurface) || !ClipToSurface(rClip, rSurface, &rLock))
        return FALSE;
    int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    if (!ClipLine(cx1, cy1, cx2, cy2, ShrunkClip(rLock, nThickness)))
        return FALSE;
    SN_ASSERT(nSurface != (DWORD)-1, "nSurface != -1");
    DDSURFACEDESC desc{};
    if (!LockSurface(nSurface, &desc, &rLock))
        return FALSE;
    BOOL bResult = DrawThickSegment(*this, x1, y1, x2, y2, desc, rLock, rSurface, nThickness, rgb);
    UnlockSurface(nSurface, desc.lpSurface);
    return bResult;
}

BOOL CVidMode::DrawThickLineLocked(int x1, int y1, int x2, int y2, const DDSURFACEDESC& surfaceDesc,
                                   const RECT& rClip, int nThickness, COLORREF rgb, BOOL bNoClip)
{
    const DWORD dwValue = ColorToPixel(rgb);
    switch (GetDepth()) {
    case 16:
        return DrawThickLine16(x1, y1, x2, y2, (WORD*)surfaceDesc.lpSurface, surfaceDesc.lPitch >> 1, rClip,
                               nThickness, dwValue, bNoClip);
    case 24:
        return DrawThickLine24(x1, y1, x2, y2, (BYTE*)surfaceDesc.lpSurface, surfaceDesc.lPitch, rClip, nThickness,
                               dwValue, bNoClip);
    case 32:
        return DrawThickLine32(x1, y1, x2, y2, (DWORD*)surfaceDesc.lpSurface, surfaceDesc.lPitch >> 2, rClip,
                               nThickness, dwValue, bNoClip);
    default:
        return FALSE;
    }
}

BOOL CVidMode::DrawPolyline(DWORD nSurface, const RECT& rClip, const POINT* pPoints, int nPoints, COLORREF rgb,
                            int nThickness)
{
    SN_ASSERT(nSurface != (DWORD)-1 && (nThickness > 0), "nSurface != -1 && (nThickness > 0)");
    RECT rSurface;
    RECT rLock;
    if (!GetSurfaceRect(*this, nSurface, &rSurface) || !ClipToSurface(rClip, rSurface, &rLock))
        return FALSE;
    DDSURFACEDESC desc{};
    if (!LockSurface(nSurface, &desc, &rLock))
        return FALSE;
    const RECT rThin = InclusiveLineClip(rLock, rSurface);
    BOOL bResult = FALSE;
    for (int i = 0; i + 1 < nPoints; i++) {
        const POINT& a = pPoints[i];
        const POINT& b = pPoints[i + 1];
        if (nThickness == 1)
            bResult = DrawLineLocked(a.x, a.y, b.x, b.y, desc, rThin, rgb, FALSE);
        else
            bResult = DrawThickSegment(*this, a.x, a.y, b.x, b.y, desc, rLock, rSurface, nThickness, rgb);
    }
    UnlockSurface(nSurface, desc.lpSurface);
    return bResult;
}

BOOL CVidMode::DrawRect(const RECT& rRect, DWORD nSurface, const RECT& rClip, COLORREF rgb)
{
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.m_b3d)
        return DrawRect3d(rRect, rClip, rgb);
    RECT rLock = {std::max(rRect.left, rClip.left), std::max(rRect.top, rClip.top),
                  std::min(rRect.right, rClip.right), std::min(rRect.bottom, rClip.bottom)};
    RECT rSurface;
    if (!GetSurfaceRect(*this, nSurface, &rSurface) || !ClipToSurface(rLock, rSurface, &rLock))
        return FALSE;
    DDSURFACEDESC desc{};
    if (!LockSurface(nSurface, &desc, &rLock))
        return FALSE;
    // In the lock's coordinates: the far edges lie one past it, unless that is off the surface.
    const RECT rLines = {0, 0, std::min(rLock.right, rSurface.right - 1) - rLock.left,
                         std::min(rLock.bottom, rSurface.bottom - 1) - rLock.top};
    const int l = rRect.left - rLock.left;
    const int t = rRect.top - rLock.top;
    const int r = rRect.right - rLock.left;
    const int b = rRect.bottom - rLock.top;
    DrawLineLocked(l, t, r, t, desc, rLines, rgb, FALSE);
    DrawLineLocked(l, b, r, b, desc, rLines, rgb, FALSE);
    DrawLineLocked(l, t, l, b, desc, rLines, rgb, FALSE);
    DrawLineLocked(r, t, r, b, desc, rLines, rgb, FALSE);
    UnlockSurface(nSurface, desc.lpSurface);
    return TRUE;
}

BOOL CVidMode::DrawPolygon(const POINT* pPoints, WORD nPoints, const RECT& rArea, COLORREF rgb,
                           const POINT& ptOrigin)
{
    if (nPoints == 0 || pPoints == nullptr)
        return FALSE;
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.m_b3d)
        return DrawPolygon3d(pPoints, nPoints, rArea, rgb, ptOrigin);
    if (IsRectEmpty(&rArea))
        return FALSE;
    RECT rSurface;
    RECT rLock;
    if (!GetSurfaceRect(*this, CVIDORV_SURFACE_BACK, &rSurface) || !ClipToSurface(rArea, rSurface, &rLock))
        return FALSE;
    DDSURFACEDESC desc{};
    if (!LockSurface(CVIDORV_SURFACE_BACK, &desc, &rLock))
        return FALSE;
    SN_ASSERT(desc.lpSurface != nullptr, "surfaceDesc.lpSurface != NULL");
    const RECT rLines = {0, 0, std::min(rLock.right, rSurface.right - 1) - rLock.left,
                         std::min(rLock.bottom, rSurface.bottom - 1) - rLock.top};
    auto Local = [&](const POINT& pt) { return POINT{pt.x - rLock.left - ptOrigin.x, pt.y - rLock.top - ptOrigin.y}; };
    for (int i = 0; i < nPoints; i++) {
        const POINT a = Local(pPoints[i]);
        const POINT b = Local(pPoints[i + 1 < nPoints ? i + 1 : 0]);
        DrawLineLocked(a.x, a.y, b.x, b.y, desc, rLines, rgb, FALSE);
    }
    UnlockSurface(CVIDORV_SURFACE_BACK, desc.lpSurface);
    return TRUE;
}

BOOL CVidMode::DimRect(const RECT& rRect, DWORD nSurface, const RECT& rClip)
{
    RECT rDim;
    if (!IntersectRect(&rDim, &rRect, &rClip))
        return FALSE;
    RECT rSurface;
    if (!GetSurfaceRect(*this, nSurface, &rSurface) || !ClipToSurface(rDim, rSurface, &rDim))
        return FALSE;
    DDSURFACEDESC desc{};
    if (!LockSurface(nSurface, &desc, &rDim))
        return FALSE;
    const DWORD dwHalf = ((m_dwRedMask >> 1) & m_dwRedMask) + ((m_dwGreenMask >> 1) & m_dwGreenMask) +
                         ((m_dwBlueMask >> 1) & m_dwBlueMask);
    const int nWidth = rDim.right - rDim.left;
    const int nHeight = rDim.bottom - rDim.top;
    const int nBits = GetDepth();
    for (int y = 0; y < nHeight; y++) {
        BYTE* pRow = (BYTE*)desc.lpSurface + (ptrdiff_t)y * desc.lPitch;
        for (int x = 0; x < nWidth; x++) {
            if (nBits == 16) {
                BYTE* p = pRow + x * 2;
                CVidDrawWalk::Store<16>::Put(p, (CVidDrawWalk::Store<16>::Get(p) >> 1) & dwHalf);
            } else if (nBits == 24) {
                BYTE* p = pRow + x * 3;
                CVidDrawWalk::Store<24>::Put(p, (CVidDrawWalk::Store<24>::Get(p) >> 1) & dwHalf);
            } else if (nBits == 32) {
                BYTE* p = pRow + x * 4;
                CVidDrawWalk::Store<32>::Put(p, (CVidDrawWalk::Store<32>::Get(p) >> 1) & dwHalf);
            }
        }
    }
    UnlockSurface(nSurface, desc.lpSurface);
    return TRUE;
}

BOOL CVidMode::DrawPoints(const POINT* pPoints, int nPoints, void* pSurface, LONG lPitch, const RECT& rClip,
                          COLORREF rgb, BOOL bNoClip)
{
    const int nBits = GetDepth();
    if (nBits != 16 && nBits != 24 && nBits != 32)
        return FALSE;
    // ConvertColor packs without the channel losses, which only the 24- and 32-bit formats
    // (and the OpenGL buffer) share: a 16-bit screen takes its own conversion.
    const DWORD dwValue = nBits == 16 && !g_pSarnic->cVideo.m_b3d ? ColorToPixel(rgb) : ConvertColor(rgb);
    for (int i = 0; i < nPoints; i++) {
        const POINT& pt = pPoints[i];
        if (!bNoClip && !PtInRect(&rClip, pt))
            continue;
        BYTE* p = (BYTE*)pSurface + (ptrdiff_t)pt.y * lPitch + (ptrdiff_t)pt.x * (nBits / 8);
        if (nBits == 16)
            CVidDrawWalk::Store<16>::Put(p, dwValue);
        else if (nBits == 24)
            CVidDrawWalk::Store<24>::Put(p, dwValue);
        else
            CVidDrawWalk::Store<32>::Put(p, dwValue);
    }
    return TRUE;
}

namespace {

// A colour fill through the software blitter, repeated while the surface is lost or busy
// and the application is not quitting.
BOOL ColorFill(CVidMode& mode, DWORD nSurface, RECT* pRect, COLORREF rgb)
{
    if (mode.GetSurface(nSurface) == nullptr)
        return FALSE;
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = mode.ColorToPixel(rgb);
    BOOL bGone = FALSE;
    mode.RetryCopy([&] {
        // A restore may have replaced the surface.
        IDirectDrawSurface* pSurface = mode.GetSurface(nSurface);
        bGone = pSurface == nullptr;
        return bGone ? DDERR_GENERIC
                     : g_pSarnic->cVideo.cSoftBlt.Blt(pSurface, pRect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT,
                                                      &fx);
    });
    return !bGone;
}

} // namespace

BOOL CVidMode::FillSurface(DWORD nSurface, COLORREF rgb)
{
    if (nSurface >= GetNumSurfaces() || GetSurface(nSurface) == nullptr)
        return FALSE;
    return ColorFill(*this, nSurface, nullptr, rgb);
}

void CVidOrv::FillRect(DWORD nSurface, COLORREF rgb, DWORD nIgnored, const RECT& rRect)
{
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.m_b3d) {
        FillRect3d(rgb, rRect);
        return;
    }
    RECT rFill = rRect;
    ColorFill(*this, nSurface, &rFill, rgb);
}

BOOL CVidMode::DrawGDIPolygon(DWORD nSurface, const POINT* pPoints, int nPoints, COLORREF rgb)
{
    RECT rSurface;
    if (!GetSurfaceRect(*this, nSurface, &rSurface))
        return FALSE;
    DDSURFACEDESC desc{};
    if (!LockSurface(nSurface, &desc, nullptr))
        return FALSE;
    if (pPoints != nullptr && nPoints > 0) {
        // The brush: the interior by the even-odd rule; the pen: the outline, one pixel wide.
        CVidPoly::FillPoints(pPoints, nPoints, (BYTE*)desc.lpSurface, desc.lPitch, rSurface, ColorToPixel(rgb));
        const RECT rLines = {0, 0, rSurface.right - 1, rSurface.bottom - 1};
        for (int i = 0; i < nPoints; i++) {
            const POINT& a = pPoints[i];
            const POINT& b = pPoints[i + 1 < nPoints ? i + 1 : 0];
            DrawLineLocked(a.x, a.y, b.x, b.y, desc, rLines, rgb, FALSE);
        }
    }
    UnlockSurface(nSurface, desc.lpSurface);
    return TRUE;
}
