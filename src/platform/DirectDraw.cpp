// Display surfaces in memory, shown through SDL.
// One simulated display per process: its mode list, pixel format choice, video memory budget
// and the injected results are process-wide, under one lock; the surfaces themselves are
// used by one thread at a time and take no lock. Pixels move as whole 2-, 3- or 4-byte units;
// colour keys compare only the channel bits of the format, so an unused top byte at 32 bits
// never defeats a key.
#include "platform/DirectDraw.h"
#include "platform/DirectDrawTest.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/PlatformSdl.h"
#include "platform/System.h"

constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDDHResult(225);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDDHResult(564);

namespace {

// Rows are padded past their pixels, as display memory often is: code that steps rows by
// width instead of by pitch shows its fault at once.
constexpr LONG DD_ROW_PADDING = 8;
constexpr DWORD DD_MAX_SIDE = 16384;
constexpr BYTE DD_LOST_PATTERN = 0xCD;

struct CInjection {
    HRESULT hr = DD_OK;
    int nCount = 0;
    int nSkip = 0;
};

struct CDisplayState {
    std::mutex mutex;
    bool bModesSet = false;
    std::vector<DDDISPLAYMODE> aModes;
    bool b555 = false;
    int nVideoSurfaces = -1;
    CInjection aInjections[DDINJECT_COUNT];
    std::set<IDirectDrawSurface*> setLive;
    int nCreated = 0;
    std::vector<DWORD> aFront;
    int nFrontWidth = 0;
    int nFrontHeight = 0;
    DWORD nPresents = 0;
    bool bUploadHeadless = false;
};

CDisplayState& State()
{
    static CDisplayState s_state;
    return s_state;
}

bool Injected(DDINJECT nOperation, HRESULT* phr)
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    CInjection& injection = state.aInjections[nOperation];
    if (injection.nCount <= 0)
        return false;
    if (injection.nSkip > 0) {
        --injection.nSkip;
        return false;
    }
    --injection.nCount;
    *phr = injection.hr;
    return true;
}

DDPIXELFORMAT MakeFormat(DWORD nBits, bool b555)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(DDPIXELFORMAT);
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = nBits;
    if (nBits == 16) {
        format.dwRBitMask = b555 ? 0x7C00 : 0xF800;
        format.dwGBitMask = b555 ? 0x03E0 : 0x07E0;
        format.dwBBitMask = 0x001F;
    } else {
        format.dwRBitMask = 0xFF0000;
        format.dwGBitMask = 0x00FF00;
        format.dwBBitMask = 0x0000FF;
    }
    return format;
}

int BytesOf(const DDPIXELFORMAT& format)
{
    return (int)(format.dwRGBBitCount / 8);
}

bool SameFormat(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b)
{
    return a.dwRGBBitCount == b.dwRGBBitCount && a.dwRBitMask == b.dwRBitMask && a.dwGBitMask == b.dwGBitMask &&
           a.dwBBitMask == b.dwBBitMask;
}

inline DWORD ReadPixel(const BYTE* p, int nBytes)
{
    switch (nBytes) {
    case 2: {
        uint16_t v;
        memcpy(&v, p, 2);
        return v;
    }
    case 3:
        return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16);
    default: {
        uint32_t v;
        memcpy(&v, p, 4);
        return v;
    }
    }
}

inline void WritePixel(BYTE* p, int nBytes, DWORD v)
{
    switch (nBytes) {
    case 2: {
        uint16_t w = (uint16_t)v;
        memcpy(p, &w, 2);
        break;
    }
    case 3:
        p[0] = (BYTE)v;
        p[1] = (BYTE)(v >> 8);
        p[2] = (BYTE)(v >> 16);
        break;
    default:
        memcpy(p, &v, 4);
        break;
    }
}

bool IsRectInside(const RECT& r, DWORD dwWidth, DWORD dwHeight)
{
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= (LONG)dwWidth &&
           r.bottom <= (LONG)dwHeight;
}

int TrailingZeros(DWORD dwMask)
{
    int n = 0;
    while (n < 32 && !(dwMask & (1u << n)))
        ++n;
    return n;
}

int BitsOf(DWORD dwMask)
{
    int n = 0;
    for (; dwMask; dwMask &= dwMask - 1)
        ++n;
    return n;
}

} // namespace

struct CDDSurfaceData {
    IDirectDraw* pOwner = nullptr;
    ULONG nRefs = 1;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    DDPIXELFORMAT format{};
    LONG lPitch = 0;
    std::vector<BYTE> aMemory;
    DWORD dwCaps = 0;
    bool bVideoMemory = false;
    bool bHasKey = false;
    DDCOLORKEY key{};
    bool bLost = false;
    int nLocks = 0;
    IDirectDrawSurface* pBack = nullptr;    // a flipping chain's back buffer
    IDirectDrawSurface* pFrontOf = nullptr; // the primary that owns this back buffer
    IDirectDrawClipper* pClipper = nullptr;
};

struct CDDDeviceData {
    ULONG nRefs = 1;
    HWND hWnd = nullptr;
    bool bExclusive = false;
    bool bModeSet = false;
    DDDISPLAYMODE mode{};
    IDirectDrawSurface* pPrimary = nullptr;
    // Presentation: the renderer belongs to the window, which may go first; the id tells.
    Uint32 nWindowId = 0;
    SDL_Renderer* pRenderer = nullptr;
    SDL_Texture* pTexture = nullptr;
    int nTextureWidth = 0;
    int nTextureHeight = 0;

