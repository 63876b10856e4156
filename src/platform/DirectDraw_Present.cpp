// Presentation: a frame goes to the window in one pass. At 24 and 32 bits the texture takes
// the surface's own format where the renderer draws it (BGR24, XRGB8888), so the upload is
// a copy of the rows; 16-bit frames (whose widening to eight bits per channel would
// otherwise be the renderer's, a shade off ours) and formats the renderer lacks are
// converted straight into the locked texture. The copy onto the window covers all of it,
// so nothing is cleared first; a frame of the window's own size and format is put into the
// window's surface, and only its rows that differ from what the window shows go to the
// display. Without a display the
// frame stays in the surface that presented it: what is drawn over it there afterwards is
// kept first, and the frame is put together and converted only when a test reads it.
// The renderer is the window's, and SDL lets only the window's thread use it: a frame flipped
// on another thread (the movie player draws on the update thread) is copied and handed to
// the window thread, which shows the latest one when it next takes its messages.
#include <SDL.h>

#include "platform/DirectDraw_Local.h"
#include "platform/MessageBox.h"
#include "platform/PlatformSdl.h"
#include "platform/Rect.h"
#include "platform/System.h"

DDDISPLAYMODE CDDDeviceData::DisplayMode() const
{
    if (bModeSet)
        return mode;
    int nBits = GetScreenBitsPerPixel();
    if (nBits != 16 && nBits != 24)
        nBits = 32;
    return DDDISPLAYMODE{(DWORD)GetSystemMetrics(SM_CXSCREEN), (DWORD)GetSystemMetrics(SM_CYSCREEN), (DWORD)nBits, 60};
}

void CDDDeviceData::FreeRenderer()
{
    SDL_Window* pWindow = nWindowId != 0 ? SDL_GetWindowFromID(nWindowId) : nullptr;
    if (pWindow != nullptr && pRenderer != nullptr && SDL_GetRenderer(pWindow) == pRenderer) {
        if (pTexture != nullptr)
            SDL_DestroyTexture(pTexture);
        SDL_DestroyRenderer(pRenderer);
    }
    pRenderer = nullptr;
    pTexture = nullptr;
    nTextureFormat = SDL_PIXELFORMAT_UNKNOWN;
    nWindowId = 0;
    nTextureWidth = nTextureHeight = 0;
}

namespace {

// The one frame waiting for the window thread; a newer frame replaces it.
struct CDDHandedFrame {
    std::mutex mutex;
    CDDDeviceData* pDevice = nullptr; // null: none waits
    HWND hTarget = nullptr;
    std::vector<BYTE> aPixels;
    LONG lPitch = 0;
    DDPIXELFORMAT format{};
    int nWidth = 0;
    int nHeight = 0;
    bool bHanded = false; // the window thread has been asked to show it
};

// The window surface that a frame was put into last, whole or in part, and the window
// repaint count then (PlatformWindowRepaints); null when what the window shows may differ
// from what its surface holds. Window thread only.
const SDL_Surface* s_pPutSurface = nullptr;
unsigned s_nPutRepaints = 0;
CDDFrameOf s_put; // that frame

CDDHandedFrame& HandedFrame()
{
    static CDDHandedFrame s_frame;
    return s_frame;
}

// The SDL format of a surface's pixels, or SDL_PIXELFORMAT_UNKNOWN when the renderer cannot
// take them as they are.
Uint32 NativeFormat(SDL_Renderer* pRenderer, const DDPIXELFORMAT& format)
{
    if (format.dwRGBBitCount < 24)
        return SDL_PIXELFORMAT_UNKNOWN;
    Uint32 nFormat = SDL_MasksToPixelFormatEnum((int)format.dwRGBBitCount, format.dwRBitMask, format.dwGBitMask,
                                                format.dwBBitMask, 0);
    SDL_RendererInfo info;
    if (nFormat == SDL_PIXELFORMAT_UNKNOWN || SDL_GetRendererInfo(pRenderer, &info) != 0)
        return SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == nFormat)
            return nFormat;
    // The software renderer lists few formats but draws every packed one.
    if (info.flags & SDL_RENDERER_SOFTWARE)
        return nFormat;
    return SDL_PIXELFORMAT_UNKNOWN;
}

} // namespace

