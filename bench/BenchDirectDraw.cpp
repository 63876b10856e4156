// Presentation of an 800 x 600 back surface at 16, 24 and 32 bits: the page flip with its
// upload, beside SDL showing the same frame from plain memory through its own renderer (a
// streaming texture in the frame's format, updated, copied and presented; scaled into the
// desktop as full screen is) and a plain copy of the same bytes; and a window's present, of a
// frame whose every row changed and of an idle frame redrawn with barely a change. Then the
// whole-frame colour fill beside memset and memcpy of the frame,
// and a keyed 64 x 96 sprite (as is and mirrored) blitted 10,000 times over the frame,
// beside SDL's colour-key blit of the same surfaces. Runs on SDL's dummy driver by default.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/DirectDrawTest.h"
#include "platform/Window.h"

namespace {

LRESULT BenchWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND MakeBenchWindow()
{
    static const bool s_bRegistered = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = BenchWindowProc;
        wc.lpszClassName = "BenchDirectDraw";
        return RegisterClassExA(&wc) != 0;
    }();
    (void)s_bRegistered;
    return CreateWindowExA(0, "BenchDirectDraw", "bench", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                           nullptr);
}

// The full-screen chains' window, which takes the desktop's size.
HWND BenchWindow()
{
    static HWND s_hWnd = MakeBenchWindow();
    return s_hWnd;
}

// A full-screen flipping chain at the depth; null objects when the display cannot open.
struct CChain {
    IDirectDraw* pDD = nullptr;
    IDirectDrawSurface* pFront = nullptr;
    IDirectDrawSurface* pBack = nullptr;

