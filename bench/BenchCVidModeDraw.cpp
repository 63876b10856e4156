// 10,000 lines of 100 pixels at 16, 24 and 32 bits, in every direction, drawn by the depth's
// line member into plain memory: the run-length slices against the straight cases; beside
// SDL2's software renderer drawing the same lines into a surface of 16 and 32 bits. Items
// are lines.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "sarnic/video/CVidMode.h"

namespace {

// Times 10,000 lines per pass at three pixel depths, with SDL2 as the yardstick at two of them.
// Lines() builds one fixed set of end points before the clock starts, and both drawing helpers
// walk through it in the same order. DrawLines picks the line member by depth and writes into a
// plain buffer, while DrawSdlLines goes through a software renderer on an SDL surface. The small
// BM_ functions only choose the depth or the pixel format.
constexpr int BENCH_SIZE = 256;
constexpr int BENCH_LINES = 10000;

struct CBenchLine {
    int x1, y1, x2, y2;
};

// Lines of length 100 (the longer axis spans 99 pixels) from the centre's neighbourhood,
// turning through every slope.
std::vector<CBenchLine> Lines()
{
    std::vector<CBenchLine> aLines;
    for (int i = 0; i < BENCH_LINES; i++) {
        // A full turn takes 997 lines, so the set goes round about ten times.
        double a = 2 * M_PI * i / 997;
        double dx = std::cos(a), dy = std::sin(a);
        // Scales the direction until its longer axis is 99. At 45 degrees both parts are about
        // 0.707, s is about 140 and the line runs 99 across and 99 down.
        double s = 99.0 / std::max(std::fabs(dx), std::fabs(dy));
        // Starts lie in x 125 to 131 and y 126 to 130, so ends stay within 26 to 230, inside the
        // 256 x 256 buffer, and clipping never shortens a line.
        int x1 = 128 + (i % 7) - 3, y1 = 128 + (i % 5) - 2;
        aLines.push_back({x1, y1, x1 + (int)std::lround(dx * s), y1 + (int)std::lround(dy * s)});
    }
    return aLines;
}

void DrawLines(benchmark::State& state, int nBits)
{
    CVidOrv mode;
    const std::vector<CBenchLine> aLines = Lines();
    const int nBytes = nBits / 8;
    std::vector<BYTE> aPixels((size_t)BENCH_SIZE * BENCH_SIZE * nBytes);
    const RECT rClip = {0, 0, BENCH_SIZE - 1, BENCH_SIZE - 1};
    // Counted in bytes. The 16 and 32-bit members take a pixel pointer and get the pitch in
    // pixels, 512 / 2 or 1024 / 4 = 256, while the 24-bit member takes bytes and gets 768.
    const LONG nPitchBytes = BENCH_SIZE * nBytes;
    for (auto _ : state) {
        for (const CBenchLine& l : aLines) {
            if (nBits == 16)
                mode.DrawLine16(l.x1, l.y1, l.x2, l.y2, (WORD*)aPixels.data(), nPitchBytes / 2, rClip, 0x1234, FALSE);
            else if (nBits == 24)
                mode.DrawLine24(l.x1, l.y1, l.x2, l.y2, aPixels.data(), nPitchBytes, rClip, 0x123456, FALSE);
            else
                mode.DrawLine32(l.x1, l.y1, l.x2, l.y2, (DWORD*)aPixels.data(), nPitchBytes / 4, rClip, 0x123456,
                                FALSE);
        }
        // Together with ClobberMemory() this makes the compiler assume the pixels are read, so it
        // cannot drop the writes.
        benchmark::DoNotOptimize(aPixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_LINES);
}

void BM_Lines16(benchmark::State& state)
{
    DrawLines(state, 16);
}
BENCHMARK(BM_Lines16);

void BM_Lines24(benchmark::State& state)
{
    DrawLines(state, 24);
}
BENCHMARK(BM_Lines24);

void BM_Lines32(benchmark::State& state)
{
    DrawLines(state, 32);
}
BENCHMARK(BM_Lines32);

void DrawSdlLines(benchmark::State& state, Uint32 nFormat)
{
    SDL_Surface* pSurface = SDL_CreateRGBSurfaceWithFormat(0, BENCH_SIZE, BENCH_SIZE, 0, nFormat);
    SDL_Renderer* pRenderer = pSurface != nullptr ? SDL_CreateSoftwareRenderer(pSurface) : nullptr;
    // A failed surface leaves the renderer null too, so one test covers both; SDL_FreeSurface
    // accepts null.
    if (pRenderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        SDL_FreeSurface(pSurface);
        return;
    }
    SDL_SetRenderDrawColor(pRenderer, 0x12, 0x34, 0x56, 0xFF);
    const std::vector<CBenchLine> aLines = Lines();
    for (auto _ : state) {
        for (const CBenchLine& l : aLines)
            SDL_RenderDrawLine(pRenderer, l.x1, l.y1, l.x2, l.y2);
        benchmark::DoNotOptimize(pSurface->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_LINES);
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(pRenderer);
    SDL_FreeSurface(pSurface);
}

void BM_SdlLines16(benchmark::State& state)
{
    DrawSdlLines(state, SDL_PIXELFORMAT_RGB565);
}
BENCHMARK(BM_SdlLines16);

void BM_SdlLines32(benchmark::State& state)
{
    DrawSdlLines(state, SDL_PIXELFORMAT_ARGB8888);
}
BENCHMARK(BM_SdlLines32);

} // namespace