bool CDDDeviceData::PrepareRenderer(SDL_Window* pWindow)
{
    if (SDL_GetWindowID(pWindow) == nWindowId && pRenderer != nullptr)
        return true;
    FreeRenderer();
    pRenderer = PlatformGetWindowRenderer(pWindow);
    if (pRenderer == nullptr)
        return false;
    nWindowId = SDL_GetWindowID(pWindow);
    return true;
}

bool CDDDeviceData::PrepareTexture(uint32_t nFormat, int nWidth, int nHeight)
{
    if (pTexture != nullptr && nTextureWidth == nWidth && nTextureHeight == nHeight && nTextureFormat == nFormat)
        return true;
    if (pTexture != nullptr)
        SDL_DestroyTexture(pTexture);
    pTexture = SDL_CreateTexture(pRenderer, nFormat, SDL_TEXTUREACCESS_STREAMING, nWidth, nHeight);
    if (pTexture == nullptr) {
        nTextureFormat = SDL_PIXELFORMAT_UNKNOWN;
        return false;
    }
    nTextureFormat = nFormat;
    nTextureWidth = nWidth;
    nTextureHeight = nHeight;
    return true;
}

void CDDDeviceData::Upload(HWND hTarget, const BYTE* pSource, LONG lPitch, const DDPIXELFORMAT& format, int nWidth,
                           int nHeight, const CDDFrameOf& from)
{
    // Whatever this shows, the window surface may no longer hold the last frame put there.
    const CDDFrameOf put = s_put;
    s_put = CDDFrameOf{};
    SDL_Window* pWindow = PlatformGetSdlWindow(hTarget);
    if (pWindow == nullptr)
        return;
    if (!PrepareRenderer(pWindow))
        return;
    if (!bModeSet && CopyToWindowSurface(pWindow, pSource, lPitch, format, nWidth, nHeight, from, put)) {
        CDDDisplayState& state = DDState();
        std::lock_guard<std::mutex> lock(state.mutex);
        ++state.nUploads;
        return;
    }
    Uint32 nNative = NativeFormat(pRenderer, format);
    Uint32 nFormat = nNative != SDL_PIXELFORMAT_UNKNOWN ? nNative : (Uint32)SDL_PIXELFORMAT_RGB888;
    if (!PrepareTexture(nFormat, nWidth, nHeight))
        return;
    if (nNative != SDL_PIXELFORMAT_UNKNOWN) {
        SDL_UpdateTexture(pTexture, nullptr, pSource, (int)lPitch);
    } else {
        void* pPixels = nullptr;
        int nTexturePitch = 0;
        if (SDL_LockTexture(pTexture, nullptr, &pPixels, &nTexturePitch) != 0)
            return;
        DDConvertRows(pSource, lPitch, nWidth, nHeight, format, (BYTE*)pPixels, nTexturePitch);
        SDL_UnlockTexture(pTexture);
    }
    // Full screen keeps the desktop's own mode: the frame is scaled into it, aspect kept.
    int nLogicalWidth = 0, nLogicalHeight = 0;
    SDL_RenderGetLogicalSize(pRenderer, &nLogicalWidth, &nLogicalHeight);
    if (nLogicalWidth != (bModeSet ? nWidth : 0) || nLogicalHeight != (bModeSet ? nHeight : 0))
        SDL_RenderSetLogicalSize(pRenderer, bModeSet ? nWidth : 0, bModeSet ? nHeight : 0);
    // Only a scaled frame leaves bars beside it to clear; a window's frame covers it whole.
    if (bModeSet)
        SDL_RenderClear(pRenderer);
    SDL_RenderCopy(pRenderer, pTexture, nullptr, nullptr);
    SDL_RenderPresent(pRenderer);
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    ++state.nUploads;
}

