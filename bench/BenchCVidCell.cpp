// Cell frames drawn into an 800 x 600 surface at each depth: a 64 x 96 run-length figure
// and the same figure stored plain, 10,000 draws at positions spread over the surface,
// beside a plain copy of the same destination bytes. Items are frame pixels. Then the
// palette conversion with tint, lighten and light.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sarnic/res/CDimm.h"
#include "sarnic/video/CVidCell.h"
#include "fixtures/ImageWriter.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_WIDTH = 64;
constexpr int BENCH_HEIGHT = 96;
constexpr int BENCH_SURFACE_WIDTH = 800;
constexpr int BENCH_SURFACE_HEIGHT = 600;
constexpr int BENCH_DRAWS = 10000;

std::vector<BYTE> Figure()
{
    std::mt19937 random(7);
    std::vector<BYTE> aPixels((size_t)BENCH_WIDTH * BENCH_HEIGHT);
    for (int y = 0; y < BENCH_HEIGHT; ++y)
        for (int x = 0; x < BENCH_WIDTH; ++x) {
            int dx = x - BENCH_WIDTH / 2, dy = (y - BENCH_HEIGHT / 2) * 2 / 3;
            bool bInside = dx * dx + dy * dy < 26 * 26;
            aPixels[(size_t)y * BENCH_WIDTH + x] = bInside ? (BYTE)(1 + random() % 255) : 0;
        }
    return aPixels;
}

// An application whose override folder holds the figure as FIGRLE and FIGPLAIN.
class CBenchCells {
public:
    CBenchCells()
    {
        COverrideFolder folder(m_app.Folder().Path(), m_app.App().cDimm);
        for (bool bRunLength : {true, false}) {
            fixtures::BamLayout layout;
            layout.aPalette = fixtures::RampPalette();
            layout.aFrames = {{BENCH_WIDTH, BENCH_HEIGHT, 0, 0, Figure(), bRunLength}};
            layout.aCycles = {{0}};
            folder.Add(bRunLength ? "FIGRLE.BAM" : "FIGPLAIN.BAM", fixtures::WriteBam(layout));
        }
        folder.Load();
    }
    CTestApplication m_app;
};

CBenchCells& Cells()
{
    static CBenchCells s_cells;
    return s_cells;
}

void BM_RenderCell(benchmark::State& state, const char* pszCell)
{
    int nBpp = (int)state.range(0);
    Cells().m_app.App().cVideo.m_nBpp = (WORD)nBpp;
    CVidCell cell(CResRef(pszCell), FALSE);
    LONG nPitch = BENCH_SURFACE_WIDTH * nBpp / 8;
    std::vector<BYTE> aSurface((size_t)nPitch * BENCH_SURFACE_HEIGHT);
    RECT rClip{0, 0, BENCH_SURFACE_WIDTH, BENCH_SURFACE_HEIGHT};
    if (cell.m_cResCell.Demand() == nullptr) {
        state.SkipWithError("no cell");
        return;
    }
    cell.RealizePalette(0);
    int i = 0;
    for (auto _ : state) {
        int x = (i * 37) % (BENCH_SURFACE_WIDTH - BENCH_WIDTH);
        int y = (i * 53) % (BENCH_SURFACE_HEIGHT - BENCH_HEIGHT);
        cell.Render(aSurface.data(), nPitch, x, y, rClip, TRUE, 0, POINT{0, 0});
        benchmark::ClobberMemory();
        ++i;
    }
    cell.m_cResCell.Release();
    state.SetItemsProcessed(state.iterations() * BENCH_WIDTH * BENCH_HEIGHT);
}
BENCHMARK_CAPTURE(BM_RenderCell, run_length, "FIGRLE")->Arg(16)->Arg(24)->Arg(32)->Iterations(BENCH_DRAWS);
BENCHMARK_CAPTURE(BM_RenderCell, plain, "FIGPLAIN")->Arg(16)->Arg(24)->Arg(32)->Iterations(BENCH_DRAWS);

void BM_TranslucentCell(benchmark::State& state)
{
    int nBpp = (int)state.range(0);
    Cells().m_app.App().cVideo.m_nBpp = (WORD)nBpp;
    CVidCell cell(CResRef("FIGRLE"), FALSE);
    LONG nPitch = BENCH_SURFACE_WIDTH * nBpp / 8;
    std::vector<BYTE> aSurface((size_t)nPitch * BENCH_SURFACE_HEIGHT);
    int i = 0;
    for (auto _ : state) {
        int x = (i * 37) % (BENCH_SURFACE_WIDTH - BENCH_WIDTH);
        int y = (i * 53) % (BENCH_SURFACE_HEIGHT - BENCH_HEIGHT);
        cell.FXRender(aSurface.data(), nPitch, x, y, CVIDIMG_TRANSLUCENT, 128);
        benchmark::ClobberMemory();
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * BENCH_WIDTH * BENCH_HEIGHT);
}
BENCHMARK(BM_TranslucentCell)->Arg(16)->Arg(24)->Arg(32)->Iterations(BENCH_DRAWS);

// The floor: the frame's rectangle of destination bytes copied row by row.
void BM_CopyRectangle(benchmark::State& state)
{
    int nBytes = (int)state.range(0) / 8;
    LONG nPitch = BENCH_SURFACE_WIDTH * nBytes;
    std::vector<BYTE> aSurface((size_t)nPitch * BENCH_SURFACE_HEIGHT);
    std::vector<BYTE> aSource((size_t)BENCH_WIDTH * BENCH_HEIGHT * nBytes, 0x5A);
    int i = 0;
    for (auto _ : state) {
        int x = (i * 37) % (BENCH_SURFACE_WIDTH - BENCH_WIDTH);
        int y = (i * 53) % (BENCH_SURFACE_HEIGHT - BENCH_HEIGHT);
        for (int nRow = 0; nRow < BENCH_HEIGHT; ++nRow)
            std::memcpy(aSurface.data() + (size_t)(y + nRow) * nPitch + (size_t)x * nBytes,
                        aSource.data() + (size_t)nRow * BENCH_WIDTH * nBytes, (size_t)BENCH_WIDTH * nBytes);
        benchmark::ClobberMemory();
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * BENCH_WIDTH * BENCH_HEIGHT);
}
BENCHMARK(BM_CopyRectangle)->Arg(16)->Arg(24)->Arg(32)->Iterations(BENCH_DRAWS);

void BM_RealizeEffects(benchmark::State& state)
{
    fixtures::Palette aRamp = fixtures::RampPalette();
    std::vector<RGBQUAD> aTable(256);
    for (size_t i = 0; i < 256; ++i)
        aTable[i] = RGBQUAD{(BYTE)aRamp[i], (BYTE)(aRamp[i] >> 8), (BYTE)(aRamp[i] >> 16), 0};
    CVidPalette palette;
    palette.SetPalette(aTable.data(), 256, CVidPalette::TYPE_RESOURCE);
    CVidColorEffects effects;
    effects.m_rgbTintColor = RGB(200, 180, 160);
    effects.m_rgbLightenColor = RGB(20, 10, 0);
    effects.SetEffect(CVIDCOLOREFFECTS_LIGHT, 0, RGB(8, 4, 2), 12);
    DWORD aLookup[256];
    int nBpp = (int)state.range(0);
    for (auto _ : state) {
        palette.Realize(aLookup, nBpp, CVIDPALETTE_TINT | CVIDPALETTE_LIGHTEN | CVIDPALETTE_LIGHT, &effects, 255);
        benchmark::DoNotOptimize(aLookup);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_RealizeEffects)->Arg(16)->Arg(32);

} // namespace
