// Cell frames drawn into an 800 x 600 surface at each depth: a 64 x 96 run-length figure
// and the same figure stored plain, 10,000 draws at positions spread over the surface,
// beside SDL's colour-key blit of the same 8-bit figure (plain and run-length accelerated),
// and a plain copy of the same destination bytes; square figures of 16 to 256 pixels for
// the scaling. The translucent figure beside pixman's OVER of the same figure at half
// alpha. Items are frame pixels. Then the palette conversion with tint, lighten and light.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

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
// Passed to Iterations() so that the drawing benchmarks walk the same number of positions, rather
// than a count chosen by the library.
constexpr int BENCH_DRAWS = 10000;

// The constructor of CBenchCells writes one cell per entry. The sides listed for BM_RenderCellSize
// must be among these, otherwise its cell is not found and the run is skipped.
constexpr int BENCH_SIZES[] = {16, 32, 64, 128, 256};

// The generator is seeded with a constant, so each call returns the same bytes. The cell, SDL and
// pixman benchmarks depend on this, as each makes its own copy of the figure.
std::vector<BYTE> Figure()
{
    std::mt19937 random(7);
    std::vector<BYTE> aPixels((size_t)BENCH_WIDTH * BENCH_HEIGHT);
    for (int y = 0; y < BENCH_HEIGHT; ++y)
        for (int x = 0; x < BENCH_WIDTH; ++x) {
            // Scaling y by 2/3 turns the circle of radius 26 into an upright ellipse. It reaches
            // 25 pixels to either side and 38 up and down, since 38 * 2 / 3 = 25 is still inside
            // and 39 * 2 / 3 = 26 is not.
            int dx = x - BENCH_WIDTH / 2, dy = (y - BENCH_HEIGHT / 2) * 2 / 3;
            bool bInside = dx * dx + dy * dy < 26 * 26;
            // Inside, the index is 1 to 255 and never 0, so the transparent pixels are exactly
            // those outside the ellipse.
            aPixels[(size_t)y * BENCH_WIDTH + x] = bInside ? (BYTE)(1 + random() % 255) : 0;
        }
    return aPixels;
}

// A square figure: an ellipse of random indices filling most of the frame, index 0 around it.
std::vector<BYTE> Figure(int nWidth, int nHeight)
{
    std::mt19937 random(7);
    std::vector<BYTE> aPixels((size_t)nWidth * nHeight);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            // Half-axes are 0.41 of the frame, 26.24 pixels for a side of 64. The ellipse thus
            // covers about 53% of the frame at any size, which keeps the share of opaque pixels
            // steady while the side grows.
            double dx = (x - nWidth / 2.0) / (nWidth * 0.41), dy = (y - nHeight / 2.0) / (nHeight * 0.41);
            bool bInside = dx * dx + dy * dy < 1.0;
            aPixels[(size_t)y * nWidth + x] = bInside ? (BYTE)(1 + random() % 255) : 0;
        }
    return aPixels;
}

// Used both to write the cells and to look them up, so the two names cannot drift apart.
std::string SizedName(int nSide)
{
    return "FIG" + std::to_string(nSide);
}

// An application whose override folder holds the figure as FIGRLE and FIGPLAIN.
class CBenchCells {
public:
    CBenchCells()
    {
        COverrideFolder folder(m_app.Folder().Path(), m_app.App().cDimm);
        // The two files hold the same pixels and palette and differ just in the run-length flag,
        // so a difference in time comes from the encoding.
        for (bool bRunLength : {true, false}) {
            fixtures::BamLayout layout;
            layout.aPalette = fixtures::RampPalette();
            layout.aFrames = {{BENCH_WIDTH, BENCH_HEIGHT, 0, 0, Figure(), bRunLength}};
            layout.aCycles = {{0}};
            folder.Add(bRunLength ? "FIGRLE.BAM" : "FIGPLAIN.BAM", fixtures::WriteBam(layout));
        }
        for (int nSide : BENCH_SIZES) {
            fixtures::BamLayout layout;
            layout.aPalette = fixtures::RampPalette();
            layout.aFrames = {{nSide, nSide, 0, 0, Figure(nSide, nSide), true}};
            layout.aCycles = {{0}};
            folder.Add(SizedName(nSide) + ".BAM", fixtures::WriteBam(layout));
        }
        // Called once, after the last Add, so that the whole set of cells is there when the folder
        // is loaded.
        folder.Load();
    }
    CTestApplication m_app;
};