bool CDDDeviceData::CopyToWindowSurface(SDL_Window* pWindow, const BYTE* pSource, LONG lPitch,
                                        const DDPIXELFORMAT& format, int nWidth, int nHeight, const CDDFrameOf& from,
                                        const CDDFrameOf& put)
{
    // The software renderer draws into the window's own surface and shows it: a frame of the
    // window's size and format goes there in one copy instead of through a texture.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(pRenderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return false;
    SDL_Surface* pSurface = SDL_GetWindowSurface(pWindow);
    if (pSurface == nullptr || pSurface->w != nWidth || pSurface->h != nHeight ||
        pSurface->format->BitsPerPixel != format.dwRGBBitCount || pSurface->format->Rmask != format.dwRBitMask ||
        pSurface->format->Gmask != format.dwGBitMask || pSurface->format->Bmask != format.dwBBitMask)
        return false;
    if (SDL_MUSTLOCK(pSurface) && SDL_LockSurface(pSurface) != 0)
        return false;
    // The window surface holds the frame put last, unless the surface is new or the window
    // lost what it showed: then every row goes. Otherwise only the rows that differ (an idle
    // screen changes few) go: when this is the next frame of the same surface and region,
    // those its blit found; else those that differ from the window surface.
    const bool bWhole = pSurface != s_pPutSurface || PlatformWindowRepaints() != s_nPutRepaints;
    const bool bKnown = !bWhole && from.pChanged != nullptr && put.pSurface == from.pSurface &&
                        put.nFrame + 1 == from.nFrame && EqualRect(&put.rRegion, &from.rRegion);
    CDDChangedRows changed;
    const size_t nRowBytes = (size_t)nWidth * DDBytesOf(format);
    BYTE* pTarget = (BYTE*)pSurface->pixels;
    auto putRow = [&](int y) {
        memcpy(pTarget + (size_t)y * pSurface->pitch, pSource + (size_t)y * lPitch, nRowBytes);
    };
    int nRowsPut = 0;
    if (bKnown) {
        changed = *from.pChanged;
        for (int i = 0; i < changed.nBands; ++i)
            for (int y = changed.aBands[i].nTop; y < changed.aBands[i].nBottom; ++y, ++nRowsPut)
                putRow(y);
    } else {
        for (int y = 0; y < nHeight; ++y) {
            if (!bWhole && memcmp(pTarget + (size_t)y * pSurface->pitch, pSource + (size_t)y * lPitch, nRowBytes) == 0)
                continue;
            putRow(y);
            changed.Add(y);
            ++nRowsPut;
        }
    }
    if (SDL_MUSTLOCK(pSurface))
        SDL_UnlockSurface(pSurface);
    {
        CDDDisplayState& state = DDState();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.nRowsPut += (DWORD)nRowsPut;
    }
    SDL_Rect aRects[CDDChangedRows::MAX_BANDS];
    for (int i = 0; i < changed.nBands; ++i)
        aRects[i] = SDL_Rect{0, changed.aBands[i].nTop, nWidth, changed.aBands[i].nBottom - changed.aBands[i].nTop};
    if (changed.nBands > 0 && SDL_UpdateWindowSurfaceRects(pWindow, aRects, changed.nBands) != 0) {
        s_pPutSurface = nullptr;
        return false;
    }
    s_pPutSurface = pSurface;
    s_nPutRepaints = PlatformWindowRepaints();
    s_put = from;
    s_put.pChanged = nullptr;
    return true;
}

void CDDDeviceData::HandFrame(HWND hTarget, const BYTE* pSource, LONG lPitch, const DDPIXELFORMAT& format, int nWidth,
                              int nHeight)
{
    CDDHandedFrame& frame = HandedFrame();
    const size_t nRowBytes = (size_t)nWidth * DDBytesOf(format);
    std::lock_guard<std::mutex> lock(frame.mutex);
    frame.aPixels.resize(nRowBytes * nHeight);
    for (int y = 0; y < nHeight; ++y)
        memcpy(frame.aPixels.data() + nRowBytes * y, pSource + (size_t)y * lPitch, nRowBytes);
    frame.pDevice = this;
    frame.hTarget = hTarget;
    frame.lPitch = (LONG)nRowBytes;
    frame.format = format;
    frame.nWidth = nWidth;
    frame.nHeight = nHeight;
    if (!frame.bHanded) {
        frame.bHanded = true;
        PlatformHandToWindowThread(&CDDDeviceData::ShowHandedFrame);
    }
}

void CDDDeviceData::ShowHandedFrame()
{
    CDDHandedFrame& frame = HandedFrame();
    std::vector<BYTE> aPixels;
    CDDDeviceData* pDevice;
    HWND hTarget;
    LONG lPitch;
    DDPIXELFORMAT format;
    int nWidth, nHeight;
    {
        std::lock_guard<std::mutex> lock(frame.mutex);
        frame.bHanded = false;
        pDevice = frame.pDevice;
        if (pDevice == nullptr)
            return;
        frame.pDevice = nullptr;
        aPixels.swap(frame.aPixels);
        hTarget = frame.hTarget;
        lPitch = frame.lPitch;
        format = frame.format;
        nWidth = frame.nWidth;
        nHeight = frame.nHeight;
    }
    // The device is released on this thread only, so it is still there.
    pDevice->Upload(hTarget, aPixels.data(), lPitch, format, nWidth, nHeight);
}

