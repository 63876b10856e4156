// One frame of the chapter screen's rising text on the sample data set at 800 x 600 and at
// 1600 x 1200 in double size (the text moved on by a tick's time, the panels drawn and the
// frame presented), beside a memcpy of the text area's bytes at 32 bits a pixel: the ratio is
// what the frame costs over the bytes it must at least touch. The goal is under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "support/SampleVideo.h"

namespace {

constexpr DWORD BENCH_TICK_MS = 33;

// The benchmark's argument is the display's width: 800, or 1600 for 1600 x 1200 in double size.
std::string Resolution(const benchmark::State& state)
{
    return "[Program Options]\r\nResolution=" + std::to_string(state.range(0)) + "\r\n";
}

#define BENCH_SAMPLE(video)                                                                                            \
    CVideoFixture video(&MakeSampleAndInit, 32, FALSE, TRUE, Resolution(state));                                      \
    if (!video.Ok() || GameApp(video).GetObjectGame() == nullptr || GameApp(video).m_pScreenChapter == nullptr) {     \
        state.SkipWithError("no headless display or sample data set");                                                 \
        return;                                                                                                        \
    }

void BM_CopyTextArea(benchmark::State& state)
{
    BENCH_SAMPLE(video)
    CTarsenSarnic& app = GameApp(video);
    CScreenChapter& chapter = *app.m_pScreenChapter;
    if (!StartSampleChapterTwo(app, chapter) || chapter.GetTextControl() == nullptr) {
        state.SkipWithError("the sample has no chapter two");
        return;
    }
    const CUIControlTextDisplay& text = *chapter.GetTextControl();
    size_t nBytes = (size_t)text.m_nWidth * (size_t)text.m_nHeight * 4;
    std::vector<unsigned char> aFrom(nBytes, 0x5A), aTo(nBytes);
    for (auto _ : state) {
        std::memcpy(aTo.data(), aFrom.data(), nBytes);
        benchmark::DoNotOptimize(aTo.data());
        benchmark::ClobberMemory();
    }
    chapter.ReleaseText(FALSE);
}
BENCHMARK(BM_CopyTextArea)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_ChapterFrame(benchmark::State& state)
{
    BENCH_SAMPLE(video)
    CTarsenSarnic& app = GameApp(video);
    CScreenChapter& chapter = *app.m_pScreenChapter;
    if (!chapter.m_cUIManager.m_bLoaded)
        chapter.OnInitialize();
    if (!StartSampleChapterTwo(app, chapter)) {
        state.SkipWithError("the sample has no chapter two");
        return;
    }
    DWORD nNow = 100000;
    app.m_fnWorldTickCount = [&nNow] { return nNow; };
    chapter.pVidMode = &video.Mode();
    app.m_pActiveEngine = &chapter;
    chapter.m_bFrameDrawn = TRUE;
    for (auto _ : state) {
        nNow += BENCH_TICK_MS;
        chapter.OnAsyncTick();
        chapter.OnSyncTick();
        // A text that has risen to its end starts again, so that every frame scrolls.
        if (chapter.m_bEnded)
            chapter.RestartText();
    }
    app.m_pActiveEngine = nullptr;
    app.m_fnWorldTickCount = nullptr;
    chapter.ReleaseText(FALSE);
}
BENCHMARK(BM_ChapterFrame)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

} // namespace
