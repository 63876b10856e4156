// 1,000 pointer moves over the key map screen of the sample data set (down the 60 rows and
// back, the hover colour following the pointer), beside the same moves over the chapter
// screen, whose panel holds a plain text display: the ratio is what the rows' colouring adds
// to the panel manager's own hover work.
#include <benchmark/benchmark.h>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/keymaps/CScreenKeymaps.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/SampleVideo.h"

namespace {

constexpr int BENCH_MOVES = 1000;

#define BENCH_SAMPLE(video)                                                                                            \
    CVideoFixture video(&MakeSampleAndInit, 32);                                                                       \
    if (!video.Ok() || GameApp(video).GetObjectGame() == nullptr || GameApp(video).m_pScreenKeymaps == nullptr ||     \
        GameApp(video).m_pScreenChapter == nullptr) {                                                                  \
        state.SkipWithError("no headless display or sample data set");                                                 \
        return;                                                                                                        \
    }

// The pointer's path: down the middle of the rows' column and back up, a pixel and a half a move.
POINT MoveAt(const CUIPanel& panel, int i)
{
    int nSpan = (int)panel.m_nHeight;
    int nStep = (i * 3 / 2) % (2 * nSpan);
    int y = nStep < nSpan ? nStep : 2 * nSpan - 1 - nStep;
    return POINT{panel.m_nX + panel.m_nWidth / 3, panel.m_nY + y};
}

template <class TScreen> void MovePointer(benchmark::State& state, TScreen& screen, CUIPanel* pPanel)
{
    for (auto _ : state) {
        for (int i = 0; i < BENCH_MOVES; ++i) {
            POINT pt = MoveAt(*pPanel, i);
            // Where the input layer keeps the pointer before it hands the move on.
            g_pSarnic->m_csMouse.Lock();
            g_pSarnic->m_nMouseX = pt.x;
            g_pSarnic->m_nMouseY = pt.y;
            g_pSarnic->m_csMouse.Unlock();
            screen.OnMouseMove(pt.x, pt.y);
        }
    }
}

void BM_MovesOverATextDisplay(benchmark::State& state)
{
    BENCH_SAMPLE(video)
    CTarsenSarnic& app = GameApp(video);
    CScreenChapter& chapter = *app.m_pScreenChapter;
    if (!StartSampleChapterTwo(app, chapter) || chapter.GetMainPanel() == nullptr) {
        state.SkipWithError("the sample has no chapter two");
        return;
    }
    chapter.pVidMode = &video.Mode();
    MovePointer(state, chapter, chapter.GetMainPanel());
    chapter.ReleaseText(FALSE);
}
BENCHMARK(BM_MovesOverATextDisplay)->Unit(benchmark::kMicrosecond);

void BM_MovesOverTheKeymap(benchmark::State& state)
{
    BENCH_SAMPLE(video)
    CTarsenSarnic& app = GameApp(video);
    CScreenKeymaps& keymaps = *app.m_pScreenKeymaps;
    if (!keymaps.m_cUIManager.m_bLoaded)
        keymaps.OnInitialize();
    if (keymaps.GetMainPanel() == nullptr) {
        state.SkipWithError("the sample has no key map panel");
        return;
    }
    keymaps.LoadKeymap();
    keymaps.pVidMode = &video.Mode();
    keymaps.OnActivate();
    MovePointer(state, keymaps, keymaps.GetMainPanel());
}
BENCHMARK(BM_MovesOverTheKeymap)->Unit(benchmark::kMicrosecond);

} // namespace
