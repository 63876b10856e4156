// Text through the video mode: the font's bitmap glyphs into the locked surface, or, with
// a face name configured, the GDI font onto a surface by index. The state-icon font
// "STATES2" always draws its glyphs: its characters are pictures. The OpenGL mode has no
// surfaces and no GDI: its text goes through the fonts' OpenGL paths, the mode's own text
// in its "NORMAL" font.
#include "sarnic/video/CVidMode.h"

#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidSurfaceDC.h"
#include "sarnic/video/CVidTexture3d.h"
#include "platform/Gdi.h"
#include "platform/Rect.h"

namespace {

BOOL UsesGlyphs(CVidFont* pFont)
{
    return CVidFont::GetFaceName().IsEmpty() || pFont->m_cResCell.GetResRef() == CResRef("STATES2");
}

} // namespace

BOOL CVidMode::TextOut(CVidFont* pFont, const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags,
                       BOOL bDemanded)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return FALSE;
    if (g_pSarnic->cVideo.Is3dAccelerated()) {
        RECT rScreenClip = rClip;
        OffsetRect(&rScreenClip, pOrv->m_rLock.left, pOrv->m_rLock.top);
        return pFont->TextOut3d(sText, x + pOrv->m_rLock.left, y + pOrv->m_rLock.top, rScreenClip, dwFlags, bDemanded);
    }
    if (UsesGlyphs(pFont))
        return pFont->RenderText(sText, (BYTE*)pOrv->m_SurfaceDesc.lpSurface, pOrv->m_SurfaceDesc.lPitch, x, y, rClip,
                                 dwFlags, bDemanded);
    // The GDI path draws on the whole surface: positions move by the lock's corner.
    RECT rScreenClip = rClip;
    OffsetRect(&rScreenClip, pOrv->m_rLock.left, pOrv->m_rLock.top);
    return pFont->DrawTextGDI(CVIDORV_SURFACE_BACK, sText, x + pOrv->m_rLock.left, y + pOrv->m_rLock.top,
                              rScreenClip, dwFlags, bDemanded) == 1;
}

BOOL CVidMode::FXTextOut(CVidFont* pFont, const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags,
                         BOOL bDemanded)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return FALSE;
    if (g_pSarnic->cVideo.Is3dAccelerated()) {
        // The FX buffer's rows are as wide as the lock; the clip is cut to the rows the
        // buffer holds at that pitch, so no caller's rectangle can write past it.
        LONG nPitch = GetLockedPitch();
        if (nPitch <= 0)
            return FALSE;
        const RECT rBuffer{0, 0, nPitch / 4, (LONG)(sizeof(g_aFxBuffer) / (size_t)nPitch)};
        RECT rBufferClip;
        IntersectRect(&rBufferClip, &rClip, &rBuffer); // empty when they do not meet: nothing drawn
        return pFont->FXTextOut3d(sText, (BYTE*)g_aFxBuffer, nPitch, x, y, rBufferClip, dwFlags, bDemanded);
    }
    if (pOrv->m_SurfaceDesc.lpSurface == nullptr)
        return FALSE;
    if (UsesGlyphs(pFont))
        return pFont->RenderText(sText, (BYTE*)pOrv->m_SurfaceDesc.lpSurface, pOrv->m_SurfaceDesc.lPitch, x, y, rClip,
                                 dwFlags, bDemanded);
    int nIndex = -1;
    if (!GetFXSurface(nIndex, dwFlags))
        return FALSE;
    return pFont->DrawTextGDI(nIndex, sText, x, y, rClip, dwFlags, bDemanded) == 1;
}

void CVidOrv::DrawText(DWORD nSurface, LPCSTR pszText, int x, int y, COLORREF rgb)
{
    if (g_pSarnic->cVideo.Is3dAccelerated()) {
        DrawText3d(nSurface, pszText, x, y, rgb);
        return;
    }
    DrawGDIText(nSurface, pszText, x, y, rgb, 0);
}

BOOL CVidOrv::DrawText3d(DWORD /*nSurface*/, LPCSTR pszText, int x, int y, COLORREF rgb)
{
    if (pszText == nullptr)
        return FALSE;
    m_fontNormal.SetColor(rgb, 0x000000, FALSE);
    const RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    return m_fontNormal.TextOut3d(pszText, x, y + 16, rScreen, 0, FALSE);
}

void CVidOrv::DrawGDIText(DWORD nSurface, LPCSTR pszText, int x, int y, COLORREF rgb, int nHeight)
{
    // The OpenGL mode has no surface to take a device context of: nothing to draw on.
    if (g_pSarnic->cVideo.Is3dAccelerated() || pszText == nullptr)
        return;
    CVidSurfaceDC dc;
    if (!dc.GetDC(this, nSurface))
        return;
    // Height 0 is the default font's size.
    HFONT hFont = CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, nullptr);
    HGDIOBJ hOld = hFont != nullptr ? SelectObject(dc.Get(), hFont) : nullptr;
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), rgb);
    TextOutA(dc.Get(), x, y, pszText, (int)strlen(pszText));
    if (hOld != nullptr)
        SelectObject(dc.Get(), hOld);
    if (hFont != nullptr)
        DeleteObject(hFont);
}

void CVidMode::OutlineFX(int nSurface, const RECT& rFx)
{
    // A yellow frame on the rectangle's edge pixels, for finding FX rectangles on screen.
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    RECT rLock = rFx;
    if (rFx.right <= rFx.left || rFx.bottom <= rFx.top || !LockSurface((DWORD)nSurface, &desc, &rLock))
        return;
    DWORD dwYellow = ColorToPixel(0x00FFFF);
    int nBytes = (int)desc.ddpfPixelFormat.dwRGBBitCount / 8;
    LONG nWidth = rFx.right - rFx.left, nHeight = rFx.bottom - rFx.top;
    for (LONG y = 0; y < nHeight; ++y) {
        BYTE* pRow = (BYTE*)desc.lpSurface + (ptrdiff_t)y * desc.lPitch;
        for (LONG x = 0; x < nWidth; ++x)
            if (y == 0 || y == nHeight - 1 || x == 0 || x == nWidth - 1)
                memcpy(pRow + (ptrdiff_t)x * nBytes, &dwYellow, (size_t)nBytes);
    }
    UnlockSurface((DWORD)nSurface, desc.lpSurface);
}