// Built on the first call and shared by the benchmarks that draw cells, so the files are written
// once per process. The application's depth is shared too, so each user has to set it before
// drawing.
CBenchCells& Cells()
{
    static CBenchCells s_cells;
    return s_cells;
}

// Draws of the cell at positions spread over the surface; with bClipped each draw hangs
// a quarter of the frame over the clip rectangle's left and top edges.
void RenderCellAt(benchmark::State& state, const std::string& sCell, int nWidth, int nHeight, bool bClipped)
{
    int nBpp = (int)state.range(0);
    Cells().m_app.App().cVideo.m_nBpp = (WORD)nBpp;
    CVidCell cell(CResRef(sCell.c_str()), FALSE);
    // Bytes per row, without padding: 800 * 24 / 8 = 2400 at 24 bits.
    LONG nPitch = BENCH_SURFACE_WIDTH * nBpp / 8;
    std::vector<BYTE> aSurface((size_t)nPitch * BENCH_SURFACE_HEIGHT);
    RECT rClip{0, 0, BENCH_SURFACE_WIDTH, BENCH_SURFACE_HEIGHT};
    // The cell's data must be held before the palette is realized and for as long as the loop
    // draws; the matching Release follows the loop.
    if (cell.m_cResCell.Demand() == nullptr) {
        state.SkipWithError("no cell");
        return;
    }
    // Done once, outside the loop, so the palette conversion is not part of the drawing time;
    // BM_RealizeEffects measures that separately.
    cell.RealizePalette(0);
    int i = 0;
    for (auto _ : state) {
        // The remainder keeps the whole frame on the surface. For 64 x 96, draw 20 gives x = 740 %
        // 736 = 4 and y = 1060 % 504 = 52. The anchors use the same formula and so touch the same
        // places.
        int x = (i * 37) % (BENCH_SURFACE_WIDTH - nWidth);
        int y = (i * 53) % (BENCH_SURFACE_HEIGHT - nHeight);
        // The clip moves with the frame. For 64 x 96 it starts 16 pixels in and 24 down, leaving
        // 48 x 72 visible. Without clipping, the full-surface rectangle set above stays in force.
        if (bClipped)
            rClip = RECT{x + nWidth / 4, y + nHeight / 4, BENCH_SURFACE_WIDTH, BENCH_SURFACE_HEIGHT};
        cell.Render(aSurface.data(), nPitch, x, y, rClip, TRUE, 0, POINT{0, 0});
        benchmark::ClobberMemory();
        ++i;
    }
    cell.m_cResCell.Release();
    // Counts the full frame, including transparent and clipped pixels, so rates compare between
    // runs of the same size but a clipped run looks faster per pixel drawn.
    state.SetItemsProcessed(state.iterations() * nWidth * nHeight);
}

void BM_RenderCell(benchmark::State& state, const char* pszCell)
{
    RenderCellAt(state, pszCell, BENCH_WIDTH, BENCH_HEIGHT, false);
}
BENCHMARK_CAPTURE(BM_RenderCell, run_length, "FIGRLE")->Arg(16)->Arg(24)->Arg(32)->Iterations(BENCH_DRAWS);
BENCHMARK_CAPTURE(BM_RenderCell, plain, "FIGPLAIN")->Arg(16)->Arg(24)->Arg(32)->Iterations(BENCH_DRAWS);

void BM_RenderCellClipped(benchmark::State& state)
{
    RenderCellAt(state, "FIGRLE", BENCH_WIDTH, BENCH_HEIGHT, true);
}
BENCHMARK(BM_RenderCellClipped)->Arg(16)->Arg(32)->Iterations(BENCH_DRAWS);

void BM_RenderCellSize(benchmark::State& state)
{
    // The first argument is the depth and the second the side; ArgsProduct below pairs them into
    // ten runs.
    int nSide = (int)state.range(1);
    RenderCellAt(state, SizedName(nSide), nSide, nSide, false);
}
BENCHMARK(BM_RenderCellSize)->ArgsProduct({{16, 32}, {16, 32, 64, 128, 256}})->Iterations(BENCH_DRAWS);

