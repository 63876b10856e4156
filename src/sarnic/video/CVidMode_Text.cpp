// Text through the video mode: the font's bitmap glyphs into the locked surface, or, with
// a face name configured, the GDI font onto a surface by index. The state-icon font
// "STATES2" always draws its glyphs: its characters are pictures.
#include "CVidMode.h"

#include <cstring>

#include "CSarnic.h"
#include "CVidFont.h"
#include "CVidSurfaceDC.h"
#include "Gdi.h"
#include "Rect.h"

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
    if (pOrv == nullptr || g_pSarnic->cVideo.Is3dAccelerated())
        return FALSE; // FIXME: the OpenGL mode draws text into its FX buffer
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
    DrawGDIText(nSurface, pszText, x, y, rgb, 0);
}

void CVidOrv::DrawGDIText(DWORD nSurface, LPCSTR pszText, int x, int y, COLORREF rgb, int nHeight)
{
    if (g_pSarnic->cVideo.Is3dAccelerated() || pszText == nullptr)
        return; // FIXME: the OpenGL mode's debug text is its own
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