    DDDISPLAYMODE DisplayMode() const
    {
        if (bModeSet)
            return mode;
        int nBits = GetScreenBitsPerPixel();
        if (nBits != 16 && nBits != 24)
            nBits = 32;
        return DDDISPLAYMODE{(DWORD)GetSystemMetrics(SM_CXSCREEN), (DWORD)GetSystemMetrics(SM_CYSCREEN), (DWORD)nBits,
                             60};
    }
    void FreeRenderer()
    {
        SDL_Window* pWindow = nWindowId != 0 ? SDL_GetWindowFromID(nWindowId) : nullptr;
        if (pWindow != nullptr && pRenderer != nullptr && SDL_GetRenderer(pWindow) == pRenderer) {
            if (pTexture != nullptr)
                SDL_DestroyTexture(pTexture);
            SDL_DestroyRenderer(pRenderer);
        }
        pRenderer = nullptr;
        pTexture = nullptr;
        nWindowId = 0;
        nTextureWidth = nTextureHeight = 0;
    }
    void Upload(HWND hTarget, const DWORD* pPixels, int nWidth, int nHeight);
    void Present(IDirectDrawSurface* pSurface, const RECT& rRegion, HWND hTarget);
};

void CDDDeviceData::Upload(HWND hTarget, const DWORD* pPixels, int nWidth, int nHeight)
{
    SDL_Window* pWindow = PlatformGetSdlWindow(hTarget);
    if (pWindow == nullptr)
        return;
    if (SDL_GetWindowID(pWindow) != nWindowId) {
        FreeRenderer();
        pRenderer = SDL_GetRenderer(pWindow);
        if (pRenderer == nullptr)
            pRenderer = SDL_CreateRenderer(pWindow, -1, 0);
        if (pRenderer == nullptr)
            pRenderer = SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_SOFTWARE);
        if (pRenderer == nullptr)
            return;
        nWindowId = SDL_GetWindowID(pWindow);
    }
    if (pTexture == nullptr || nTextureWidth != nWidth || nTextureHeight != nHeight) {
        if (pTexture != nullptr)
            SDL_DestroyTexture(pTexture);
        pTexture = SDL_CreateTexture(pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, nWidth, nHeight);
        if (pTexture == nullptr)
            return;
        nTextureWidth = nWidth;
        nTextureHeight = nHeight;
    }
    SDL_UpdateTexture(pTexture, nullptr, pPixels, nWidth * 4);
    // Full screen keeps the desktop's own mode: the frame is scaled into it, aspect kept.
    int nLogicalWidth = 0, nLogicalHeight = 0;
    SDL_RenderGetLogicalSize(pRenderer, &nLogicalWidth, &nLogicalHeight);
    if (nLogicalWidth != (bModeSet ? nWidth : 0) || nLogicalHeight != (bModeSet ? nHeight : 0))
        SDL_RenderSetLogicalSize(pRenderer, bModeSet ? nWidth : 0, bModeSet ? nHeight : 0);
    SDL_RenderClear(pRenderer);
    SDL_RenderCopy(pRenderer, pTexture, nullptr, nullptr);
    SDL_RenderPresent(pRenderer);
}

void CDDDeviceData::Present(IDirectDrawSurface* pSurface, const RECT& rRegion, HWND hTarget)
{
    CDDSurfaceData& s = *pSurface->m_pData;
    int nWidth = rRegion.right - rRegion.left;
    int nHeight = rRegion.bottom - rRegion.top;
    if (nWidth <= 0 || nHeight <= 0)
        return;
    CDisplayState& state = State();
    bool bUpload;
    const DWORD* pPixels;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.aFront.resize((size_t)nWidth * nHeight);
        const BYTE* pSource = s.aMemory.data() + (size_t)rRegion.top * s.lPitch + (size_t)rRegion.left * BytesOf(s.format);
        DDConvertToRgb32(pSource, s.lPitch, nWidth, nHeight, s.format, state.aFront.data());
        state.nFrontWidth = nWidth;
        state.nFrontHeight = nHeight;
        ++state.nPresents;
        bUpload = state.bUploadHeadless || !IsHeadless();
        pPixels = state.aFront.data();
    }
    // Only the drawing thread presents, so the buffer stays as it is while it is uploaded.
    if (bUpload)
        Upload(hTarget, pPixels, nWidth, nHeight);
}

void DDConvertToRgb32(const BYTE* pSource, LONG lPitch, int nWidth, int nHeight, const DDPIXELFORMAT& format,
                      DWORD* pDest)
{
    int nBytes = BytesOf(format);
    if (nBytes == 2) {
        // Every 16-bit value has its own entry, built once per format and thread; the widths
        // decide how the top bits spread into the low ones (31 becomes 255).
        thread_local std::vector<DWORD> s_aTable;
        thread_local DWORD s_aTableMasks[3] = {0, 0, 0};
        if (s_aTable.empty() || s_aTableMasks[0] != format.dwRBitMask || s_aTableMasks[1] != format.dwGBitMask ||
            s_aTableMasks[2] != format.dwBBitMask) {
            int nRShift = TrailingZeros(format.dwRBitMask), nRBits = BitsOf(format.dwRBitMask);
            int nGShift = TrailingZeros(format.dwGBitMask), nGBits = BitsOf(format.dwGBitMask);
            int nBShift = TrailingZeros(format.dwBBitMask), nBBits = BitsOf(format.dwBBitMask);
            auto expand = [](DWORD v, int nBits) -> DWORD {
                if (nBits <= 0)
                    return 0;
                DWORD w = v << (8 - nBits);
                return nBits >= 8 ? v & 0xFF : (w | (w >> nBits)) & 0xFF;
            };
            s_aTable.resize(65536);
            for (DWORD px = 0; px < 65536; ++px) {
                DWORD r = expand((px & format.dwRBitMask) >> nRShift, nRBits);
                DWORD g = expand((px & format.dwGBitMask) >> nGShift, nGBits);
                DWORD b = expand((px & format.dwBBitMask) >> nBShift, nBBits);
                s_aTable[px] = (r << 16) | (g << 8) | b;
            }
            s_aTableMasks[0] = format.dwRBitMask;
            s_aTableMasks[1] = format.dwGBitMask;
            s_aTableMasks[2] = format.dwBBitMask;
        }
        const DWORD* pTable = s_aTable.data();
        for (int y = 0; y < nHeight; ++y) {
            const BYTE* pRow = pSource + (size_t)y * lPitch;
            DWORD* pOut = pDest + (size_t)y * nWidth;
            for (int x = 0; x < nWidth; ++x)
                pOut[x] = pTable[(DWORD)pRow[2 * x] | ((DWORD)pRow[2 * x + 1] << 8)];
        }
        return;
    }
    int nRShift = TrailingZeros(format.dwRBitMask);
    int nGShift = TrailingZeros(format.dwGBitMask);
    int nBShift = TrailingZeros(format.dwBBitMask);
    for (int y = 0; y < nHeight; ++y) {
        const BYTE* pRow = pSource + (size_t)y * lPitch;
        DWORD* pOut = pDest + (size_t)y * nWidth;
        if (nBytes == 4 && format.dwRBitMask == 0xFF0000 && format.dwGBitMask == 0xFF00 && format.dwBBitMask == 0xFF) {
            for (int x = 0; x < nWidth; ++x) {
                uint32_t px;
                memcpy(&px, pRow + 4 * x, 4);
                pOut[x] = px & 0xFFFFFF;
            }
            continue;
        }
        for (int x = 0; x < nWidth; ++x) {
            DWORD px = ReadPixel(pRow + (size_t)nBytes * x, nBytes);
            pOut[x] = (((px >> nRShift) & 0xFF) << 16) | (((px >> nGShift) & 0xFF) << 8) | ((px >> nBShift) & 0xFF);
        }
    }
}