// The anchor: the same 8-bit figure with the same palette blitted by SDL with its colour
// key (index 0), plain or run-length accelerated, onto a surface of the depth.
void SdlColorKeyAt(benchmark::State& state, int nWidth, int nHeight, bool bRunLength, bool bClipped)
{
    int nBpp = (int)state.range(0);
    // The 64 x 96 size takes the same overload as FIGRLE, and other sizes take the one used for
    // the sized cells, so SDL receives the very pixels the cell benchmark draws.
    std::vector<BYTE> aFigure = nWidth == BENCH_WIDTH && nHeight == BENCH_HEIGHT ? Figure() : Figure(nWidth, nHeight);
    SDL_Surface* pSource = SDL_CreateRGBSurfaceWithFormat(0, nWidth, nHeight, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Surface* pDest = SDL_CreateRGBSurfaceWithFormat(0, BENCH_SURFACE_WIDTH, BENCH_SURFACE_HEIGHT, nBpp,
                                                        nBpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888);
    if (pSource == nullptr || pDest == nullptr) {
        state.SkipWithError("no surfaces");
        return;
    }
    fixtures::Palette aRamp = fixtures::RampPalette();
    std::vector<SDL_Color> aColors(256);
    // A palette entry is 0xRRGGBB: red is taken from bits 16-23, green from 8-15 and blue from the
    // low byte.
    for (int i = 0; i < 256; ++i)
        aColors[(size_t)i] = SDL_Color{(Uint8)(aRamp[(size_t)i] >> 16), (Uint8)(aRamp[(size_t)i] >> 8),
                                       (Uint8)aRamp[(size_t)i], 255};
    SDL_SetPaletteColors(pSource->format->palette, aColors.data(), 0, 256);
    // Copied row by row because SDL may pad its rows, so the pitch can be larger than the width.
    for (int y = 0; y < nHeight; ++y)
        std::memcpy((BYTE*)pSource->pixels + (size_t)y * pSource->pitch, aFigure.data() + (size_t)y * nWidth,
                    (size_t)nWidth);
    SDL_SetColorKey(pSource, SDL_TRUE, 0);
    // SDL encodes the surface when it is first blitted, so that one-time cost falls in the first
    // pass and is spread over the 10,000 draws.
    SDL_SetSurfaceRLE(pSource, bRunLength ? 1 : 0);
    int i = 0;
    for (auto _ : state) {
        int x = (i * 37) % (BENCH_SURFACE_WIDTH - nWidth);
        int y = (i * 53) % (BENCH_SURFACE_HEIGHT - nHeight);
        // Made anew for each draw, since SDL_BlitSurface stores the clipped rectangle in it.
        SDL_Rect rDest{x, y, nWidth, nHeight};
        if (bClipped) {
            // An SDL_Rect holds width and height, not right and bottom. SDL cuts the oversized
            // rectangle to the surface, so just the left and top edges clip the figure.
            SDL_Rect rClip{x + nWidth / 4, y + nHeight / 4, BENCH_SURFACE_WIDTH, BENCH_SURFACE_HEIGHT};
            SDL_SetClipRect(pDest, &rClip);
        }
        SDL_BlitSurface(pSource, nullptr, pDest, &rDest);
        benchmark::ClobberMemory();
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * nWidth * nHeight);
    SDL_FreeSurface(pSource);
    SDL_FreeSurface(pDest);
}

void BM_SdlColorKey(benchmark::State& state)
{
    SdlColorKeyAt(state, BENCH_WIDTH, BENCH_HEIGHT, false, false);
}
BENCHMARK(BM_SdlColorKey)->Arg(16)->Arg(32)->Iterations(BENCH_DRAWS);

void BM_SdlColorKeyRle(benchmark::State& state)
{
    SdlColorKeyAt(state, BENCH_WIDTH, BENCH_HEIGHT, true, false);
}
BENCHMARK(BM_SdlColorKeyRle)->Arg(16)->Arg(32)->Iterations(BENCH_DRAWS);

void BM_SdlColorKeyRleClipped(benchmark::State& state)
{
    SdlColorKeyAt(state, BENCH_WIDTH, BENCH_HEIGHT, true, true);
}
BENCHMARK(BM_SdlColorKeyRleClipped)->Arg(16)->Arg(32)->Iterations(BENCH_DRAWS);

void BM_SdlColorKeyRleSize(benchmark::State& state)
{
    int nSide = (int)state.range(1);
    SdlColorKeyAt(state, nSide, nSide, true, false);
}
BENCHMARK(BM_SdlColorKeyRleSize)->ArgsProduct({{16, 32}, {16, 32, 64, 128, 256}})->Iterations(BENCH_DRAWS);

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
        // 128 of 255 is about one half, the counterpart of the 0x80 alpha in BM_PixmanOver.
        cell.FXRender(aSurface.data(), nPitch, x, y, CVIDIMG_TRANSLUCENT, 128);
        benchmark::ClobberMemory();
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * BENCH_WIDTH * BENCH_HEIGHT);
}
BENCHMARK(BM_TranslucentCell)->Arg(16)->Arg(24)->Arg(32)->Iterations(BENCH_DRAWS);

