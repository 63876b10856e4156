// One 800 x 600 area frame composed at each depth: 130 tiles, 100 sprites of 64 x 96 and
// 2,000 characters of text, beside a plain copy of the frame's bytes. The whole frame must
// stay under a tenth of the 33 ms frame budget on one core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidTile.h"
#include "fixtures/FontWriter.h"
#include "fixtures/ImageWriter.h"
#include "support/VideoOverride.h"

namespace {

// Times a whole game-like frame and, as a lower bound, a bare copy of as many bytes. Sprite() and
// Tiles() make the artwork in memory, and BM_AreaFrame loads it with a generated font as override
// resources before the clock starts. Each pass then draws floor, sprites and text in that order
// onto the back surface, the last two between a lock and an unlock. The bit depth comes in as the
// benchmark's argument, so both benchmarks can be compared depth by depth.
fixtures::Bytes Sprite()
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    // Index 0 fills everything outside the ellipse. Its green is the value BenchCVidCell_3d.cpp
    // sets as the colour key of the 32-bit format.
    layout.aPalette[0] = 0x00FF00;
    fixtures::BamFrame frame{64, 96, 32, 90, {}, true};
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x) {
            int dx = x - 32, dy = (y - 48) * 2 / 3;
            frame.aPixels.push_back(dx * dx + dy * dy < 30 * 30 ? (uint8_t)(1 + (x + y) % 200) : 0);
        }
    layout.aFrames.push_back(frame);
    layout.aCycles = {{0}};
    return fixtures::WriteBam(layout);
}

fixtures::Bytes Tiles()
{
    std::vector<uint8_t> aPixels(64 * 64);
    // Values run from 1 to 250 and start again, so index 0 never occurs in the floor.
    for (size_t i = 0; i < aPixels.size(); ++i)
        aPixels[i] = (uint8_t)(1 + i % 250);
    return fixtures::WriteTileSet({fixtures::WriteTile(fixtures::RampPalette(), aPixels)});
}

void BM_AreaFrame(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    fixtures::FontLayout font;
    fixtures::RenderFontGlyphs("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13, fixtures::WesternCodes(), font);
    fixtures::FontFiles fontFiles = fixtures::WriteFont(font);
    // Ok() is tested first, so nothing is loaded into a video that did not start.
    if (!video.Ok() || !LoadOverride(video, {{"FLOOR.TIS", Tiles()},
                                             {"SPRITE.BAM", Sprite()},
                                             {"BENCHFNT.BAM", fontFiles.bam},
                                             {"BENCHFNT.BAH", fontFiles.bah}})) {
        state.SkipWithError("no headless display");
        return;
    }
    CVidOrv& mode = video.Mode();
    CResTile* pTile = dynamic_cast<CResTile*>(video.App().cDimm.GetResObject(CResRef("FLOOR"), 1003, FALSE));
    CVidTile tile;
    tile.SetRes(pTile);
    pTile->Demand(); // held, as the area holds its tiles while it draws
    CVidCell sprite(CResRef("SPRITE"), FALSE);
    sprite.m_cResCell.Demand();
    CVidFont text;
    text.SetResRef(CResRef("BENCHFNT"), FALSE, TRUE);
    text.SetColor(0xFFFFFF, 0x000000, FALSE);
    text.m_cResCell.Demand();
    const CString sLine("The quick brown fox jumps over the lazy dog again.");
    const RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    for (auto _ : state) {
        // 13 columns by 10 rows of 64 pixels make 832 x 640, which covers the screen; the last
        // column and row stick out and rely on rScreen to be clipped.
        for (int i = 0; i < 130; ++i)
            tile.Render(video.Back(), (i % 13) * 64, (i / 13) * 64, rScreen, 0);
        mode.LockBackSurface(rScreen);
        for (int i = 0; i < 100; ++i) {
            sprite.RealizePalette(0);
            // Steps of 73 and 37 scatter the sprites over x 40 to 759 and y 100 to 579, at the
            // same places in every pass.
            mode.RenderCell(&sprite, 40 + (i * 73) % 720, 100 + (i * 37) % 480, rScreen, TRUE, 0);
        }
        // 40 lines of 50 characters are the 2,000 characters; the last starts at y = 20 + 39 * 14
        // = 566.
        for (int nLine = 0; nLine < 40; ++nLine)
            mode.TextOut(&text, sLine, 10, 20 + nLine * 14, rScreen, 0, TRUE);
        mode.UnlockBackSurface();
        benchmark::ClobberMemory();
    }
    // Each Release() answers a Demand() made before the loop, and ReleaseResObject() answers
    // GetResObject(), so it comes after the tile's own release.
    text.m_cResCell.Release();
    sprite.m_cResCell.Release();
    pTile->Release();
    video.App().cDimm.ReleaseResObject(pTile);
}

// The floor of any frame: its bytes copied once.
void BM_FrameCopy(benchmark::State& state)
{
    size_t nBytes = (size_t)800 * 600 * (size_t)(state.range(0) / 8);
    // Both buffers are filled here, so their memory has been touched before the timing begins. At
    // 16 bits nBytes is 960,000, at 32 bits 1,920,000.
    std::vector<BYTE> aFrom(nBytes, 0x5A), aTo(nBytes);
    for (auto _ : state) {
        memcpy(aTo.data(), aFrom.data(), nBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)nBytes);
}

} // namespace

BENCHMARK(BM_AreaFrame)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCopy)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
