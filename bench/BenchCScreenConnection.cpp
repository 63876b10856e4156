// The connection screen's night torch (a 64 x 96 cell, six frames) drawn by RenderTorch at
// 32 bits, at normal and at double size, beside a memcpy of the torch's rectangle within the
// back surface: the ratio is the cost of the cell-effect blit over moving the same pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PanelWriter.h"
#include "support/GameApp.h"
#include "sarnic/video/CVideo.h"
#include "support/VideoOverride.h"

namespace {

// These sizes shape the cell and also the memcpy's rectangle, so both benchmarks cover the same
// pixels.
constexpr int TORCH_WIDTH = 64;
constexpr int TORCH_HEIGHT = 96;
constexpr int TORCH_FRAMES = 6;

fixtures::Bytes TorchCell()
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, 0);
    // Entry 0 is pure green and no pixel uses it: the indices below run from 1 to 255. In frame 1,
    // pixel 0 gives 7 % 255 + 1 = 8, and pixel 248 wraps round to 1.
    layout.aPalette[0] = 0x00FF00;
    for (int i = 1; i < 256; ++i)
        layout.aPalette[(size_t)i] = (uint32_t)(i << 16 | (i / 2) << 8 | 20);
    std::vector<uint16_t> aCycle;
    for (int f = 0; f < TORCH_FRAMES; ++f) {
        fixtures::BamFrame frame;
        frame.nWidth = TORCH_WIDTH;
        frame.nHeight = TORCH_HEIGHT;
        frame.aPixels.resize((size_t)TORCH_WIDTH * TORCH_HEIGHT);
        for (size_t i = 0; i < frame.aPixels.size(); ++i)
            frame.aPixels[i] = (uint8_t)((i + (size_t)f * 7) % 255 + 1);
        layout.aFrames.push_back(frame);
        // The single cycle plays the frames in order, 0 to 5.
        aCycle.push_back((uint16_t)f);
    }
    layout.aCycles.push_back(aCycle);
    return fixtures::WriteBam(layout);
}

fixtures::Bytes MainPanel()
{
    fixtures::PanelFile file;
    fixtures::ParsePanelDescription("panel 0 0 0 800 600\n", file, nullptr);
    return fixtures::WritePanelFile(file);
}

// The display of a double-size run: 1600 x 1200.
void SetDisplaySize(BOOL bDouble)
{
    const int k = bDouble ? 2 : 1;
    CVideo::SCREENWIDTH = (WORD)(800 * k);
    CVideo::SCREENHEIGHT = (WORD)(600 * k);
    g_nScreenWidth = 800 * k;
    g_nScreenHeight = 600 * k;
}

class CBenchTorch {
public:
    // The size is set in the fixture's callback because m_video is built before this body runs.
    // Each early return leaves m_bOk FALSE, which the benchmark checks before it draws.
    explicit CBenchTorch(BOOL bDouble) : m_video([bDouble](CVideoFixture&) { SetDisplaySize(bDouble); }, 32)
    {
        if (!m_video.Ok())
            return;
        CTarsenSarnic& app = GameApp(m_video);
        AddGameAndCursor(app);
        app.m_bDoubleSize1 = app.m_bDoubleSize2 = bDouble;
        if (!LoadOverride(m_video, {{"MMTRCHB.BAM", TorchCell()}, {"GUICONN.SNU", MainPanel()}}))
            return;
        // A fixed hour of 22 keeps the run independent of the clock; it must be set before
        // OnActivate, and m_bNight then tells whether the torch's night scene was chosen.
        CScreenConnection::s_pfnLocalHour = [] { return 22; };
        m_pScreen = std::make_unique<CScreenConnection>();
        m_pScreen->OnInitialize();
        m_pScreen->OnActivate();
        m_bOk = m_pScreen->m_bNight != 0;
    }
    // The screen goes first, while m_video still exists. The size globals outlive the object, so
    // they return to 800 x 600 for the next benchmark, also after a failed set-up.
    ~CBenchTorch()
    {
        m_pScreen.reset();
        CScreenConnection::ResetStatics();
        SetDisplaySize(FALSE);
    }

    CVideoFixture m_video;
    std::unique_ptr<CScreenConnection> m_pScreen;
    BOOL m_bOk = FALSE;
};

void BM_RenderTorch(benchmark::State& state)
{
    CBenchTorch bench(state.range(0) == 2);
    if (!bench.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    for (auto _ : state) {
        bench.m_pScreen->RenderTorch();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderTorch)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_CopyTorchRectangle(benchmark::State& state)
{
    const int k = (int)state.range(0);
    CVideoFixture video([k](CVideoFixture&) { SetDisplaySize(k == 2); }, 32);
    LONG nPitch = 0;
    // The pointer stays null when the fixture failed, so one test covers both cases.
    BYTE* pPixels = video.Ok() ? video.BackPixels(&nPitch) : nullptr;
    if (pPixels == nullptr) {
        // No CBenchTorch is here to restore the size, so each way out does it by hand.
        SetDisplaySize(FALSE);
        state.SkipWithError("no headless display");
        return;
    }
    // Four bytes a pixel: 256 bytes a row at normal size, 512 at double.
    const size_t nRow = (size_t)TORCH_WIDTH * k * 4;
    for (auto _ : state) {
        // Rows come from the surface's top left corner and land at (106, 383) times k. At double
        // size rows 0-191 go to rows 766-957, so source and target never overlap, as memcpy
        // requires.
        for (int y = 0; y < TORCH_HEIGHT * k; ++y)
            std::memcpy(pPixels + (size_t)(383 * k + y) * (size_t)nPitch + 106 * 4 * k,
                        pPixels + (size_t)y * (size_t)nPitch, nRow);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    SetDisplaySize(FALSE);
}
BENCHMARK(BM_CopyTorchRectangle)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