// The anchor: pixman composing the figure's colours at half alpha (premultiplied, clear
// around the figure) OVER a 32-bit surface.
void BM_PixmanOver(benchmark::State& state)
{
    std::vector<BYTE> aFigure = Figure();
    fixtures::Palette aRamp = fixtures::RampPalette();
    std::vector<uint32_t> aSource((size_t)BENCH_WIDTH * BENCH_HEIGHT);
    for (size_t i = 0; i < aSource.size(); ++i) {
        uint32_t c = aRamp[aFigure[i]];
        // Premultiplied alpha needs each channel halved. The mask removes the bit that the shift
        // pushes into the next channel: 0xFF8001 becomes 0x7FC000, then 0x7F4000, and with the
        // alpha 0x807F4000.
        uint32_t nHalf = ((c >> 1) & 0x7F7F7F) | 0x80000000u;
        // Index 0 becomes a fully clear pixel, colour included, so OVER leaves the destination as
        // it was.
        aSource[i] = aFigure[i] == 0 ? 0 : nHalf;
    }
    std::vector<uint32_t> aDest((size_t)BENCH_SURFACE_WIDTH * BENCH_SURFACE_HEIGHT, 0x00406080);
    // Pixman works directly on the vector's memory and takes the stride in bytes, hence the 4. The
    // vectors must stay alive and unresized until the images are released.
    pixman_image_t* pSource = pixman_image_create_bits(PIXMAN_a8r8g8b8, BENCH_WIDTH, BENCH_HEIGHT, aSource.data(),
                                                       BENCH_WIDTH * 4);
    pixman_image_t* pDest = pixman_image_create_bits(PIXMAN_x8r8g8b8, BENCH_SURFACE_WIDTH, BENCH_SURFACE_HEIGHT,
                                                     aDest.data(), BENCH_SURFACE_WIDTH * 4);
    int i = 0;
    for (auto _ : state) {
        int x = (i * 37) % (BENCH_SURFACE_WIDTH - BENCH_WIDTH);
        int y = (i * 53) % (BENCH_SURFACE_HEIGHT - BENCH_HEIGHT);
        pixman_image_composite32(PIXMAN_OP_OVER, pSource, nullptr, pDest, 0, 0, 0, 0, x, y, BENCH_WIDTH, BENCH_HEIGHT);
        benchmark::ClobberMemory();
        ++i;
    }
    pixman_image_unref(pSource);
    pixman_image_unref(pDest);
    state.SetItemsProcessed(state.iterations() * BENCH_WIDTH * BENCH_HEIGHT);
}
BENCHMARK(BM_PixmanOver)->Iterations(BENCH_DRAWS);

// The floor: the frame's rectangle of destination bytes copied row by row.
void BM_CopyRectangle(benchmark::State& state)
{
    int nBytes = (int)state.range(0) / 8;
    LONG nPitch = BENCH_SURFACE_WIDTH * nBytes;
    std::vector<BYTE> aSurface((size_t)nPitch * BENCH_SURFACE_HEIGHT);
    // The source is packed, with rows of 64 * nBytes, while the destination rows lie nPitch apart;
    // the two offsets in the copy below differ for that reason. At 32 bits one pass moves 64 * 96
    // * 4 = 24576 bytes.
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
    // RGBQUAD lists blue first, so the low byte of the 0xRRGGBB entry goes in first and red third.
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
        // The three flags switch on the three effects set above; an effect whose flag is left out
        // would not be part of the measurement.
        palette.Realize(aLookup, nBpp, CVIDPALETTE_TINT | CVIDPALETTE_LIGHTEN | CVIDPALETTE_LIGHT, &effects, 255);
        benchmark::DoNotOptimize(aLookup);
    }
    // Items here are palette entries, 256 per call, not frame pixels.
    state.SetItemsProcessed(state.iterations() * 256);
}
// No fixed iteration count: there are no positions to walk, so the library chooses how often to
// repeat.
BENCHMARK(BM_RealizeEffects)->Arg(16)->Arg(32);

} // namespace