void CDDDeviceData::DropHandedFrame()
{
    CDDHandedFrame& frame = HandedFrame();
    std::lock_guard<std::mutex> lock(frame.mutex);
    if (frame.pDevice == this)
        frame.pDevice = nullptr;
}

void CDDDeviceData::DropHandedFrames()
{
    CDDHandedFrame& frame = HandedFrame();
    std::lock_guard<std::mutex> lock(frame.mutex);
    frame.pDevice = nullptr;
}

void CDDDeviceData::Present(IDirectDrawSurface* pSurface, const RECT& rRegion, HWND hTarget,
                            const CDDChangedRows* pChanged)
{
    CDDSurfaceData& s = *pSurface->m_pData;
    int nWidth = rRegion.right - rRegion.left;
    int nHeight = rRegion.bottom - rRegion.top;
    if (nWidth <= 0 || nHeight <= 0)
        return;
    ++s.nFramesPresented;
    static std::atomic<uint64_t> s_nPresents{0};
    s.nPresentSerial = ++s_nPresents;
    s.rPresented = rRegion;
    s.nDrawnTop = s.nDrawnBottom = 0;
    const BYTE* pSource = s.aMemory.data() + (size_t)rRegion.top * s.lPitch + (size_t)rRegion.left * DDBytesOf(s.format);
    CDDDisplayState& state = DDState();
    bool bUpload;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.nFrontWidth = nWidth;
        state.nFrontHeight = nHeight;
        ++state.nPresents;
        bUpload = state.bUploadHeadless || !IsHeadless();
        if (!bUpload) {
            // The surface keeps the frame until it changes; a frame that is never read and
            // is replaced by the next one is never copied.
            state.pShown.store(pSurface);
            state.pShownData = &s;
            state.rShown = rRegion;
            state.aShownPatches.clear();
            state.nShownPatchBytes = 0;
            state.frontFormat = s.format;
            state.bFrontConverted = false;
        } else {
            // What the display shows is not read back.
            state.pShown.store(nullptr);
            state.aShownPatches.clear();
            state.nShownPatchBytes = 0;
            state.aFrontRaw.clear();
            state.aFront.clear();
            state.bFrontConverted = true;
        }
    }
    // The presenting thread owns the surface, so it stays as it is while it is copied.
    if (!bUpload)
        return;
    if (PlatformOnWindowThread()) {
        // A frame handed over earlier is older than this one: it must not follow it.
        DropHandedFrames();
        Upload(hTarget, pSource, s.lPitch, s.format, nWidth, nHeight,
               CDDFrameOf{&s, s.nFramesPresented, rRegion, pChanged});
    } else {
        HandFrame(hTarget, pSource, s.lPitch, s.format, nWidth, nHeight);
    }
}

namespace {

// Small changes to the surface that shows the last frame (the pointer drawn on it between
// frames) keep only the pixels they cover; more than this keeps the whole frame.
constexpr size_t DD_SHOWN_PATCHES_MAX = 32;
constexpr size_t DD_SHOWN_PATCH_SHARE = 8; // at most an eighth of the frame's bytes

// The last presented frame, copied out of its surface into aFrontRaw with the pixels that
// changed since put back, newest change first; state.mutex held.
void KeepWholeShownFrame(CDDDisplayState& state)
{
    const CDDSurfaceData& s = *state.pShownData;
    const int nBytes = DDBytesOf(s.format);
    const size_t nRowBytes = (size_t)state.nFrontWidth * nBytes;
    const BYTE* pSource = s.aMemory.data() + (size_t)state.rShown.top * s.lPitch + (size_t)state.rShown.left * nBytes;
    state.aFrontRaw.resize(nRowBytes * state.nFrontHeight);
    for (int y = 0; y < state.nFrontHeight; ++y)
        memcpy(state.aFrontRaw.data() + nRowBytes * y, pSource + (size_t)y * s.lPitch, nRowBytes);
    for (auto it = state.aShownPatches.rbegin(); it != state.aShownPatches.rend(); ++it) {
        const size_t nPatchRow = (size_t)(it->r.right - it->r.left) * nBytes;
        for (LONG y = it->r.top; y < it->r.bottom; ++y)
            memcpy(state.aFrontRaw.data() + (size_t)(y - state.rShown.top) * nRowBytes +
                       (size_t)(it->r.left - state.rShown.left) * nBytes,
                   it->aPixels.data() + (size_t)(y - it->r.top) * nPatchRow, nPatchRow);
    }
    state.lFrontPitch = (LONG)nRowBytes;
    state.aShownPatches.clear();
    state.nShownPatchBytes = 0;
    state.pShown.store(nullptr);
}

} // namespace

