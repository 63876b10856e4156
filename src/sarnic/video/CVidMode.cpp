// Video modes: the surface set, its placement, activation, loss and restore, the frame flip,
// the pixel format and colour conversions.
// Placement follows the software blitter's settings at 16 bits: a surface that the
// processor copies from or to is better in system memory. Every request for video memory is
// repeated in system memory when it fails. The tile pool is capped at 780 surfaces.
#include "sarnic/video/CVidMode.h"

#include <algorithm>
#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidImage.h"
#include "sarnic/video/CVideo.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Timing.h"
#include "platform/Window.h"

// Creates, locks, restores and presents the DirectDraw surfaces the game draws into, and converts
// colours to the display's pixel layout. Activation settles the depth first; CreateSurfaces then
// makes the primary and back buffer, reads the channel masks from the back buffer, and only after
// that makes the other surfaces, because their transparent colour comes from those masks. Drawing
// code reaches pixels through LockSurface, which restores a lost set and tries again, and Flip
// shows the finished frame while holding the back buffer's lock. With 3D acceleration on,
// activation, deactivation and presenting branch to methods of their own, and RestoreSurfaces and
// LoadFogSurfaces return at once.
WORD CVidMode::NUMTILESURFACES = 100;
// Divisor of every fade calculation here. A mode starts with m_nFade equal to it, which leaves
// colours unchanged; a value of 0 turns fading off instead of dividing by zero.
BYTE CVidMode::FADE_MAX = 20;
int g_bVidModeExists = 0;
// While nonzero, Flip returns before it presents a windowed frame; full-screen frames are not held
// back by it.
BYTE g_bAppDeactivated = 0;

namespace {

// Dereferences g_pSarnic without a test, so a method that may run without the application object
// has to check the pointer before it calls this.
CVideo& Video()
{
    return g_pSarnic->cVideo;
}

// Finds a channel's shift from its mask: 0x07E0 gives 5. An empty mask has no set bit to stop at,
// so nLimit ends the loop and is returned.
int CountTrailingZeros(DWORD dwMask, int nLimit)
{
    int n = 0;
    while (n < nLimit && !(dwMask & (1u << n)))
        ++n;
    return n;
}

void SetSourceKey(IDirectDrawSurface* pSurface, DWORD dwKey)
{
    if (pSurface == nullptr)
        return;
    // Low and high ends of the key range are the same value, so exactly one pixel value is
    // transparent in keyed copies.
    DDCOLORKEY key{dwKey, dwKey};
    pSurface->SetColorKey(DDCKEY_SRCBLT, &key);
}

} // namespace

// Base class

CVidMode::CVidMode() : m_nFade(FADE_MAX), m_nCreateTick(GetTickCount())
{
    g_bVidModeExists = 1;
}

CVidMode::~CVidMode()
{
    g_bVidModeExists = 0;
}

BOOL CVidMode::CreateSurface(IDirectDrawSurface** ppSurface, const SIZE& size)
{
    if (ppSurface == nullptr)
        return FALSE;
    *ppSurface = nullptr;
    if (g_pSarnic == nullptr || Video().m_lpDD2 == nullptr)
        return FALSE;
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    // No memory kind is asked for, so DirectDraw chooses where the surface lives. On success the
    // caller owns the surface and gives it back through DestroySurface; on every failure the
    // pointer is left null.
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = (DWORD)size.cx;
    desc.dwHeight = (DWORD)size.cy;
    if (Video().m_lpDD2->CreateSurface(&desc, ppSurface, nullptr) != DD_OK) {
        *ppSurface = nullptr;
        return FALSE;
    }
    SetSourceKey(*ppSurface, m_dwColorKey);
    return TRUE;
}

void CVidMode::DestroySurface(IDirectDrawSurface** ppSurface)
{
    if (ppSurface == nullptr || *ppSurface == nullptr)
        return;
    (*ppSurface)->Release();
    *ppSurface = nullptr;
}

void CVidMode::DrawDebugInfo(DWORD nSurface)
{
    if (g_pSarnic == nullptr || !g_pSarnic->m_bDebugDisplay)
        return;
    char szText[64];
    // The rates may be written by the update thread; they are read once each.
    int nFrames = g_pSarnic->m_nFramesPerSecond;
    int nUpdates = g_pSarnic->m_nUpdatesPerSecond;
    snprintf(szText, sizeof(szText), "%02d %02d %d ", nFrames, nUpdates, (int)GetNumTileSurfaces());
    DrawText(nSurface, szText, CVideo::SCREENWIDTH / 2 - 240, 4, RGB(0xFF, 0, 0));
}

COLORREF CVidMode::ConvertColor(COLORREF rgb)
{
    // Under 3D acceleration the masks play no part: the bytes stay in COLORREF order, red lowest,
    // and the top byte is set to 0xFF. Pure red, 0x0000FF, becomes 0xFF0000FF.
    if (g_pSarnic != nullptr && Video().Is3dAccelerated())
        return rgb | 0xFF000000;
    return (GetRValue(rgb) << m_nRedShift) | (GetGValue(rgb) << m_nGreenShift) | (GetBValue(rgb) << m_nBlueShift);
}

// This base version captures nothing. It still clears both outputs, so a caller that ignores the
// result finds a null image of zero bytes and not leftover values.
BYTE CVidMode::GrabScreenScaled(BYTE** ppImage, DWORD /*nSurface*/, const RECT& /*rGrab*/, DWORD* pnSize,
                                WORD /*nFactor*/)
{
    if (ppImage != nullptr)
        *ppImage = nullptr;
    if (pnSize != nullptr)
        *pnSize = 0;
    return FALSE;
}

BOOL CVidMode::AppQuitting()
{
    // A missing application object counts as quitting, so a retry loop that asks here stops
    // instead of waiting for surfaces nobody will bring back.
    return g_pSarnic == nullptr || g_pSarnic->m_bQuitting;
}

BOOL CVidMode::CheckResults(HRESULT hr)
{
    if (hr == DD_OK)
        return TRUE;
    // The result stays FALSE even when the restore works: the failed call has not been repeated,
    // and the restored surfaces have lost their pixels. Repeating the call or redrawing is up to
    // the caller.
    if (hr == DDERR_SURFACELOST)
        RestoreSurfaces();
    return FALSE;
}

BOOL CVidMode::LockSurface(DWORD nSurface, DDSURFACEDESC* pDesc, const RECT* pRect)
{
    IDirectDrawSurface* pSurface = GetSurface(nSurface);
    if (pSurface == nullptr || pDesc == nullptr)
        return FALSE;
    HRESULT hr;
    // A set that stays lost (a failing restore) must not hold the drawing thread forever.
    for (int nTries = 0;; ++nTries) {
        // Set again before each attempt, since DirectDraw reads the structure's size to validate
        // it and the same structure is reused by every try.
        pDesc->dwSize = DDSURFACEDESC_SIZE;
        hr = pSurface->Lock(const_cast<RECT*>(pRect), pDesc, DDLOCK_WAIT, nullptr);
        // Tries run from 0 to 100, so Lock is called at most 101 times. Leaving on the last
        // failure keeps hr at its error value, which turns into FALSE below.
        if (hr == DD_OK || nTries >= 100)
            break;
        if (hr == DDERR_SURFACELOST) {
            // RestoreSurfaces does nothing once the application is quitting, so further tries
            // could not succeed and the loop ends with the surface still lost.
            if (AppQuitting())
                break;
            RestoreSurfaces();
            continue;
        }
        if (hr == DDERR_SURFACEBUSY) {
            CheckResults(hr);
            continue;
        }
        break;
    }
    if (hr != DD_OK)
        return FALSE;
    // Pixels of 16 and 32 bits must start at an even address. At 24 bits an odd one is normal: a
    // rectangle whose left is 1 starts three bytes into the row.
    SN_ASSERT(Video().GetBitsPerPixels() == 24 || !((uintptr_t)(pDesc->lpSurface) & 0x00000001), nullptr);
    return TRUE;
}

BOOL CVidMode::UnlockSurface(DWORD nSurface, void* pSurface)
{
    IDirectDrawSurface* p = GetSurface(nSurface);
    if (p == nullptr)
        return FALSE;
    // DirectDraw matches the unlock to its lock by address, so pSurface should be the lpSurface
    // value that LockSurface delivered.
    return p->Unlock(pSurface) == DD_OK;
}

DWORD CVidMode::ColorToPixel(COLORREF rgb) const
{
    WORD nBpp = g_pSarnic != nullptr ? Video().GetBitsPerPixels() : 16;
    DWORD r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    // Each channel loses its low bits and moves to its place. With 5-6-5 masks, red 200, green 100
    // and blue 50 become 25, 25 and 6, which pack to 0xCB26. The losses and shifts come from
    // SetPixelFormat, so this is meaningful only after a set was created.
    if (nBpp == 16)
        return (((r >> m_nRedLoss) << m_nRedShift) | ((g >> m_nGreenLoss) << m_nGreenShift) |
                ((b >> m_nBlueLoss) << m_nBlueShift)) &
               0xFFFF;
    return (r << m_nRedShift) | (g << m_nGreenShift) | (b << m_nBlueShift);
}

DWORD CVidMode::MakePixel(COLORREF rgb) const
{
    WORD nBpp = g_pSarnic != nullptr ? Video().GetBitsPerPixels() : 16;
    DWORD r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    // Differs from ColorToPixel only below 16 bits, where this one still reduces the channels and
    // the other uses the full eight bits.
    if (nBpp <= 16)
        return (((r >> m_nRedLoss) << m_nRedShift) | ((g >> m_nGreenLoss) << m_nGreenShift) |
                ((b >> m_nBlueLoss) << m_nBlueShift)) &
               0xFFFF;
    return (r << m_nRedShift) | (g << m_nGreenShift) | (b << m_nBlueShift);
}

