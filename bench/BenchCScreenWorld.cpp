// The world screen's message window: 10,000 DisplayText calls of 120 characters into a
// 400-pixel display that keeps 32 entries (so each call also drops the oldest), beside a greedy
// line break of the same texts over glyph widths measured once (ms per 10,000).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "fixtures/FontWriter.h"
#include "fixtures/PanelWriter.h"
#include "support/GameApp.h"
#include "support/GreedyWrap.h"
#include "support/VideoOverride.h"

namespace {

constexpr int BENCH_CALLS = 10000;
constexpr int BENCH_TEXT = 120;
constexpr WORD BENCH_ENTRIES = 32;

const CGameControlRow s_aRows[] = {{"BENCHLOG", 0, 0, 1, 1, &BuildGameControl<CUIControlTextDisplay>}};

fixtures::Bytes Panels()
{
    fixtures::PanelFile file;
    fixtures::ParsePanelDescription("panel 0 0 0 800 600\n"
                                    "textdisplay 1 10 10 400 120 NORMAL NORMAL colors 0xE0E0E0 0x40C0FF 0\n",
                                    file);
    return fixtures::WritePanelFile(file);
}

std::string Text(int n)
{
    static const char* const s_apWords[] = {"the", "party", "rests", "under", "old", "stars", "while", "a",
                                            "wandering", "bard", "sings", "of", "distant", "halls"};
    std::string s = "Line " + std::to_string(n) + ":";
    for (int i = 0; s.size() < BENCH_TEXT; ++i)
        s += std::string(" ") + s_apWords[(size_t)(n + i) % 14];
    s.resize(BENCH_TEXT);
    return s;
}

struct CBenchLog {
    explicit CBenchLog(CVideoFixture& video)
    {
        CTarsenSarnic& app = GameApp(video);
        AddGameAndCursor(app);
        fixtures::FontLayout font;
        fixtures::RenderFontGlyphs("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13, fixtures::WesternCodes(),
                                   font);
        fixtures::FontFiles files = fixtures::WriteFont(font);
        m_bOk = LoadOverride(video, {{"BENCHLOG.SNU", Panels()}, {"NORMAL.BAM", files.bam}, {"NORMAL.BAH", files.bah}});
        AddGameControlRows(s_aRows, 1);
        m_manager.Load(nullptr, CResRef("BENCHLOG"), FALSE);
        m_pDisplay = m_manager.m_bLoaded ? dynamic_cast<CUIControlTextDisplay*>(m_manager.GetPanel(0)->GetControl(1))
                                         : nullptr;
        m_bOk = m_bOk && m_pDisplay != nullptr && app.GetObjectGame() != nullptr;
        if (!m_bOk)
            return;
        m_pDisplay->m_nMaxItems = BENCH_ENTRIES;
        app.GetObjectGame()->m_bGameRunning = 1;
        m_screen.m_pMessageDisplay = m_pDisplay;
        app.m_pScreenWorld = &m_screen;
    }
    ~CBenchLog()
    {
        if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenWorld == &m_screen)
            g_pTarsenSarnic->m_pScreenWorld = nullptr;
        RemoveGameControlRows(s_aRows);
    }

    BOOL m_bOk = FALSE;
    CUIManager m_manager;
    CScreenWorld m_screen;
    CUIControlTextDisplay* m_pDisplay = nullptr;
};

#define BENCH_SETUP(video, log)                                                                                        \
    CVideoFixture video(32);                                                                                           \
    if (!video.Ok()) {                                                                                                 \
        state.SkipWithError("no headless display");                                                                   \
        return;                                                                                                        \
    }                                                                                                                  \
    CBenchLog log(video);                                                                                              \
    if (!log.m_bOk) {                                                                                                  \
        state.SkipWithError("the message window did not load");                                                       \
        return;                                                                                                        \
    }

void BM_DisplayTextIntoAFullLog(benchmark::State& state)
{
    BENCH_SETUP(video, log)
    std::vector<CString> aTexts;
    for (int i = 0; i < BENCH_CALLS; ++i)
        aTexts.emplace_back(Text(i).c_str());
    for (auto _ : state)
        for (const CString& sText : aTexts)
            benchmark::DoNotOptimize(log.m_screen.DisplayText("Bard", sText, 0x40C0FF, 0xE0E0E0, -1, FALSE));
}

// The anchor: the same texts broken greedily at blanks into the same width over a table of
// glyph widths measured once, each line kept as a string.
void BM_GreedyBreakPrecomputedWidths(benchmark::State& state)
{
    BENCH_SETUP(video, log)
    std::vector<std::string> aTexts;
    for (int i = 0; i < BENCH_CALLS; ++i)
        aTexts.push_back(Text(i));
    int aWidths[256];
    MeasureGlyphWidths(*log.m_pDisplay, aWidths);
    const int nWidth = log.m_pDisplay->m_nWidth - 6;
    std::vector<CString> aLines;
    for (auto _ : state) {
        GreedyWrap(aTexts, aWidths, nWidth, aLines);
        benchmark::DoNotOptimize(aLines.data());
        aLines.clear();
    }
}

} // namespace

BENCHMARK(BM_DisplayTextIntoAFullLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyBreakPrecomputedWidths)->Unit(benchmark::kMillisecond);