    explicit CChain(DWORD nBits)
    {
        HWND hWnd = BenchWindow();
        if (hWnd == nullptr || DirectDrawCreate(nullptr, &pDD, nullptr) != DD_OK)
            return;
        pDD->SetCooperativeLevel(hWnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        pDD->SetDisplayMode(800, 600, nBits, 0, 0);
        DDSURFACEDESC desc{};
        desc.dwSize = DDSURFACEDESC_SIZE;
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        if (pDD->CreateSurface(&desc, &pFront, nullptr) != DD_OK)
            return;
        DDSCAPS caps{DDSCAPS_BACKBUFFER};
        pFront->GetAttachedSurface(&caps, &pBack);
        // Something other than zeros, so that the conversion does real work.
        BYTE* p = DDGetMemoryForTest(pBack);
        for (LONG i = 0; i < DDGetPitchForTest(pBack) * 600; ++i)
            p[i] = (BYTE)(i * 37);
    }
    ~CChain()
    {
        if (pFront != nullptr)
            pFront->Release();
        if (pDD != nullptr)
            pDD->Release();
    }
};

void BM_Present(benchmark::State& state)
{
    DDSetUploadWhenHeadless(TRUE);
    CChain chain((DWORD)state.range(0));
    if (chain.pBack == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(chain.pFront->Flip(nullptr, DDFLIP_WAIT));
    state.SetBytesProcessed((int64_t)state.iterations() * 800 * 600 * (state.range(0) / 8));
    DDSetUploadWhenHeadless(FALSE);
}
BENCHMARK(BM_Present)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

// The window's primary (null when there is none), and in desc a plain system-memory surface of
// the primary's format, 800 x 600, for the caller to make.
IDirectDrawSurface* MakeWindowPrimary(IDirectDraw* pDD, HWND hWnd, DDSURFACEDESC& desc)
{
    pDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL);
    desc = DDSURFACEDESC{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* pPrimary = nullptr;
    if (pDD->CreateSurface(&desc, &pPrimary, nullptr) != DD_OK)
        return nullptr;
    DDSURFACEDESC primary{};
    primary.dwSize = DDSURFACEDESC_SIZE;
    pPrimary->GetSurfaceDesc(&primary);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = 800;
    desc.dwHeight = 600;
    desc.ddpfPixelFormat = primary.ddpfPixelFormat;
    return pPrimary;
}

// A window's frame: the 800 x 600 back surface blitted onto the primary of a window of that
// size, which shows it at once (the windowed game's present, at the desktop's depth). Two
// backs take turns, so every row of every frame differs from the frame before and is shown.
void BM_PresentWindowed(benchmark::State& state)
{
    DDSetUploadWhenHeadless(TRUE);
    // A window of its own: the full-screen runs leave theirs at the desktop's size.
    static HWND s_hWnd = MakeBenchWindow();
    HWND hWnd = s_hWnd;
    IDirectDraw* pDD = nullptr;
    if (hWnd == nullptr || DirectDrawCreate(nullptr, &pDD, nullptr) != DD_OK) {
        state.SkipWithError("no display");
        return;
    }
    DDSURFACEDESC desc{};
    IDirectDrawSurface* pPrimary = MakeWindowPrimary(pDD, hWnd, desc);
    IDirectDrawSurface* apBack[2] = {nullptr, nullptr};
    if (pPrimary != nullptr) {
        for (IDirectDrawSurface*& pBack : apBack)
            pDD->CreateSurface(&desc, &pBack, nullptr);
    }
    if (apBack[0] == nullptr || apBack[1] == nullptr) {
        state.SkipWithError("no surfaces");
    } else {
        for (int n = 0; n < 2; ++n) {
            BYTE* p = DDGetMemoryForTest(apBack[n]);
            for (LONG i = 0; i < DDGetPitchForTest(apBack[n]) * 600; ++i)
                p[i] = (BYTE)(i * 37 + n);
        }
        RECT rDest{0, 0, 800, 600};
        int nFrame = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(pPrimary->Blt(&rDest, apBack[++nFrame & 1], nullptr, DDBLT_WAIT, nullptr));
        state.SetBytesProcessed((int64_t)state.iterations() * DDGetPitchForTest(apBack[0]) * 600);
    }
    for (IDirectDrawSurface* pBack : apBack)
        if (pBack != nullptr)
            pBack->Release();
    if (pPrimary != nullptr)
        pPrimary->Release();
    pDD->Release();
    DDSetUploadWhenHeadless(FALSE);
}
BENCHMARK(BM_PresentWindowed)->Unit(benchmark::kMillisecond);

// An idle screen's frame in a window: the back redrawn whole with the same 64 x 64 tiles, but
// one whose place moves each frame, then blitted onto the window's primary, which shows it.
// Beside BM_PresentWindowed (a frame whose every row changed, without drawing): the frame
// that is drawn but barely changes should cost less than the present alone.
void BM_PresentWindowedIdle(benchmark::State& state)
{
    DDSetUploadWhenHeadless(TRUE);
    static HWND s_hWnd = MakeBenchWindow();
    IDirectDraw* pDD = nullptr;
    if (s_hWnd == nullptr || DirectDrawCreate(nullptr, &pDD, nullptr) != DD_OK) {
        state.SkipWithError("no display");
        return;
    }
    DDSURFACEDESC desc{};
    IDirectDrawSurface* pPrimary = MakeWindowPrimary(pDD, s_hWnd, desc);
    IDirectDrawSurface* pBack = nullptr;
    IDirectDrawSurface* apTiles[2] = {nullptr, nullptr};
    if (pPrimary != nullptr) {
        pDD->CreateSurface(&desc, &pBack, nullptr);
        desc.dwWidth = 64;
        desc.dwHeight = 64;
        for (IDirectDrawSurface*& pTile : apTiles)
            pDD->CreateSurface(&desc, &pTile, nullptr);
    }
    if (pBack == nullptr || apTiles[0] == nullptr || apTiles[1] == nullptr) {
        state.SkipWithError("no surfaces");
    } else {
        for (int n = 0; n < 2; ++n) {
            BYTE* p = DDGetMemoryForTest(apTiles[n]);
            for (LONG i = 0; i < DDGetPitchForTest(apTiles[n]) * 64; ++i)
                p[i] = (BYTE)(i * 37 + n * 101);
        }
        RECT rDest{0, 0, 800, 600};
        int nFrame = 0;
        for (auto _ : state) {
            const int nMoved = ++nFrame % 100;
            for (int nTile = 0; nTile < 13 * 10; ++nTile) {
                const DWORD x = (DWORD)(nTile % 13) * 64, y = (DWORD)(nTile / 13) * 64;
                RECT rTile{0, 0, (LONG)std::min<DWORD>(64, 800 - x), (LONG)std::min<DWORD>(64, 600 - y)};
                pBack->BltFast(x, y, apTiles[nTile == nMoved ? 1 : 0], &rTile, DDBLTFAST_WAIT);
            }
            benchmark::DoNotOptimize(pPrimary->Blt(&rDest, pBack, nullptr, DDBLT_WAIT, nullptr));
        }
        state.SetBytesProcessed((int64_t)state.iterations() * DDGetPitchForTest(pBack) * 600);
    }
    for (IDirectDrawSurface* p : {apTiles[0], apTiles[1], pBack})
        if (p != nullptr)
            p->Release();
    if (pPrimary != nullptr)
        pPrimary->Release();
    pDD->Release();
    DDSetUploadWhenHeadless(FALSE);
}
BENCHMARK(BM_PresentWindowedIdle)->Unit(benchmark::kMillisecond);

// The anchor: SDL alone, on a window and renderer of its own. Full screen keeps the
// desktop's mode and scales the frame into it, so the full-screen anchor does as well: a
// desktop-sized window with the frame as its logical size, cleared for the bars.
void SdlPresent(benchmark::State& state, bool bScaled)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    int nBits = (int)state.range(0);
    Uint32 nFormat = nBits == 16   ? SDL_PIXELFORMAT_RGB565
                     : nBits == 24 ? SDL_PIXELFORMAT_BGR24
                                   : SDL_PIXELFORMAT_RGB888;
    SDL_DisplayMode desktop{};
    if (!bScaled || SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        desktop.w = 800, desktop.h = 600;
    SDL_Window* pWindow = SDL_CreateWindow("anchor", 0, 0, desktop.w, desktop.h, SDL_WINDOW_HIDDEN);
    SDL_Renderer* pRenderer = pWindow != nullptr ? SDL_CreateRenderer(pWindow, -1, 0) : nullptr;
    SDL_Texture* pTexture =
        pRenderer != nullptr ? SDL_CreateTexture(pRenderer, nFormat, SDL_TEXTUREACCESS_STREAMING, 800, 600) : nullptr;
    if (pTexture == nullptr) {
        state.SkipWithError("no renderer");
    } else {
        if (bScaled)
            SDL_RenderSetLogicalSize(pRenderer, 800, 600);
        int nPitch = 800 * nBits / 8;
        std::vector<BYTE> aFrame((size_t)nPitch * 600);
        for (size_t i = 0; i < aFrame.size(); ++i)
            aFrame[i] = (BYTE)(i * 37);
        for (auto _ : state) {
            SDL_UpdateTexture(pTexture, nullptr, aFrame.data(), nPitch);
            if (bScaled)
                SDL_RenderClear(pRenderer);
            SDL_RenderCopy(pRenderer, pTexture, nullptr, nullptr);
            SDL_RenderPresent(pRenderer);
        }
        state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aFrame.size());
    }
    if (pTexture != nullptr)
        SDL_DestroyTexture(pTexture);
    if (pRenderer != nullptr)
        SDL_DestroyRenderer(pRenderer);
    if (pWindow != nullptr)
        SDL_DestroyWindow(pWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
void BM_SdlPresent(benchmark::State& state) { SdlPresent(state, false); }
void BM_SdlPresentScaled(benchmark::State& state) { SdlPresent(state, true); }
BENCHMARK(BM_SdlPresentScaled)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlPresent)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

// A whole-frame clear in a colour whose bytes differ (the colour fill of FillSurface).
void BM_Fill(benchmark::State& state)
{
    IDirectDraw* pDD = nullptr;
    if (DirectDrawCreate(nullptr, &pDD, nullptr) != DD_OK) {
        state.SkipWithError("no DirectDraw");
        return;
    }
    pDD->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    DWORD nBits = (DWORD)state.range(0);
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = 800;
    desc.dwHeight = 600;
    desc.ddpfPixelFormat.dwRGBBitCount = nBits;
    desc.ddpfPixelFormat.dwRBitMask = nBits == 16 ? 0xF800 : 0xFF0000;
    desc.ddpfPixelFormat.dwGBitMask = nBits == 16 ? 0x07E0 : 0xFF00;
    desc.ddpfPixelFormat.dwBBitMask = nBits == 16 ? 0x001F : 0xFF;
    IDirectDrawSurface* pSurface = nullptr;
    pDD->CreateSurface(&desc, &pSurface, nullptr);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = nBits == 16 ? 0x1234 : 0x123456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * 800 * 600 * (state.range(0) / 8));
    pSurface->Release();
    pDD->Release();
}
BENCHMARK(BM_Fill)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

constexpr int BENCH_SPRITE_WIDTH = 64;
constexpr int BENCH_SPRITE_HEIGHT = 96;
constexpr int BENCH_SPRITE_DRAWS = 10000;

// An ellipse of varied colours on the key colour, in the surface's layout (pitch included).
void DrawSprite(BYTE* pBits, LONG lPitch, int nBytes, DWORD dwKey)
{
    for (int y = 0; y < BENCH_SPRITE_HEIGHT; ++y)
        for (int x = 0; x < BENCH_SPRITE_WIDTH; ++x) {
            int dx = x - BENCH_SPRITE_WIDTH / 2, dy = (y - BENCH_SPRITE_HEIGHT / 2) * 2 / 3;
            DWORD v = dx * dx + dy * dy < 26 * 26 ? (DWORD)(x * 2654435761u + y * 40503u) % 0xFFFF + 1 : dwKey;
            std::memcpy(pBits + (size_t)y * lPitch + (size_t)x * nBytes, &v, (size_t)nBytes);
        }
}

IDirectDrawSurface* MakeSurface(IDirectDraw* pDD, DWORD nBits, DWORD dwWidth, DWORD dwHeight)
{
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = dwWidth;
    desc.dwHeight = dwHeight;
    desc.ddpfPixelFormat.dwRGBBitCount = nBits;
    desc.ddpfPixelFormat.dwRBitMask = nBits == 16 ? 0xF800 : 0xFF0000;
    desc.ddpfPixelFormat.dwGBitMask = nBits == 16 ? 0x07E0 : 0xFF00;
    desc.ddpfPixelFormat.dwBBitMask = nBits == 16 ? 0x001F : 0xFF;
    IDirectDrawSurface* p = nullptr;
    pDD->CreateSurface(&desc, &p, nullptr);
    return p;
}

// The keyed sprite, mirrored left to right with bMirror, drawn over an 800 x 600 surface.
void BltSprite(benchmark::State& state, bool bMirror)
{
    IDirectDraw* pDD = nullptr;
    if (DirectDrawCreate(nullptr, &pDD, nullptr) != DD_OK) {
        state.SkipWithError("no DirectDraw");
        return;
    }
    pDD->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    DWORD nBits = (DWORD)state.range(0);
    IDirectDrawSurface* pDest = MakeSurface(pDD, nBits, 800, 600);
    IDirectDrawSurface* pSprite = MakeSurface(pDD, nBits, BENCH_SPRITE_WIDTH, BENCH_SPRITE_HEIGHT);
    const DWORD dwKey = 0x07E0;
    DrawSprite(DDGetMemoryForTest(pSprite), DDGetPitchForTest(pSprite), (int)nBits / 8, dwKey);
    DDCOLORKEY key{dwKey, dwKey};
    pSprite->SetColorKey(DDCKEY_SRCBLT, &key);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwDDFX = DDBLTFX_MIRRORLEFTRIGHT;
    int i = 0;
    for (auto _ : state) {
        LONG x = (i * 37) % (800 - BENCH_SPRITE_WIDTH);
        LONG y = (i * 53) % (600 - BENCH_SPRITE_HEIGHT);
        if (bMirror) {
            RECT rDest{x, y, x + BENCH_SPRITE_WIDTH, y + BENCH_SPRITE_HEIGHT};
            benchmark::DoNotOptimize(pDest->Blt(&rDest, pSprite, nullptr, DDBLT_KEYSRC | DDBLT_DDFX, &fx));
        } else {
            benchmark::DoNotOptimize(pDest->BltFast((DWORD)x, (DWORD)y, pSprite, nullptr, DDBLTFAST_SRCCOLORKEY));
        }
        benchmark::ClobberMemory();
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * BENCH_SPRITE_WIDTH * BENCH_SPRITE_HEIGHT);
    pSprite->Release();
    pDest->Release();
    pDD->Release();
}

void BM_BltKeyed(benchmark::State& state)
{
    BltSprite(state, false);
}
BENCHMARK(BM_BltKeyed)->Arg(16)->Arg(32)->Iterations(BENCH_SPRITE_DRAWS);

void BM_BltMirroredKeyed(benchmark::State& state)
{
    BltSprite(state, true);
}
BENCHMARK(BM_BltMirroredKeyed)->Arg(16)->Arg(32)->Iterations(BENCH_SPRITE_DRAWS);

// The anchor: SDL's colour-key blit between surfaces of the same format.
void BM_SdlBlitKeyed(benchmark::State& state)
{
    int nBits = (int)state.range(0);
    Uint32 nFormat = nBits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* pDest = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, nBits, nFormat);
    SDL_Surface* pSprite =
        SDL_CreateRGBSurfaceWithFormat(0, BENCH_SPRITE_WIDTH, BENCH_SPRITE_HEIGHT, nBits, nFormat);
    if (pDest == nullptr || pSprite == nullptr) {
        state.SkipWithError("no surfaces");
        return;
    }
    const DWORD dwKey = 0x07E0;
    DrawSprite((BYTE*)pSprite->pixels, pSprite->pitch, nBits / 8, dwKey);
    SDL_SetColorKey(pSprite, SDL_TRUE, dwKey);
    int i = 0;
    for (auto _ : state) {
        SDL_Rect rDest{(i * 37) % (800 - BENCH_SPRITE_WIDTH), (i * 53) % (600 - BENCH_SPRITE_HEIGHT),
                       BENCH_SPRITE_WIDTH, BENCH_SPRITE_HEIGHT};
        SDL_BlitSurface(pSprite, nullptr, pDest, &rDest);
        benchmark::ClobberMemory();
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * BENCH_SPRITE_WIDTH * BENCH_SPRITE_HEIGHT);
    SDL_FreeSurface(pSprite);
    SDL_FreeSurface(pDest);
}
BENCHMARK(BM_SdlBlitKeyed)->Arg(16)->Arg(32)->Iterations(BENCH_SPRITE_DRAWS);

void BM_PlainSet(benchmark::State& state)
{
    size_t nBytes = (size_t)800 * 600 * (state.range(0) / 8);
    std::vector<BYTE> aDest(nBytes);
    for (auto _ : state) {
        memset(aDest.data(), 0x5A, nBytes);
        benchmark::DoNotOptimize(aDest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)nBytes);
}
BENCHMARK(BM_PlainSet)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state)
{
    size_t nBytes = (size_t)800 * 600 * (state.range(0) / 8);
    std::vector<BYTE> aSource(nBytes, 0x5A), aDest(nBytes);
    for (auto _ : state) {
        memcpy(aDest.data(), aSource.data(), nBytes);
        benchmark::DoNotOptimize(aDest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)nBytes);
}
BENCHMARK(BM_PlainCopy)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace
