// Presentation of an 800 x 600 back surface at 16, 24 and 32 bits: the page flip with its
// conversion to the display's 32-bit pixels and the texture upload, beside a plain copy of
// the same bytes (the floor any presentation pays). Runs on SDL's dummy driver by default.
#include <benchmark/benchmark.h>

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

HWND BenchWindow()
{
    static HWND s_hWnd = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = BenchWindowProc;
        wc.lpszClassName = "BenchDirectDraw";
        RegisterClassExA(&wc);
        return CreateWindowExA(0, "BenchDirectDraw", "bench", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                               nullptr);
    }();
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