// Clipper

ULONG IDirectDrawClipper::AddRef()
{
    return ++m_nRefs;
}

ULONG IDirectDrawClipper::Release()
{
    ULONG n = --m_nRefs;
    if (n == 0)
        delete this;
    return n;
}

HRESULT IDirectDrawClipper::SetHWnd(DWORD /*dwFlags*/, HWND hWnd)
{
    HRESULT hr;
    if (Injected(DDINJECT_CLIPPERSETHWND, &hr))
        return hr;
    m_hWnd = hWnd;
    return DD_OK;
}

HRESULT IDirectDrawClipper::GetHWnd(HWND* phWnd)
{
    if (phWnd == nullptr)
        return DDERR_INVALIDPARAMS;
    *phWnd = m_hWnd;
    return DD_OK;
}

// Surface

IDirectDrawSurface::~IDirectDrawSurface()
{
    delete m_pData;
}

ULONG IDirectDrawSurface::AddRef()
{
    return ++m_pData->nRefs;
}

ULONG IDirectDrawSurface::Release()
{
    CDDSurfaceData& s = *m_pData;
    // A back buffer goes with its primary.
    if (s.pFrontOf != nullptr)
        return s.nRefs;
    ULONG n = --s.nRefs;
    if (n != 0)
        return n;
    IDirectDraw* pOwner = s.pOwner;
    std::vector<IDirectDrawSurface*> aGone{this};
    if (s.pBack != nullptr)
        aGone.push_back(s.pBack);
    if (pOwner->m_pData->pPrimary == this)
        pOwner->m_pData->pPrimary = nullptr;
    if (s.pClipper != nullptr)
        s.pClipper->Release();
    {
        CDisplayState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        for (IDirectDrawSurface* p : aGone) {
            state.setLive.erase(p);
            if (p->m_pData->bVideoMemory && state.nVideoSurfaces >= 0)
                ++state.nVideoSurfaces;
        }
    }
    for (IDirectDrawSurface* p : aGone)
        delete p;
    pOwner->Release();
    return 0;
}