COLORREF CVidMode::ApplyBrightnessContrast(COLORREF rgb) const
{
    DWORD c[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    // Moves each channel toward 255: with a correction of 51, a value of 100 becomes 255 - (155 *
    // 204 >> 8) = 132. Zero is skipped because the formula is not neutral there; it would turn 0
    // into 1.
    if (m_nBrightnessCorrection != 0)
        for (DWORD& v : c)
            v = 255 - (((255 - v) * (255 - (DWORD)m_nBrightnessCorrection)) >> 8);
    // A straight multiplication by (8 + correction) / 8, applied after the brightening. With 4,
    // 100 becomes 150 and 200 reaches 300, which is held at 255; without that limit the cast to a
    // byte would wrap it to 44.
    if (m_nGammaCorrection != 0)
        for (DWORD& v : c)
            v = std::min<DWORD>(255, (v * (8 + (DWORD)m_nGammaCorrection)) >> 3);
    return RGB((BYTE)c[0], (BYTE)c[1], (BYTE)c[2]);
}

COLORREF CVidMode::ApplyFadeAmount(COLORREF rgb) const
{
    if ((g_pSarnic != nullptr && Video().Is3dAccelerated()) || FADE_MAX == 0)
        return rgb;
    // Multiplying before dividing keeps the fraction: at a fade of 10 out of 20, 200 becomes 100,
    // while 10 / 20 on its own would be 0 in integers.
    return RGB((BYTE)(GetRValue(rgb) * m_nFade / FADE_MAX), (BYTE)(GetGValue(rgb) * m_nFade / FADE_MAX),
               (BYTE)(GetBValue(rgb) * m_nFade / FADE_MAX));
}

// Same scaling as ApplyFadeAmount for channels that are already split. They are not narrowed to
// bytes, so values above 255 keep their size.
void CVidMode::ApplyFadeAmountToChannels(DWORD& nRed, DWORD& nGreen, DWORD& nBlue) const
{
    if ((g_pSarnic != nullptr && Video().Is3dAccelerated()) || FADE_MAX == 0)
        return;
    nRed = nRed * m_nFade / FADE_MAX;
    nGreen = nGreen * m_nFade / FADE_MAX;
    nBlue = nBlue * m_nFade / FADE_MAX;
}

// Treats nValue as a single quantity. A packed pixel put through this would spill one channel into
// the next; split it and use ApplyFadeAmountToChannels.
DWORD CVidMode::ApplyFadeAmountToValue(DWORD nValue) const
{
    if ((g_pSarnic != nullptr && Video().Is3dAccelerated()) || FADE_MAX == 0)
        return nValue;
    return nValue * m_nFade / FADE_MAX;
}

// Scales in units of 1/256: 256 leaves the pixel as it is, and 128 turns a five-bit 31 into 15.
// Nothing limits the result, so nScale must stay at or below 256, or a channel grows out of its
// field into its neighbour.
WORD CVidMode::ScalePixel16(WORD nPixel, DWORD nScale) const
{
    DWORD r = (((m_dwRedMask & nPixel) >> m_nRedShift) * nScale) >> 8;
    DWORD g = (((m_dwGreenMask & nPixel) >> m_nGreenShift) * nScale) >> 8;
    DWORD b = (((m_dwBlueMask & nPixel) >> m_nBlueShift) * nScale) >> 8;
    return (WORD)((r << m_nRedShift) | (g << m_nGreenShift) | (b << m_nBlueShift));
}

DWORD CVidMode::GetPixelBrightness16(WORD nPixel) const
{
    DWORD r = (m_dwRedMask & nPixel) >> m_nRedShift;
    DWORD g = (m_dwGreenMask & nPixel) >> m_nGreenShift;
    DWORD b = (m_dwBlueMask & nPixel) >> m_nBlueShift;
    // Channels are widened to the eight-bit scale and weighted 1:2:1, with no division afterwards.
    // White at 5-6-5 gives 248 + 504 + 248 = 1000, so compare results against that range and not
    // against 255.
    return (r << m_nRedLoss) + 2 * (g << m_nGreenLoss) + (b << m_nBlueLoss);
}

void CVidMode::ClearDwords(DWORD* pBuffer, DWORD nCount)
{
    if (pBuffer != nullptr)
        memset(pBuffer, 0, (size_t)nCount * sizeof(DWORD));
}

// CVidOrv

CVidOrv::CVidOrv()
{
    m_nModeKind = 4;
}

CVidOrv::~CVidOrv()
{
    // The surfaces themselves go with the deactivation; only the arrays are ours here.
    delete[] pSurfaces;
    pSurfaces = nullptr;
    m_nSurfaces = 0;
    delete[] m_pTileSurfaces;
    m_pTileSurfaces = nullptr;
}

BOOL CVidOrv::ActivateVideoMode(CVidMode* pPrevious, HWND hWnd, BYTE bFullScreen)
{
    CVideo& video = Video();
    if (video.Is3dAccelerated())
        return ActivateVideoMode3d(pPrevious, hWnd, bFullScreen);
    // A previous mode that needs no 3D reset means nothing is rebuilt: depth, cached palette and
    // surfaces stay as they are. DeactivateVideoMode makes the same test on the mode that follows,
    // so the two conditions have to be changed together.
    if (pPrevious != nullptr && pPrevious->Requires3dReset() == 0)
        return TRUE;

    // A set still held (activated twice) is released first, or it would leak.
    if (pSurfaces != nullptr)
        DestroySurfaces();
    delete[] pSurfaces;
    delete[] m_pTileSurfaces;
    m_nSurfaces = CVIDORV_NUM_SURFACES;
    // The trailing parentheses fill both arrays with null. Destroying and restoring read null as
    // not made, which lets a set whose creation stopped halfway be taken down normally.
    pSurfaces = new IDirectDrawSurface*[CVIDORV_NUM_SURFACES]();
    m_pTileSurfaces = new IDirectDrawSurface*[CVIDORV_MAX_TILE_SURFACES]();

    if (bFullScreen) {
        WORD nDepth = g_pSarnic->GetBitsPerPixel();
        if (nDepth != 16 && nDepth != 24 && nDepth != 32)
            nDepth = 16;
        // Recorded before CreateSurfaces runs, because SetPixelFormat and the memory placement
        // both read the depth from here.
        video.m_nBpp = video.m_nNewBpp = nDepth;
        auto supports = [&](WORD n) {
            return n == 16 ? video.m_bSupports16 : n == 24 ? video.m_bSupports24 : video.m_bSupports32;
        };
        // A depth the display cannot show falls back to 16, and that choice is saved as the new
        // setting. When 16 is missing too, the check that follows gives up.
        if (!supports(nDepth)) {
            nDepth = 16;
            video.m_nBpp = video.m_nNewBpp = 16;
            g_pSarnic->SaveBitsPerPixel(16);
        }
        if (supports(nDepth)) {
            DWORD nRate = nDepth == 16   ? video.m_nRefreshRate16
                          : nDepth == 24 ? video.m_nRefreshRate24
                                         : video.m_nRefreshRate32;
            video.m_lpDD2->SetDisplayMode(CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT, nDepth, nRate, 0);
        } else {
            g_pSarnic->m_bSuspended = 1;
            // Posted and not sent, so this call does not wait for the window to handle it and can
            // still report its failure.
            PostMessageA(g_pSarnic->GetMainWnd()->GetSafeHwnd(), WM_DESTROY, 0, 0);
            return FALSE;
        }
    } else {
        // In a window the desktop dictates the depth and the display mode is left alone, so the
        // saved setting is neither read nor changed.
        int nDepth = SnGetScreenColorDepth();
        if (nDepth != 16 && nDepth != 24 && nDepth != 32)
            nDepth = 16;
        video.m_nBpp = video.m_nNewBpp = (WORD)nDepth;
        video.SetWindowedFrame(hWnd);
    }

    // No conversion cached at the old depth may survive.
    memset((DWORD*)g_aPaletteLookup, 0xFF, sizeof(DWORD) * CVidPaletteLookup::ENTRIES);

    // A set that cannot be made is reported, not hidden: the caller cannot draw with it.
    BOOL bCreated = CreateSurfaces(bFullScreen);
    // The windowed primary covers the whole desktop; the clipper keeps copies to it inside the
    // visible part of the game's window. Full screen has nothing to clip against.
    if (!bFullScreen && pSurfaces[CVIDORV_SURFACE_FRONT] != nullptr)
        SetClipper(video.m_lpClipper);
    // The mode becomes current whether or not the set was completed; the returned value tells the
    // caller which.
    video.m_pCurrentMode = this;
    return bCreated;
}

// Makes one keyed surface of the set. pbGotFirstChoice reports whether nCaps itself was granted,
// not which memory that was, so a granted system memory request also yields TRUE.
BOOL CVidOrv::CreateSetSurface(IDirectDrawSurface** ppSurface, int nWidth, int nHeight, DWORD nCaps,
                               BOOL* pbGotFirstChoice)
{
    *ppSurface = nullptr;
    if (pbGotFirstChoice != nullptr)
        *pbGotFirstChoice = FALSE;
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = (DWORD)nWidth;
    desc.dwHeight = (DWORD)nHeight;
    desc.ddsCaps.dwCaps = nCaps;
    HRESULT hr = Video().m_lpDD2->CreateSurface(&desc, ppSurface, nullptr);
    if (hr == DD_OK) {
        if (pbGotFirstChoice != nullptr)
            *pbGotFirstChoice = TRUE;
    } else if (nCaps & DDSCAPS_VIDEOMEMORY) {
        // Only a request that named video memory gets this second try. The tile pool may ask with
        // no memory kind at all, and then a first failure is final.
        desc.ddsCaps.dwCaps = CVIDMODE_SYSTEM_MEMORY;
        hr = Video().m_lpDD2->CreateSurface(&desc, ppSurface, nullptr);
    }
    if (hr != DD_OK) {
        *ppSurface = nullptr;
        return FALSE;
    }
    SetSourceKey(*ppSurface, m_dwColorKey);
    return TRUE;
}

BOOL CVidOrv::CreateSurfaces(BYTE bFullScreen)
{
    CVideo& video = Video();
    IDirectDraw2* pDD = video.m_lpDD2;
    if (pDD == nullptr || pSurfaces == nullptr)
        return FALSE;
    // Set again below only when the full-screen flip chain cannot be had in video memory. It then
    // decides whether a second pointer save area exists and how Flip removes the pointer.
    m_bSysMemPrimary = 0;

    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    if (bFullScreen) {
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY;
        if (pDD->CreateSurface(&desc, &pSurfaces[CVIDORV_SURFACE_FRONT], nullptr) != DD_OK) {
            m_bSysMemPrimary = 1;
            desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
            if (pDD->CreateSurface(&desc, &pSurfaces[CVIDORV_SURFACE_FRONT], nullptr) != DD_OK)
                return FALSE;
        }
    } else {
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
        if (pDD->CreateSurface(&desc, &pSurfaces[CVIDORV_SURFACE_FRONT], nullptr) != DD_OK) {
            desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
            if (pDD->CreateSurface(&desc, &pSurfaces[CVIDORV_SURFACE_FRONT], nullptr) != DD_OK)
                return FALSE;
        }
    }

    DDSURFACEDESC mode{};
    mode.dwSize = DDSURFACEDESC_SIZE;
    // When the query fails, the screen size known so far is kept.
    if (pDD->GetDisplayMode(&mode) == DD_OK) {
        g_pSarnic->m_nScreenWidth = (int)mode.dwWidth;
        g_pSarnic->m_nScreenHeight = (int)mode.dwHeight;
    }
    // A flip chain alternates between two pages that each hold their own picture, hence 2. In a
    // window one back buffer is copied out and drawn on again, hence 1.
    g_pSarnic->SetRenderCount(bFullScreen ? 2 : 1);

    if (bFullScreen) {
        // The full-screen back buffer was already created along with the primary, so it is fetched
        // from the chain here and not made separately.
        DDSCAPS caps{DDSCAPS_BACKBUFFER};
        if (pSurfaces[CVIDORV_SURFACE_FRONT]->GetAttachedSurface(&caps, &pSurfaces[CVIDORV_SURFACE_BACK]) != DD_OK)
            return FALSE;
    } else {
        DDSURFACEDESC back{};
        back.dwSize = DDSURFACEDESC_SIZE;
        back.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        back.dwWidth = CVideo::SCREENWIDTH;
        back.dwHeight = CVideo::SCREENHEIGHT;
        back.ddsCaps.dwCaps = CVIDMODE_VIDEO_MEMORY;
        HRESULT hr = pDD->CreateSurface(&back, &pSurfaces[CVIDORV_SURFACE_BACK], nullptr);
        if (hr != DD_OK) {
            back.ddsCaps.dwCaps = CVIDMODE_SYSTEM_MEMORY;
            hr = pDD->CreateSurface(&back, &pSurfaces[CVIDORV_SURFACE_BACK], nullptr);
        }
        if (hr != DD_OK) {
            pSurfaces[CVIDORV_SURFACE_BACK] = nullptr;
            CheckResults(hr);
            return FALSE;
        }
    }

    DDPIXELFORMAT format{};
    format.dwSize = sizeof(format);
    if (pSurfaces[CVIDORV_SURFACE_BACK]->GetPixelFormat(&format) != DD_OK)
        return FALSE;
    SetPixelFormat(format);
    // The transparent colour is full green, 0x07E0 at 5-6-5, so artwork cannot show that exact
    // value through a keyed copy. This line must precede the CreateSetSurface calls below, which
    // put the key on each surface they make.
    m_dwColorKey = m_dwGreenMask;

    // The blitter's flags count only where its software copies exist.
    const CVidSoftBlt& soft = video.cSoftBlt;
    bool b16 = video.GetBitsPerPixels() == 16;
    bool bSysPointer = b16 && (soft.m_bSoftSrcKeyBlt || soft.m_bSoftSrcKeyBltFast);
    // Mirrored copies count for the FX surface and the fog atlases but not for the pointer. At 16
    // bits with only m_bSoftMirrorBlt set, the FX surface and fog go to system memory while the
    // pointer area stays in video memory.
    bool bSysFx = b16 && (soft.m_bSoftSrcKeyBlt || soft.m_bSoftSrcKeyBltFast || soft.m_bSoftMirrorBlt);
    bool bSysPool = b16 && (soft.m_bSoftBlt || soft.m_bSoftBltFast);
    DWORD nPointerCaps = bSysPointer ? CVIDMODE_SYSTEM_MEMORY : CVIDMODE_VIDEO_MEMORY;
    DWORD nFxCaps = bSysFx ? CVIDMODE_SYSTEM_MEMORY : CVIDMODE_VIDEO_MEMORY;

    if (!CreateSetSurface(&pSurfaces[CVIDORV_SURFACE_POINTER], CVIDORV_POINTER_WIDTH, CVIDORV_POINTER_HEIGHT,
                          nPointerCaps, nullptr))
        return FALSE;
    // Only a two-page chain in video memory needs this second save area: each page then carries
    // its own pointer, and Flip has to keep the background of both.
    if (bFullScreen && !m_bSysMemPrimary) {
        if (!CreateSetSurface(&pSurfaces[CVIDORV_SURFACE_POINTER2], CVIDORV_POINTER_WIDTH, CVIDORV_POINTER_HEIGHT,
                              nPointerCaps, nullptr))
            return FALSE;
    }

    BOOL bFxInVideo = FALSE;
    if (!CreateSetSurface(&pSurfaces[CVIDORV_SURFACE_FX], CVIDORV_FX_SIZE, CVIDORV_FX_SIZE, nFxCaps, &bFxInVideo))
        return FALSE;
    // When the software copies ask for system memory, the first choice is granted there too, so
    // the flag alone does not prove video memory.
    bFxInVideo = bFxInVideo && !bSysFx;
    // The extra copy is optional: its result is not tested, and a failure leaves the entry null
    // without stopping activation.
    if (bFxInVideo && g_pSarnic->m_bUseMirrorFX)
        CreateSetSurface(&pSurfaces[CVIDORV_SURFACE_FX_SYSMEM], CVIDORV_FX_SIZE, CVIDORV_FX_SIZE,
                         CVIDMODE_SYSTEM_MEMORY, nullptr);

    if (!CreateSetSurface(&pSurfaces[CVIDORV_SURFACE_FOG1], CVIDORV_FOG_SIZE, CVIDORV_FOG_SIZE, nFxCaps, nullptr))
        return FALSE;
    // The second atlas goes where the first one ended up.
    DDSCAPS fogCaps{0};
    pSurfaces[CVIDORV_SURFACE_FOG1]->GetCaps(&fogCaps);
    DWORD nFog2Caps = (fogCaps.dwCaps & DDSCAPS_VIDEOMEMORY) ? CVIDMODE_VIDEO_MEMORY : CVIDMODE_SYSTEM_MEMORY;
    if (!CreateSetSurface(&pSurfaces[CVIDORV_SURFACE_FOG2], CVIDORV_FOG_SIZE, CVIDORV_FOG_SIZE, nFog2Caps, nullptr))
        return FALSE;

    // Naming no memory kind leaves the placement of the basic pool to DirectDraw.
    DWORD nPoolCaps = bSysPool ? CVIDMODE_SYSTEM_MEMORY : DDSCAPS_OFFSCREENPLAIN;
    m_nTextureNames = 0;
    bool bFailed = false;
    // Builds the basic pool of NUMTILESURFACES tiles. A failure ends the loop but not the
    // activation; m_nTextureNames then holds how many tiles exist, and destroying and restoring
    // rely on that count.
    while (m_nTextureNames < CVidMode::NUMTILESURFACES && m_nTextureNames < (DWORD)CVIDORV_MAX_TILE_SURFACES &&
           !bFailed) {
        if (CreateSetSurface(&m_pTileSurfaces[m_nTextureNames], CVIDORV_TILE_SIZE, CVIDORV_TILE_SIZE, nPoolCaps,
                             nullptr))
            ++m_nTextureNames;
        else
            bFailed = true;
    }
    // Once the basic pool is complete, spare video memory is filled with more tiles up to the cap.
    // A pool kept in system memory for the software copies is not extended.
    if (m_nTextureNames >= CVidMode::NUMTILESURFACES && !bSysPool) {
        while (m_nTextureNames < (DWORD)CVIDORV_MAX_TILE_SURFACES) {
            DDSURFACEDESC tile{};
            tile.dwSize = DDSURFACEDESC_SIZE;
            tile.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
            tile.dwWidth = tile.dwHeight = CVIDORV_TILE_SIZE;
            tile.ddsCaps.dwCaps = CVIDMODE_VIDEO_MEMORY;
            // Calls DirectDraw directly because CreateSetSurface would fall back to system memory,
            // and the loop would then run past the end of video memory instead of stopping there.
            if (pDD->CreateSurface(&tile, &m_pTileSurfaces[m_nTextureNames], nullptr) != DD_OK) {
                m_pTileSurfaces[m_nTextureNames] = nullptr;
                break;
            }
            SetSourceKey(m_pTileSurfaces[m_nTextureNames], m_dwColorKey);
            ++m_nTextureNames;
        }
    }

    // Passing no name reloads the fog set remembered from an earlier call, or does nothing if
    // there was none. It comes last because it needs the key, the pixel format and both atlases.
    LoadFogSurfaces(CString());
    return TRUE;
}

BOOL CVidOrv::SetClipper(IDirectDrawClipper* pClipper)
{
    // Works on the windowed primary only. The front entry is used without a null test, so callers
    // check it first, as activation and deactivation do.
    SN_ASSERT(pSurfaces[CVIDORV_SURFACE_FRONT] != NULL && !g_pSarnic->FullScreen(), nullptr);
    if (pSurfaces[CVIDORV_SURFACE_FRONT]->SetClipper(pClipper) != DD_OK) {
        // A clipper is taken off a primary that never had one as well; that is no fault.
        if (pClipper != nullptr)
            SnReport(__LINE__, __FILE__, "FALSE");
        return FALSE;
    }
    return TRUE;
}

BOOL CVidOrv::DeactivateVideoMode(CVidMode* pNext)
{
    if (Video().Is3dAccelerated())
        return DeactivateVideoMode3d(pNext);
    if (pNext != nullptr && pNext->Requires3dReset() == 0)
        return TRUE;
    // The clipper is detached while the primary still exists, since DestroySurfaces releases it
    // next.
    if (!g_pSarnic->FullScreen() && pSurfaces != nullptr && pSurfaces[CVIDORV_SURFACE_FRONT] != nullptr)
        SetClipper(nullptr);
    // Has to run before m_nSurfaces is cleared, because it uses that count as the bound for the
    // entries it releases; with 0 it would skip the FX, fog and pointer surfaces.
    DestroySurfaces();
    m_nSurfaces = 0;
    delete[] pSurfaces;
    pSurfaces = nullptr;
    delete[] m_pTileSurfaces;
    m_pTileSurfaces = nullptr;
    return TRUE;
}

void CVidOrv::DestroySurfaces()
{
    if (pSurfaces != nullptr) {
        // A full-screen back buffer goes with its primary's chain.
        DDSCAPS backCaps{0};
        // Asked before the front buffer is released, because a chained back buffer can no longer
        // be queried afterwards.
        if (pSurfaces[CVIDORV_SURFACE_BACK] != nullptr)
            pSurfaces[CVIDORV_SURFACE_BACK]->GetCaps(&backCaps);
        // Full screen, the back buffer reports DDSCAPS_BACKBUFFER and its entry is only cleared.
        // The windowed one is a plain surface of its own and is released separately.
        bool bChain = pSurfaces[CVIDORV_SURFACE_FRONT] != nullptr && (backCaps.dwCaps & DDSCAPS_BACKBUFFER);
        DestroySurface(&pSurfaces[CVIDORV_SURFACE_FRONT]);
        if (bChain)
            pSurfaces[CVIDORV_SURFACE_BACK] = nullptr;
        else
            DestroySurface(&pSurfaces[CVIDORV_SURFACE_BACK]);
        const DWORD aOthers[] = {CVIDORV_SURFACE_FX,      CVIDORV_SURFACE_FX_SYSMEM, CVIDORV_SURFACE_FOG1,
                                 CVIDORV_SURFACE_FOG2,    CVIDORV_SURFACE_POINTER,   CVIDORV_SURFACE_POINTER2,
                                 CVIDORV_SURFACE_UNUSED};
        for (DWORD n : aOthers)
            if (n < m_nSurfaces)
                DestroySurface(&pSurfaces[n]);
    }
    if (m_pTileSurfaces != nullptr)
        for (DWORD i = 0; i < m_nTextureNames && i < (DWORD)CVIDORV_MAX_TILE_SURFACES; ++i)
            DestroySurface(&m_pTileSurfaces[i]);
    m_nTextureNames = 0;
}

void CVidOrv::RestoreSurfaces()
{
    if (g_pSarnic == nullptr || Video().Is3dAccelerated() || g_pSarnic->m_bQuitting || pSurfaces == nullptr)
        return;
    // A restore that itself finds a lost surface must not start another restore.
    static thread_local int s_nDepth = 0;
    // The counter is per thread: it stops a restore from nesting on its own thread and does not
    // hold off another thread.
    if (s_nDepth > 0)
        return;
    ++s_nDepth;
    // A surface that was never made counts as restored, so optional entries do not spoil the fog
    // result. The key is set again after each successful restore.
    auto restore = [&](DWORD n, bool bKey) -> bool {
        IDirectDrawSurface* p = GetSurface(n);
        if (p == nullptr)
            return true;
        HRESULT hr = p->Restore();
        if (bKey && hr == DD_OK)
            SetSourceKey(p, m_dwColorKey);
        return hr == DD_OK;
    };
    restore(CVIDORV_SURFACE_FRONT, false);
    // A full-screen back buffer comes back with its primary, so only the windowed one needs a call
    // of its own.
    if (!g_pSarnic->FullScreen())
        restore(CVIDORV_SURFACE_BACK, false);
    restore(CVIDORV_SURFACE_FX, true);
    restore(CVIDORV_SURFACE_FX_SYSMEM, true);
    bool bFogRestored = restore(CVIDORV_SURFACE_FOG1, true);
    // The restore stands before the && so that the second atlas is restored even when the first
    // one failed.
    bFogRestored = restore(CVIDORV_SURFACE_FOG2, true) && bFogRestored;
    restore(CVIDORV_SURFACE_POINTER, true);
    restore(CVIDORV_SURFACE_POINTER2, true);
    if (m_pTileSurfaces != nullptr)
        for (DWORD i = 0; i < m_nTextureNames && m_pTileSurfaces[i] != nullptr; ++i)
            if (m_pTileSurfaces[i]->Restore() == DD_OK)
                SetSourceKey(m_pTileSurfaces[i], m_dwColorKey);
    // Lowered before the fog reload, so that a loss during the reload can still be restored by
    // LockSurface. From here m_bFogReloadAllowed, not this counter, keeps one reload from starting
    // another.
    --s_nDepth;
    // Restored surfaces have lost their contents.
    if (bFogRestored && m_bFogReloadAllowed)
        LoadFogSurfaces(CString());
}

void CVidOrv::SetPixelFormat(const DDPIXELFORMAT& format)
{
    m_dwRedMask = format.dwRBitMask;
    m_dwGreenMask = format.dwGBitMask;
    m_dwBlueMask = format.dwBBitMask;
    WORD nBpp = Video().GetBitsPerPixels();
    if (nBpp == 16) {
        auto channel = [](DWORD dwMask, LONG& nShift, LONG& nBits, LONG& nLoss) {
            nShift = CountTrailingZeros(dwMask, 16);
            DWORD dwField = nShift < 32 ? dwMask >> nShift : 0;
            // The mask moved down to bit 0 tells the width: 0xF is 4 bits, 0x1F is 5, anything
            // else is taken as 6. Green 0x07E0 becomes 0x3F, so 6 bits and a loss of 2; red 0xF800
            // gives shift 11, 5 bits and a loss of 3.
            nBits = dwField == 0xF ? 4 : dwField == 0x1F ? 5 : 6;
            nLoss = 8 - nBits;
        };
        channel(m_dwRedMask, m_nRedShift, m_nRedBits, m_nRedLoss);
        channel(m_dwGreenMask, m_nGreenShift, m_nGreenBits, m_nGreenLoss);
        channel(m_dwBlueMask, m_nBlueShift, m_nBlueBits, m_nBlueLoss);
    } else if (nBpp == 24 || nBpp == 32) {
        m_nRedShift = CountTrailingZeros(m_dwRedMask, 32);
        m_nGreenShift = CountTrailingZeros(m_dwGreenMask, 32);
        m_nBlueShift = CountTrailingZeros(m_dwBlueMask, 32);
        // Each channel is a full byte at these depths, so colours are only shifted and nothing is
        // dropped.
        m_nRedBits = m_nGreenBits = m_nBlueBits = 8;
        m_nRedLoss = m_nGreenLoss = m_nBlueLoss = 0;
    } else {
        SN_ASSERT(FALSE, nullptr);
    }
}

void CVidOrv::RestorePointerBackground(DWORD nFrom, DWORD nTo, const RECT& rRect)
{
    IDirectDrawSurface* pFrom = GetSurface(nFrom);
    IDirectDrawSurface* pTo = GetSurface(nTo);
    if (pFrom == nullptr || pTo == nullptr || IsRectEmpty(&rRect))
        return;
    // The save area keeps its pixels from its own top left corner, wherever the pointer stood. For
    // a pointer at (300, 200) to (332, 232) the source is (0, 0) to (32, 32).
    RECT rSource{0, 0, rRect.right - rRect.left, rRect.bottom - rRect.top};
    RetryCopy(
        [&] {
            return Video().cSoftBlt.BltFast(pTo, (DWORD)rRect.left, (DWORD)rRect.top, pFrom, &rSource,
                                            DDBLTFAST_WAIT);
        },
        100);
}

BOOL CVidOrv::Flip(BOOL bDrawPointer)
{
    // Held until the method returns, so code that takes the same lock cannot draw into the back
    // buffer between the pointer being drawn and being removed again.
    CCriticalSectionGuard backBuffer(m_csBackBuffer);
    // Taken before this call adds the debug text and the pointer, so neither of them gets into the
    // picture.
    if (m_bScreenShotPending) {
        SaveScreenShot();
        m_bScreenShotPending = 0;
    }
    DrawDebugInfo(CVIDORV_SURFACE_BACK);
    CVideo& video = Video();
    // The OpenGL mode has no surface set: it shows its frame with the buffer swap.
    if (pSurfaces == nullptr && !video.Is3dAccelerated())
        return TRUE;

    if (g_pSarnic->FullScreen()) {
        if (video.Is3dAccelerated())
            return Flip3d(bDrawPointer);
        RECT rOld{0, 0, 0, 0};
        BOOL bDrawn = FALSE;
        if (bDrawPointer) {
            // The save area of the page being drawn goes with it to the other page.
            if (!m_bSysMemPrimary && GetSurface(CVIDORV_SURFACE_POINTER2) != nullptr &&
                GetSurface(CVIDORV_SURFACE_POINTER) != nullptr) {
                RECT rSave{0, 0, CVIDORV_POINTER_WIDTH, CVIDORV_POINTER_HEIGHT};
                RetryCopy([&] {
                    return video.cSoftBlt.BltFast(pSurfaces[CVIDORV_SURFACE_POINTER2], 0, 0,
                                                  pSurfaces[CVIDORV_SURFACE_POINTER], &rSave, DDBLTFAST_WAIT);
                });
            }
            // This rectangle belongs to the previous frame, whose page becomes the back buffer
            // after the flip with that pointer still on it. Its background was just copied to
            // POINTER2, because DrawPointer is about to reuse the first save area.
            rOld = m_rPointer;
            SetRectEmpty(&m_rPointer);
            g_pSarnic->m_bPointerFlag.store(0);
            bDrawn = DrawPointer(CVIDORV_SURFACE_BACK);
        }
        if (IDirectDrawSurface* pFront = pSurfaces[CVIDORV_SURFACE_FRONT])
            RetryCopy([&] { return pFront->Flip(nullptr, DDFLIP_WAIT); });
        if (bDrawPointer && bDrawn) {
            // Without the video memory chain there is no POINTER2, so the pointer just drawn is
            // removed from the back buffer using the single save area. With the chain, the older
            // rectangle is cleaned from the page that came round.
            if (m_bSysMemPrimary) {
                if (!IsRectEmpty(&m_rPointer))
                    RestorePointerBackground(CVIDORV_SURFACE_POINTER, CVIDORV_SURFACE_BACK, m_rPointer);
            } else if (!IsRectEmpty(&rOld)) {
                RestorePointerBackground(CVIDORV_SURFACE_POINTER2, CVIDORV_SURFACE_BACK, rOld);
            }
        }
        return TRUE;
    }

    if (g_bAppDeactivated)
        return TRUE;
    if (video.Is3dAccelerated())
        return Flip3d(bDrawPointer);
    BOOL bDrawn = FALSE;
    if (bDrawPointer) {
        SetRectEmpty(&m_rPointer);
        g_pSarnic->m_bPointerFlag.store(0);
        bDrawn = DrawPointer(CVIDORV_SURFACE_BACK);
    }
    IDirectDrawSurface* pFront = pSurfaces[CVIDORV_SURFACE_FRONT];
    IDirectDrawSurface* pBack = pSurfaces[CVIDORV_SURFACE_BACK];
    if (pFront != nullptr && pBack != nullptr) {
        RECT rSource{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
        RECT rClient = g_pSarnic->m_rClient;
        // With no client rectangle known, the frame is copied at its own size to the top left of
        // the screen, since an empty target would show nothing.
        if (IsRectEmpty(&rClient))
            rClient = rSource;
        RetryCopy([&] { return video.cSoftBlt.Blt(pFront, &rClient, pBack, &rSource, DDBLT_WAIT, nullptr); });
    }
    // The same back buffer serves the next frame, so the pointer is taken off once the copy is
    // out; otherwise it would leave a trail as it moves.
    if (bDrawPointer && bDrawn && !IsRectEmpty(&m_rPointer))
        RestorePointerBackground(CVIDORV_SURFACE_POINTER, CVIDORV_SURFACE_BACK, m_rPointer);
    return TRUE;
}

void CVidOrv::LoadFogSurfaces(const CString& sName)
{
    if (g_pSarnic == nullptr || Video().Is3dAccelerated() || g_pSarnic->m_bModeChanging)
        return;
    // A given name is remembered, which lets later calls without one, from CreateSurfaces and
    // RestoreSurfaces, bring back the same fog.
    if (!sName.IsEmpty())
        m_sFogResRef = sName;
    else if (m_sFogResRef.IsEmpty())
        return;
    CVidCell cell(CResRef(m_sFogResRef), FALSE);
    // A fog cell set missing from the data leaves the atlases as they are.
    if (cell.m_cResCell.GetRes() == nullptr || cell.m_cResCell.Demand() == nullptr)
        return;
    cell.SequenceSet(0);
    cell.RealizePalette(0);
    const RECT rAtlas{0, 0, CVIDORV_FOG_SIZE, CVIDORV_FOG_SIZE};
    const POINT aQuarters[4] = {{0, 0}, {32, 0}, {0, 32}, {32, 32}};
    struct Atlas {
        DWORD nSurface;
        SHORT nFirstFrame;
    };
    // Each atlas takes four consecutive frames, one per corner position 32 pixels apart. For the
    // second atlas, i = 2 draws frame 6 at (0, 32).
    const Atlas aAtlases[] = {{CVIDORV_SURFACE_FOG1, 0}, {CVIDORV_SURFACE_FOG2, 4}};
    for (const Atlas& atlas : aAtlases) {
        IDirectDrawSurface* pAtlas = GetSurface(atlas.nSurface);
        if (pAtlas == nullptr)
            continue;
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = m_dwColorKey;
        // Filling with the key first makes every pixel the frames leave untouched transparent. It
        // has to happen before the lock, as DirectDraw does not copy into a locked surface.
        Video().cSoftBlt.Blt(pAtlas, nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        // A loss during this lock must not start a second reload from inside the first.
        BOOL bReloadAllowed = m_bFogReloadAllowed;
        if (atlas.nSurface == CVIDORV_SURFACE_FOG1)
            m_bFogReloadAllowed = 0;
        DDSURFACEDESC desc{};
        BOOL bLocked = LockSurface(atlas.nSurface, &desc, nullptr);
        // Put back at once, whether or not the lock succeeded, so the block on reloading lasts
        // only for the lock itself.
        m_bFogReloadAllowed = bReloadAllowed;
        // A failed lock abandons the remaining atlas as well, but leaves through the loop's end so
        // that the cell's data is still released.
        if (!bLocked)
            break;
        SN_ASSERT(desc.lpSurface != NULL, nullptr);
        for (int i = 0; i < 4; ++i) {
            cell.FrameSet((SHORT)(atlas.nFirstFrame + i));
            cell.Render((BYTE*)desc.lpSurface, desc.lPitch, aQuarters[i].x, aQuarters[i].y, rAtlas, TRUE, 0,
                        POINT{0, 0});
        }
        UnlockSurface(atlas.nSurface, desc.lpSurface);
    }
    // Pairs with the Demand call near the top and is reached after a normal finish and after the
    // break alike.
    cell.m_cResCell.Release();
}
