// 200 selection ellipses of a 16 x 12 figure drawn through CMarker::Render (fade, brightness,
// the view's screen point, the grow phase) onto the 32-bit back surface, beside the same
// ellipses drawn by CVidMode::DrawEllipse alone (as bench/BenchCVidModeDraw.cpp draws its
// primitives). Items are ellipses.
#include <benchmark/benchmark.h>

#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/creatures/CMarker.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

constexpr int MARKER_ELLIPSES = 200;

POINT MarkerFeet(int i)
{
    return POINT{40 + (i * 73) % 720, 60 + (i * 37) % 480};
}

// A viewport over a plain area, attached so that it has its screen rectangle.
class CMarkerScene {
public:
    CMarkerScene() : m_video(32)
    {
        if (!m_video.Ok())
            return;
        AddGameAndCursor(GameApp(m_video));
        fixtures::Palette palette(256, 0);
        if (!LoadOverride(m_video,
                          {{"MARKER.TIS", fixtures::WriteTileSet({fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1))})},
                           {"MARKER.WED", fixtures::WriteTileDefinition(
                                              fixtures::SingleLayer(fixtures::PlainLayer(16, 12, "MARKER")))}}))
            return;
        m_pWED = dynamic_cast<CResWED*>(m_video.App().cDimm.GetResObject(CResRef("MARKER"), 1001, FALSE));
        if (m_pWED == nullptr || m_viewport.AttachWED(m_pWED, 0, 1) != 1)
            return;
        m_viewport.SetViewportRect(RECT{0, 0, (LONG)CVideo::SCREENWIDTH, (LONG)CVideo::SCREENHEIGHT});
        m_bOk = true;
    }
    ~CMarkerScene()
    {
        m_viewport.DetachWED();
        if (m_pWED != nullptr)
            m_video.App().cDimm.ReleaseResObject(m_pWED);
    }
    bool Ok() const { return m_bOk; }
    CVideoFixture m_video;
    COrvanith m_viewport;
    CResWED* m_pWED = nullptr;
    bool m_bOk = false;
};

void BM_MarkerRender(benchmark::State& state)
{
    CMarkerScene scene;
    if (!scene.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    CMarker marker;
    marker.m_rgbColor = 0x00FA00;
    for (auto _ : state) {
        for (int i = 0; i < MARKER_ELLIPSES; ++i)
            marker.Render(&scene.m_video.Mode(), CVIDORV_SURFACE_BACK, &scene.m_viewport, MarkerFeet(i), 16, 12);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MARKER_ELLIPSES);
}
BENCHMARK(BM_MarkerRender);

// The anchor: the video mode's ellipse alone.
void BM_DrawEllipse(benchmark::State& state)
{
    CMarkerScene scene;
    if (!scene.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    const RECT rClip{0, 0, (LONG)CVideo::SCREENWIDTH, (LONG)CVideo::SCREENHEIGHT};
    for (auto _ : state) {
        for (int i = 0; i < MARKER_ELLIPSES; ++i)
            scene.m_video.Mode().DrawEllipse(MarkerFeet(i), SIZE{16, 12}, rClip, 0x00FA00);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MARKER_ELLIPSES);
}
BENCHMARK(BM_DrawEllipse);

} // namespace