HRESULT IDirectDrawSurface::Lock(RECT* pRect, DDSURFACEDESC* pDesc, DWORD /*dwFlags*/, HANDLE /*hEvent*/)
{
    HRESULT hr;
    if (Injected(DDINJECT_LOCK, &hr))
        return hr;
    CDDSurfaceData& s = *m_pData;
    if (pDesc == nullptr || (pDesc->dwSize != DDSURFACEDESC_SIZE && pDesc->dwSize != sizeof(DDSURFACEDESC)))
        return DDERR_INVALIDPARAMS;
    if (s.bLost)
        return DDERR_SURFACELOST;
    RECT r = pRect != nullptr ? *pRect : RECT{0, 0, (LONG)s.dwWidth, (LONG)s.dwHeight};
    if (!IsRectInside(r, s.dwWidth, s.dwHeight))
        return DDERR_INVALIDRECT;
    DWORD dwSize = pDesc->dwSize;
    memset(pDesc, 0, sizeof(*pDesc));
    pDesc->dwSize = dwSize;
    pDesc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_LPSURFACE;
    pDesc->dwWidth = s.dwWidth;
    pDesc->dwHeight = s.dwHeight;
    pDesc->lPitch = s.lPitch;
    pDesc->ddpfPixelFormat = s.format;
    pDesc->ddsCaps.dwCaps = s.dwCaps;
    pDesc->lpSurface = s.aMemory.data() + (size_t)r.top * s.lPitch + (size_t)r.left * BytesOf(s.format);
    ++s.nLocks;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(void* /*pSurface*/)
{
    if (m_pData->nLocks <= 0)
        return DDERR_NOTLOCKED;
    --m_pData->nLocks;
    return DD_OK;
}

namespace {

// The copy shared by Blt and BltFast. rDest may be clipped inside rDestFull (the unclipped
// target); source positions follow from the full rectangles.
HRESULT CopyPixels(CDDSurfaceData& d, const RECT& rDestFull, const RECT& rDest, CDDSurfaceData& s, const RECT& rSrc,
                   bool bKey, DDCOLORKEY key, DWORD dwMirror, bool bSameSurface)
{
    int nBytes = BytesOf(d.format);
    int nDestWidth = rDestFull.right - rDestFull.left;
    int nDestHeight = rDestFull.bottom - rDestFull.top;
    int nSrcWidth = rSrc.right - rSrc.left;
    int nSrcHeight = rSrc.bottom - rSrc.top;
    // A copy within one surface reads from a snapshot, so overlapping rectangles are safe.
    std::vector<BYTE> aSnapshot;
    const BYTE* pSrcBase = s.aMemory.data();
    LONG lSrcPitch = s.lPitch;
    if (bSameSurface) {
        aSnapshot = s.aMemory;
        pSrcBase = aSnapshot.data();
    }
    DWORD dwChannels = d.format.dwRBitMask | d.format.dwGBitMask | d.format.dwBBitMask;
    DWORD dwKeyLow = key.dwColorSpaceLowValue & dwChannels;
    DWORD dwKeyHigh = std::max(key.dwColorSpaceHighValue & dwChannels, dwKeyLow);
    bool bPlain = !bKey && dwMirror == 0 && nDestWidth == nSrcWidth && nDestHeight == nSrcHeight;
    for (LONG y = rDest.top; y < rDest.bottom; ++y) {
        LONG sy = rSrc.top + (LONG)(((int64_t)(y - rDestFull.top) * nSrcHeight) / nDestHeight);
        if (dwMirror & DDBLTFX_MIRRORUPDOWN)
            sy = rSrc.bottom - 1 - (sy - rSrc.top);
        BYTE* pOut = d.aMemory.data() + (size_t)y * d.lPitch;
        const BYTE* pIn = pSrcBase + (size_t)sy * lSrcPitch;
        if (bPlain) {
            LONG sx = rSrc.left + (rDest.left - rDestFull.left);
            memmove(pOut + (size_t)rDest.left * nBytes, pIn + (size_t)sx * nBytes,
                    (size_t)(rDest.right - rDest.left) * nBytes);
            continue;
        }
        for (LONG x = rDest.left; x < rDest.right; ++x) {
            LONG sx = rSrc.left + (LONG)(((int64_t)(x - rDestFull.left) * nSrcWidth) / nDestWidth);
            if (dwMirror & DDBLTFX_MIRRORLEFTRIGHT)
                sx = rSrc.right - 1 - (sx - rSrc.left);
            DWORD px = ReadPixel(pIn + (size_t)sx * nBytes, nBytes);
            if (bKey) {
                DWORD c = px & dwChannels;
                if (c >= dwKeyLow && c <= dwKeyHigh)
                    continue;
            }
            WritePixel(pOut + (size_t)x * nBytes, nBytes, px);
        }
    }
    return DD_OK;
}

void FillPixels(CDDSurfaceData& d, const RECT& r, DWORD dwColor)
{
    int nBytes = BytesOf(d.format);
    for (LONG y = r.top; y < r.bottom; ++y) {
        BYTE* pOut = d.aMemory.data() + (size_t)y * d.lPitch + (size_t)r.left * nBytes;
        for (LONG x = r.left; x < r.right; ++x, pOut += nBytes)
            WritePixel(pOut, nBytes, dwColor);
    }
}

} // namespace

HRESULT IDirectDrawSurface::Blt(RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect, DWORD dwFlags,
                                DDBLTFX* pFx)
{
    HRESULT hr;
    if (Injected(DDINJECT_BLT, &hr))
        return hr;
    CDDSurfaceData& d = *m_pData;
    if (d.bLost || (pSrc != nullptr && pSrc->m_pData->bLost))
        return DDERR_SURFACELOST;
    if (d.nLocks > 0 || (pSrc != nullptr && pSrc->m_pData->nLocks > 0))
        return DDERR_SURFACEBUSY;
    RECT rFull = pDestRect != nullptr ? *pDestRect : RECT{0, 0, (LONG)d.dwWidth, (LONG)d.dwHeight};
    if (rFull.left >= rFull.right || rFull.top >= rFull.bottom)
        return DDERR_INVALIDRECT;
    RECT rDest = rFull;
    if (d.pClipper != nullptr) {
        rDest.left = std::max<LONG>(rDest.left, 0);
        rDest.top = std::max<LONG>(rDest.top, 0);
        rDest.right = std::min<LONG>(rDest.right, (LONG)d.dwWidth);
        rDest.bottom = std::min<LONG>(rDest.bottom, (LONG)d.dwHeight);
        if (rDest.left >= rDest.right || rDest.top >= rDest.bottom)
            return DD_OK;
    } else if (!IsRectInside(rDest, d.dwWidth, d.dwHeight)) {
        return DDERR_INVALIDRECT;
    }
    if (dwFlags & DDBLT_COLORFILL) {
        if (pFx == nullptr)
            return DDERR_INVALIDPARAMS;
        FillPixels(d, rDest, pFx->dwFillColor);
    } else {
        if (pSrc == nullptr)
            return DDERR_INVALIDPARAMS;
        CDDSurfaceData& s = *pSrc->m_pData;
        RECT rSrc = pSrcRect != nullptr ? *pSrcRect : RECT{0, 0, (LONG)s.dwWidth, (LONG)s.dwHeight};
        if (!IsRectInside(rSrc, s.dwWidth, s.dwHeight))
            return DDERR_INVALIDRECT;
        if (!SameFormat(d.format, s.format))
            return DDERR_INVALIDPIXELFORMAT;
        bool bKey = false;
        DDCOLORKEY key{};
        if ((dwFlags & DDBLT_KEYSRCOVERRIDE) && pFx != nullptr) {
            bKey = true;
            key = pFx->ddckSrcColorkey;
        } else if ((dwFlags & DDBLT_KEYSRC) && s.bHasKey) {
            bKey = true;
            key = s.key;
        }
        DWORD dwMirror = ((dwFlags & DDBLT_DDFX) && pFx != nullptr) ? pFx->dwDDFX : 0;
        CopyPixels(d, rFull, rDest, s, rSrc, bKey, key, dwMirror, pSrc == this);
    }
    // A window's primary shows what reaches it at once.
    if ((d.dwCaps & DDSCAPS_PRIMARYSURFACE) && d.pBack == nullptr) {
        CDDDeviceData& device = *d.pOwner->m_pData;
        HWND hTarget = device.hWnd;
        if (d.pClipper != nullptr && d.pClipper->m_hWnd != nullptr)
            hTarget = d.pClipper->m_hWnd;
        device.Present(this, rDest, hTarget);
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* pSrc, RECT* pSrcRect, DWORD dwTrans)
{
    HRESULT hr;
    if (Injected(DDINJECT_BLTFAST, &hr))
        return hr;
    if (pSrc == nullptr)
        return DDERR_INVALIDPARAMS;
    CDDSurfaceData& d = *m_pData;
    CDDSurfaceData& s = *pSrc->m_pData;
    if (d.bLost || s.bLost)
        return DDERR_SURFACELOST;
    if (d.nLocks > 0 || s.nLocks > 0)
        return DDERR_SURFACEBUSY;
    RECT rSrc = pSrcRect != nullptr ? *pSrcRect : RECT{0, 0, (LONG)s.dwWidth, (LONG)s.dwHeight};
    if (!IsRectInside(rSrc, s.dwWidth, s.dwHeight) || x > DD_MAX_SIDE || y > DD_MAX_SIDE)
        return DDERR_INVALIDRECT;
    RECT rDest{(LONG)x, (LONG)y, (LONG)x + (rSrc.right - rSrc.left), (LONG)y + (rSrc.bottom - rSrc.top)};
    if (!IsRectInside(rDest, d.dwWidth, d.dwHeight))
        return DDERR_INVALIDRECT;
    if (!SameFormat(d.format, s.format))
        return DDERR_INVALIDPIXELFORMAT;
    bool bKey = (dwTrans & DDBLTFAST_SRCCOLORKEY) && s.bHasKey;
    return CopyPixels(d, rDest, rDest, s, rSrc, bKey, s.key, 0, pSrc == this);
}

HRESULT IDirectDrawSurface::Flip(IDirectDrawSurface* /*pOverride*/, DWORD /*dwFlags*/)
{
    HRESULT hr;
    if (Injected(DDINJECT_FLIP, &hr))
        return hr;
    CDDSurfaceData& s = *m_pData;
    if (s.pBack == nullptr)
        return DDERR_NOTFLIPPABLE;
    CDDSurfaceData& back = *s.pBack->m_pData;
    if (s.bLost || back.bLost)
        return DDERR_SURFACELOST;
    if (s.nLocks > 0 || back.nLocks > 0)
        return DDERR_SURFACEBUSY;
    s.aMemory.swap(back.aMemory);
    CDDDeviceData& device = *s.pOwner->m_pData;
    device.Present(this, RECT{0, 0, (LONG)s.dwWidth, (LONG)s.dwHeight}, device.hWnd);
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetAttachedSurface(DDSCAPS* pCaps, IDirectDrawSurface** ppSurface)
{
    if (pCaps == nullptr || ppSurface == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppSurface = nullptr;
    if (!(pCaps->dwCaps & DDSCAPS_BACKBUFFER) || m_pData->pBack == nullptr)
        return DDERR_NOTFOUND;
    *ppSurface = m_pData->pBack;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Restore()
{
    HRESULT hr;
    if (Injected(DDINJECT_RESTORE, &hr))
        return hr;
    for (IDirectDrawSurface* p : {this, m_pData->pBack}) {
        if (p == nullptr || !p->m_pData->bLost)
            continue;
        p->m_pData->bLost = false;
        std::fill(p->m_pData->aMemory.begin(), p->m_pData->aMemory.end(), DD_LOST_PATTERN);
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface::IsLost()
{
    return m_pData->bLost ? DDERR_SURFACELOST : DD_OK;
}

HRESULT IDirectDrawSurface::SetColorKey(DWORD dwFlags, DDCOLORKEY* pKey)
{
    if (!(dwFlags & DDCKEY_SRCBLT))
        return DDERR_UNSUPPORTED;
    m_pData->bHasKey = pKey != nullptr;
    if (pKey != nullptr)
        m_pData->key = *pKey;
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetColorKey(DWORD dwFlags, DDCOLORKEY* pKey)
{
    if (pKey == nullptr || !(dwFlags & DDCKEY_SRCBLT))
        return DDERR_INVALIDPARAMS;
    if (!m_pData->bHasKey)
        return DDERR_NOCOLORKEY;
    *pKey = m_pData->key;
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC* pDesc)
{
    if (pDesc == nullptr)
        return DDERR_INVALIDPARAMS;
    CDDSurfaceData& s = *m_pData;
    DWORD dwSize = pDesc->dwSize;
    memset(pDesc, 0, sizeof(*pDesc));
    pDesc->dwSize = dwSize;
    pDesc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    pDesc->dwWidth = s.dwWidth;
    pDesc->dwHeight = s.dwHeight;
    pDesc->lPitch = s.lPitch;
    pDesc->ddpfPixelFormat = s.format;
    pDesc->ddsCaps.dwCaps = s.dwCaps;
    if (s.bHasKey) {
        pDesc->dwFlags |= DDSD_CKSRCBLT;
        pDesc->ddckCKSrcBlt = s.key;
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetPixelFormat(DDPIXELFORMAT* pFormat)
{
    if (pFormat == nullptr)
        return DDERR_INVALIDPARAMS;
    *pFormat = m_pData->format;
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetCaps(DDSCAPS* pCaps)
{
    if (pCaps == nullptr)
        return DDERR_INVALIDPARAMS;
    pCaps->dwCaps = m_pData->dwCaps;
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetClipper(IDirectDrawClipper* pClipper)
{
    HRESULT hr;
    if (Injected(DDINJECT_SETCLIPPER, &hr))
        return hr;
    CDDSurfaceData& s = *m_pData;
    if (pClipper != nullptr && !(s.dwCaps & DDSCAPS_PRIMARYSURFACE))
        return DDERR_INVALIDPARAMS;
    if (s.pClipper == nullptr && pClipper == nullptr)
        return DDERR_NOCLIPPERATTACHED;
    if (pClipper != nullptr)
        pClipper->AddRef();
    if (s.pClipper != nullptr)
        s.pClipper->Release();
    s.pClipper = pClipper;
    return DD_OK;
}

BYTE* DDGetMemoryForTest(IDirectDrawSurface* pSurface)
{
    return pSurface->m_pData->aMemory.data();
}

LONG DDGetPitchForTest(const IDirectDrawSurface* pSurface)
{
    return pSurface->m_pData->lPitch;
}

// DirectDraw object

IDirectDraw::IDirectDraw() : m_pData(new CDDDeviceData)
{
}

IDirectDraw::~IDirectDraw()
{
    delete m_pData;
}

ULONG IDirectDraw::AddRef()
{
    return ++m_pData->nRefs;
}

ULONG IDirectDraw::Release()
{
    ULONG n = --m_pData->nRefs;
    if (n == 0) {
        m_pData->FreeRenderer();
        if (m_pData->bExclusive)
            if (SDL_Window* pWindow = PlatformGetSdlWindow(m_pData->hWnd))
                SDL_SetWindowFullscreen(pWindow, 0);
        delete static_cast<IDirectDraw2*>(this);
    }
    return n;
}

HRESULT IDirectDraw::QueryInterface(DWORD nInterface, void** ppObject)
{
    if (ppObject == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppObject = nullptr;
    if (nInterface != IID_IDirectDraw2)
        return DDERR_UNSUPPORTED;
    AddRef();
    *ppObject = static_cast<IDirectDraw2*>(this);
    return DD_OK;
}

HRESULT IDirectDraw::SetCooperativeLevel(HWND hWnd, DWORD dwFlags)
{
    HRESULT hr;
    if (Injected(DDINJECT_COOPERATIVELEVEL, &hr))
        return hr;
    CDDDeviceData& device = *m_pData;
    if (dwFlags & DDSCL_NORMAL) {
        if (dwFlags & (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN))
            return DDERR_INVALIDPARAMS;
        if (device.bExclusive)
            if (SDL_Window* pWindow = PlatformGetSdlWindow(device.hWnd))
                SDL_SetWindowFullscreen(pWindow, 0);
        device.bExclusive = false;
        device.bModeSet = false;
        if (hWnd != nullptr)
            device.hWnd = hWnd;
        return DD_OK;
    }
    if ((dwFlags & (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) != (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) || hWnd == nullptr)
        return DDERR_INVALIDPARAMS;
    device.hWnd = hWnd;
    device.bExclusive = true;
    return DD_OK;
}

namespace {

std::vector<DDDISPLAYMODE> CurrentModes()
{
    CDisplayState& state = State();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.bModesSet)
            return state.aModes;
    }
    std::vector<DDDISPLAYMODE> aModes;
    const DWORD aDepths[] = {16, 24, 32};
    if (!IsHeadless() && PlatformInitVideo()) {
        int nModes = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < nModes; ++i) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(0, i, &mode) != 0)
                continue;
            for (DWORD nBits : aDepths) {
                DDDISPLAYMODE m{(DWORD)mode.w, (DWORD)mode.h, nBits, (DWORD)mode.refresh_rate};
                bool bKnown = std::any_of(aModes.begin(), aModes.end(), [&](const DDDISPLAYMODE& o) {
                    return o.dwWidth == m.dwWidth && o.dwHeight == m.dwHeight && o.dwBitCount == m.dwBitCount &&
                           o.dwRefreshRate == m.dwRefreshRate;
                });
                if (!bKnown)
                    aModes.push_back(m);
            }
        }
    }
    // Every display offers the game's sizes: they are shown scaled on the desktop's own mode.
    DWORD nRate = 60;
    SDL_DisplayMode desktop;
    if (!IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &desktop) == 0 &&
        desktop.refresh_rate > 0)
        nRate = (DWORD)desktop.refresh_rate;
    const DWORD aSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}, {2048, 1536}};
    for (const auto& size : aSizes) {
        for (DWORD nBits : aDepths) {
            bool bKnown = std::any_of(aModes.begin(), aModes.end(), [&](const DDDISPLAYMODE& o) {
                return o.dwWidth == size[0] && o.dwHeight == size[1] && o.dwBitCount == nBits;
            });
            if (!bKnown)
                aModes.push_back(DDDISPLAYMODE{size[0], size[1], nBits, nRate});
        }
    }
    return aModes;
}

} // namespace

HRESULT IDirectDraw::EnumDisplayModes(DWORD dwFlags, DDSURFACEDESC* pFilter, void* pContext,
                                      LPDDENUMMODESCALLBACK pfnCallback)
{
    if (pfnCallback == nullptr)
        return DDERR_INVALIDPARAMS;
    bool bRates = (dwFlags & DDEDM_REFRESHRATES) != 0;
    std::vector<DDDISPLAYMODE> aModes = CurrentModes();
    std::vector<DDDISPLAYMODE> aReported;
    State().mutex.lock();
    bool b555 = State().b555;
    State().mutex.unlock();
    for (const DDDISPLAYMODE& mode : aModes) {
        if (pFilter != nullptr && (pFilter->dwFlags & DDSD_WIDTH) && pFilter->dwWidth != mode.dwWidth)
            continue;
        if (pFilter != nullptr && (pFilter->dwFlags & DDSD_HEIGHT) && pFilter->dwHeight != mode.dwHeight)
            continue;
        DDDISPLAYMODE m = mode;
        if (!bRates)
            m.dwRefreshRate = 0;
        bool bSeen = std::any_of(aReported.begin(), aReported.end(), [&](const DDDISPLAYMODE& o) {
            return o.dwWidth == m.dwWidth && o.dwHeight == m.dwHeight && o.dwBitCount == m.dwBitCount &&
                   o.dwRefreshRate == m.dwRefreshRate;
        });
        if (bSeen)
            continue;
        aReported.push_back(m);
        DDSURFACEDESC desc{};
        desc.dwSize = DDSURFACEDESC_SIZE;
        desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH | (bRates ? DDSD_REFRESHRATE : 0);
        desc.dwWidth = m.dwWidth;
        desc.dwHeight = m.dwHeight;
        desc.ddpfPixelFormat = MakeFormat(m.dwBitCount, b555);
        desc.lPitch = (LONG)(m.dwWidth * (m.dwBitCount / 8));
        desc.dwRefreshRate = m.dwRefreshRate;
        if (pfnCallback(&desc, pContext) == DDENUMRET_CANCEL)
            break;
    }
    return DD_OK;
}

HRESULT IDirectDraw::SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBpp, DWORD dwRefreshRate, DWORD /*dwFlags*/)
{
    HRESULT hr;
    if (Injected(DDINJECT_SETDISPLAYMODE, &hr))
        return hr;
    CDDDeviceData& device = *m_pData;
    if (!device.bExclusive)
        return DDERR_NOEXCLUSIVEMODE;
    std::vector<DDDISPLAYMODE> aModes = CurrentModes();
    auto it = std::find_if(aModes.begin(), aModes.end(), [&](const DDDISPLAYMODE& m) {
        return m.dwWidth == dwWidth && m.dwHeight == dwHeight && m.dwBitCount == dwBpp &&
               (dwRefreshRate == 0 || m.dwRefreshRate == dwRefreshRate);
    });
    if (it == aModes.end())
        return DDERR_INVALIDMODE;
    device.mode = *it;
    device.bModeSet = true;
    // The desktop keeps its mode (a mode change can leave a desktop behind at the wrong size
    // when the game dies); the frames are scaled to it when they are shown.
    // Without a window manager nobody else makes the window cover the display.
    if (SDL_Window* pWindow = PlatformGetSdlWindow(device.hWnd)) {
        SDL_Rect rDisplay;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(pWindow), &rDisplay) == 0) {
            SDL_SetWindowPosition(pWindow, rDisplay.x, rDisplay.y);
            SDL_SetWindowSize(pWindow, rDisplay.w, rDisplay.h);
        }
        SDL_SetWindowFullscreen(pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    return DD_OK;
}

HRESULT IDirectDraw::RestoreDisplayMode()
{
    CDDDeviceData& device = *m_pData;
    if (device.bModeSet)
        if (SDL_Window* pWindow = PlatformGetSdlWindow(device.hWnd))
            SDL_SetWindowFullscreen(pWindow, 0);
    device.bModeSet = false;
    return DD_OK;
}

HRESULT IDirectDraw::GetDisplayMode(DDSURFACEDESC* pDesc)
{
    if (pDesc == nullptr)
        return DDERR_INVALIDPARAMS;
    DDDISPLAYMODE mode = m_pData->DisplayMode();
    State().mutex.lock();
    bool b555 = State().b555;
    State().mutex.unlock();
    DWORD dwSize = pDesc->dwSize;
    memset(pDesc, 0, sizeof(*pDesc));
    pDesc->dwSize = dwSize;
    pDesc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH | DDSD_REFRESHRATE;
    pDesc->dwWidth = mode.dwWidth;
    pDesc->dwHeight = mode.dwHeight;
    pDesc->ddpfPixelFormat = MakeFormat(mode.dwBitCount, b555);
    pDesc->lPitch = (LONG)(mode.dwWidth * (mode.dwBitCount / 8));
    pDesc->dwRefreshRate = mode.dwRefreshRate;
    return DD_OK;
}

HRESULT IDirectDraw::CreateClipper(DWORD /*dwFlags*/, IDirectDrawClipper** ppClipper, void* /*pOuter*/)
{
    if (ppClipper == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppClipper = nullptr;
    HRESULT hr;
    if (Injected(DDINJECT_CREATECLIPPER, &hr))
        return hr;
    *ppClipper = new IDirectDrawClipper;
    return DD_OK;
}

HRESULT IDirectDraw::CreateSurface(DDSURFACEDESC* pDesc, IDirectDrawSurface** ppSurface, void* /*pOuter*/)
{
    if (pDesc == nullptr || ppSurface == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppSurface = nullptr;
    HRESULT hr;
    if (Injected(DDINJECT_CREATESURFACE, &hr))
        return hr;
    CDDDeviceData& device = *m_pData;
    DWORD dwCaps = (pDesc->dwFlags & DDSD_CAPS) ? pDesc->ddsCaps.dwCaps : DDSCAPS_OFFSCREENPLAIN;
    bool bPrimary = (dwCaps & DDSCAPS_PRIMARYSURFACE) != 0;
    bool bChain = bPrimary && (dwCaps & DDSCAPS_FLIP) && (pDesc->dwFlags & DDSD_BACKBUFFERCOUNT) &&
                  pDesc->dwBackBufferCount > 0;
    if ((dwCaps & DDSCAPS_VIDEOMEMORY) && (dwCaps & DDSCAPS_SYSTEMMEMORY))
        return DDERR_INVALIDPARAMS;
    if (bChain && (pDesc->dwBackBufferCount != 1 || !device.bExclusive))
        return bChain && !device.bExclusive ? DDERR_NOEXCLUSIVEMODE : DDERR_INVALIDPARAMS;
    if (bPrimary && device.pPrimary != nullptr)
        return DDERR_PRIMARYSURFACEALREADYEXISTS;

    CDisplayState& state = State();
    state.mutex.lock();
    bool b555 = state.b555;
    state.mutex.unlock();
    DDDISPLAYMODE mode = device.DisplayMode();
    DWORD dwWidth, dwHeight;
    DDPIXELFORMAT format = MakeFormat(mode.dwBitCount, b555);
    if (bPrimary) {
        dwWidth = mode.dwWidth;
        dwHeight = mode.dwHeight;
    } else {
        if ((pDesc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT))
            return DDERR_INVALIDPARAMS;
        dwWidth = pDesc->dwWidth;
        dwHeight = pDesc->dwHeight;
        if (pDesc->dwFlags & DDSD_PIXELFORMAT) {
            DWORD nBits = pDesc->ddpfPixelFormat.dwRGBBitCount;
            if (nBits != 16 && nBits != 24 && nBits != 32)
                return DDERR_INVALIDPIXELFORMAT;
            format = MakeFormat(nBits, false);
            format.dwRBitMask = pDesc->ddpfPixelFormat.dwRBitMask;
            format.dwGBitMask = pDesc->ddpfPixelFormat.dwGBitMask;
            format.dwBBitMask = pDesc->ddpfPixelFormat.dwBBitMask;
        }
    }
    if (dwWidth == 0 || dwHeight == 0 || dwWidth > DD_MAX_SIDE || dwHeight > DD_MAX_SIDE)
        return DDERR_INVALIDPARAMS;
    int nPages = bChain ? 2 : 1;

    // Placement: video memory while the budget lasts, unless system memory is asked for.
    bool bVideo;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        bool bRoom = state.nVideoSurfaces < 0 || state.nVideoSurfaces >= nPages;
        if (dwCaps & DDSCAPS_VIDEOMEMORY) {
            if (!bRoom)
                return DDERR_OUTOFVIDEOMEMORY;
            bVideo = true;
        } else {
            bVideo = !(dwCaps & DDSCAPS_SYSTEMMEMORY) && bRoom;
        }
        if (bVideo && state.nVideoSurfaces >= 0)
            state.nVideoSurfaces -= nPages;
    }
    DWORD dwPlaced = (dwCaps & ~(DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY)) |
                     (bVideo ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
    LONG lPitch = (LONG)(((dwWidth * (DWORD)BytesOf(format) + 7) & ~7u) + DD_ROW_PADDING);

    IDirectDrawSurface* aPages[2] = {nullptr, nullptr};
    for (int i = 0; i < nPages; ++i) {
        IDirectDrawSurface* p = new IDirectDrawSurface;
        p->m_pData = new CDDSurfaceData;
        CDDSurfaceData& s = *p->m_pData;
        s.pOwner = this;
        s.dwWidth = dwWidth;
        s.dwHeight = dwHeight;
        s.format = format;
        s.lPitch = lPitch;
        s.aMemory.assign((size_t)lPitch * dwHeight, 0);
        s.bVideoMemory = bVideo;
        s.dwCaps = i == 0 ? (bChain ? dwPlaced | DDSCAPS_FRONTBUFFER : dwPlaced)
                          : ((dwPlaced & ~(DDSCAPS_PRIMARYSURFACE)) | DDSCAPS_BACKBUFFER);
        if (i == 0 && (pDesc->dwFlags & DDSD_CKSRCBLT)) {
            s.bHasKey = true;
            s.key = pDesc->ddckCKSrcBlt;
        }
        aPages[i] = p;
    }
    if (bChain) {
        aPages[0]->m_pData->pBack = aPages[1];
        aPages[1]->m_pData->pFrontOf = aPages[0];
    }
    if (bPrimary)
        device.pPrimary = aPages[0];
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        for (int i = 0; i < nPages; ++i)
            state.setLive.insert(aPages[i]);
        state.nCreated += nPages;
    }
    AddRef();
    *ppSurface = aPages[0];
    return DD_OK;
}

HRESULT DirectDrawCreate(void* /*pGuid*/, IDirectDraw** ppDD, void* /*pOuter*/)
{
    if (ppDD == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppDD = nullptr;
    HRESULT hr;
    if (Injected(DDINJECT_CREATE, &hr))
        return hr;
    *ppDD = new IDirectDraw2;
    return DD_OK;
}

// Test hooks

void DDSetDisplayModes(const DDDISPLAYMODE* pModes, int nModes)
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.bModesSet = true;
    state.aModes.assign(pModes, pModes + (pModes != nullptr && nModes > 0 ? nModes : 0));
}

void DDResetDisplayModes()
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.bModesSet = false;
    state.aModes.clear();
}

void DDSetPixelFormat555(BOOL b555)
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.b555 = b555 != FALSE;
}

void DDSetVideoMemorySurfaces(int nSurfaces)
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.nVideoSurfaces = nSurfaces < 0 ? -1 : nSurfaces;
}

void DDInjectResult(DDINJECT nOperation, HRESULT hr, int nCount, int nSkip)
{
    if (nOperation < 0 || nOperation >= DDINJECT_COUNT)
        return;
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.aInjections[nOperation] = CInjection{hr, nCount, nSkip};
}

void DDResetInjections()
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (CInjection& injection : state.aInjections)
        injection = CInjection{};
    state.nVideoSurfaces = -1;
    state.b555 = false;
    state.bModesSet = false;
    state.aModes.clear();
}

void DDLoseAllSurfaces()
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (IDirectDrawSurface* p : state.setLive)
        p->m_pData->bLost = true;
}

int DDGetLiveSurfaceCount()
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return (int)state.setLive.size();
}

int DDGetCreatedSurfaceCount()
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.nCreated;
}

BOOL DDReadFrontBuffer(DDFRONTBUFFER* pFront)
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (pFront == nullptr || state.nPresents == 0)
        return FALSE;
    pFront->nWidth = state.nFrontWidth;
    pFront->nHeight = state.nFrontHeight;
    pFront->pPixels = state.aFront.data();
    pFront->nPresents = state.nPresents;
    return TRUE;
}

void DDSetUploadWhenHeadless(BOOL bUpload)
{
    CDisplayState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.bUploadHeadless = bUpload != FALSE;
}