void DDKeepShownFrame(IDirectDrawSurface* pSurface, const RECT* pRect)
{
    if (pSurface == nullptr)
        return;
    pSurface->m_pData->Drawn(pRect != nullptr ? pRect->top : 0, pRect != nullptr ? pRect->bottom : DD_MAX_SIDE);
    CDDDisplayState& state = DDState();
    if (state.pShown.load() != pSurface)
        return;
    std::lock_guard<std::mutex> lock(state.mutex);
    RECT r;
    if (pRect != nullptr && !IntersectRect(&r, pRect, &state.rShown))
        return;
    const CDDSurfaceData& s = *state.pShownData;
    const int nBytes = DDBytesOf(s.format);
    const size_t nPatchRow = pRect != nullptr ? (size_t)(r.right - r.left) * nBytes : 0;
    const size_t nFrameBytes = (size_t)state.nFrontWidth * state.nFrontHeight * nBytes;
    if (pRect == nullptr || state.aShownPatches.size() >= DD_SHOWN_PATCHES_MAX ||
        (state.nShownPatchBytes + nPatchRow * (r.bottom - r.top)) * DD_SHOWN_PATCH_SHARE > nFrameBytes) {
        KeepWholeShownFrame(state);
        return;
    }
    CDDShownPatch patch;
    patch.r = r;
    patch.aPixels.resize(nPatchRow * (r.bottom - r.top));
    for (LONG y = r.top; y < r.bottom; ++y)
        memcpy(patch.aPixels.data() + (size_t)(y - r.top) * nPatchRow,
               s.aMemory.data() + (size_t)y * s.lPitch + (size_t)r.left * nBytes, nPatchRow);
    state.nShownPatchBytes += patch.aPixels.size();
    state.aShownPatches.push_back(std::move(patch));
}

BOOL DDReadFrontBuffer(DDFRONTBUFFER* pFront)
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (pFront == nullptr || state.nPresents == 0)
        return FALSE;
    if (!state.bFrontConverted) {
        if (state.pShown.load() != nullptr)
            KeepWholeShownFrame(state);
        state.aFront.resize((size_t)state.nFrontWidth * state.nFrontHeight);
        DDConvertToRgb32(state.aFrontRaw.data(), state.lFrontPitch, state.nFrontWidth, state.nFrontHeight,
                         state.frontFormat, state.aFront.data());
        state.bFrontConverted = true;
    }
    pFront->nWidth = state.nFrontWidth;
    pFront->nHeight = state.nFrontHeight;
    pFront->pPixels = state.aFront.empty() ? nullptr : state.aFront.data();
    pFront->nPresents = state.nPresents;
    return TRUE;
}

DWORD DDGetUploadsForTest()
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.nUploads;
}

BOOL DDReadWindowForTest(HWND hWnd, std::vector<DWORD>& aPixels, int& nWidth, int& nHeight)
{
    SDL_Window* pWindow = PlatformGetSdlWindow(hWnd);
    SDL_Surface* pSurface = pWindow != nullptr ? SDL_GetWindowSurface(pWindow) : nullptr;
    if (pSurface == nullptr || pSurface->format->BytesPerPixel < 2)
        return FALSE;
    DDPIXELFORMAT format{};
    format.dwRGBBitCount = pSurface->format->BitsPerPixel;
    format.dwRBitMask = pSurface->format->Rmask;
    format.dwGBitMask = pSurface->format->Gmask;
    format.dwBBitMask = pSurface->format->Bmask;
    nWidth = pSurface->w;
    nHeight = pSurface->h;
    aPixels.resize((size_t)nWidth * nHeight);
    DDConvertToRgb32((const BYTE*)pSurface->pixels, pSurface->pitch, nWidth, nHeight, format, aPixels.data());
    return TRUE;
}

DWORD DDGetRowsPutForTest()
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.nRowsPut;
}

void DDSetUploadWhenHeadless(BOOL bUpload)
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.bUploadHeadless = bUpload != FALSE;
}
