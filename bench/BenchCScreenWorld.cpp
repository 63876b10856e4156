// The world screen's message window: 10,000 DisplayText calls of 120 characters into a
// 400-pixel display that keeps 32 entries (so each call also drops the oldest), beside a greedy
// line break of the same texts over glyph widths measured once (ms per 10,000).
// Its frame: one OnSyncTick at 800 x 600 and at 1600 x 1200 (the double-size layout) of the
// sample's world screen, its panels over its town, with 10, 50 or 200 creatures of the sample's
// party figures in view, the message window showing lines in the sample's font, the pointer
// over the view (every panel drawn again, as after a change) and the frame handed to the
// display's window, against the 33 ms budget and beside a memcpy of the frame's bytes.
// Its update: one AsynchronousUpdate with 12 loaded areas whose AIUpdate has nothing to do and
// six party members, beside 40 lock and unlock pairs of a std::shared_mutex (the share holds
// such a pass takes); it should cost no more than a few dozen of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <shared_mutex>
#include <string>
#include <vector>

#include "support/WorldScreenFixture.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "fixtures/FontWriter.h"
#include "fixtures/PanelWriter.h"
#include "platform/DirectDrawTest.h"
#include "support/GameApp.h"
#include "support/GreedyWrap.h"
#include "support/PlacedObjects.h"
#include "support/SampleVideo.h"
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

const BYTE BENCH_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// The sample's world screen as the program draws it: the sample made in the display's folder
// and the application started on it at the layout of the display's width (the double-size
// panels and the tile cache of 1600 x 1200 included), its town (AR0100) loaded and shown with
// the world screen's own panels, the creatures standing in view in the figures of the sample's
// party, and every frame handed to the display's window as a shown frame is.
// The layout a resolution sets, kept and put back for the benchmarks that follow.
struct CBenchLayout {
    CBenchLayout()
        : nWidth(g_nScreenWidth), nHeight(g_nScreenHeight), nVideoWidth(CVideo::SCREENWIDTH),
          nVideoHeight(CVideo::SCREENHEIGHT), sSuffix(g_sPanelSuffix), nTileCache(g_nTileCacheSize),
          nTileSurfaces(CVidMode::NUMTILESURFACES)
    {
        std::copy(std::begin(g_rViewportLayout), std::end(g_rViewportLayout), aRects);
    }
    ~CBenchLayout()
    {
        g_nScreenWidth = nWidth;
        g_nScreenHeight = nHeight;
        CVideo::SCREENWIDTH = nVideoWidth;
        CVideo::SCREENHEIGHT = nVideoHeight;
        g_sPanelSuffix = sSuffix;
        g_nTileCacheSize = nTileCache;
        CVidMode::NUMTILESURFACES = nTileSurfaces;
        std::copy(std::begin(aRects), std::end(aRects), g_rViewportLayout);
    }
    int nWidth, nHeight;
    WORD nVideoWidth, nVideoHeight;
    CString sSuffix;
    int nTileCache;
    WORD nTileSurfaces;
    RECT aRects[VIEWPORT_LAYOUT_RECTS] = {};
};

struct CBenchFrame {
    CBenchFrame(WORD nWidth, int nCreatures)
        : m_video(
              [nWidth](CVideoFixture& video) {
                  // As the settings' Resolution sets it at start, before the display opens.
                  GameApp(video).SetLayout(nWidth);
                  MakeSampleAndInit(video);
              },
              32)
    {
        CTarsenSarnic& app = GameApp(m_video);
        COrvGame* pGame = app.GetObjectGame();
        if (!m_video.Ok() || pGame == nullptr || app.m_pScreenWorld == nullptr)
            return;
        DDSetUploadWhenHeadless(TRUE);
        pArea = pGame->LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
        if (pArea == nullptr)
            return;
        pGame->m_pVisibleArea = pArea;
        pGame->m_bGameRunning = 1;
        m_pScreen = app.m_pScreenWorld;
        m_pScreen->OnGameInit();
        pArea->m_cViewport.SetViewportRect(g_rViewportLayout[2]);
        pArea->m_nSettleTicks = 0;
        m_pScreen->OnActivate();
        pArea->m_nSettleTicks = 0;
        const RECT rView = pArea->m_cViewport.GetViewportRect();
        POINT ptView{0, 0};
        pArea->m_cViewport.GetViewPosition(ptView.x, ptView.y);
        for (int i = 0; i < nCreatures; ++i) {
            auto* pSprite = new CGameSprite;
            if (pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
                delete pSprite;
                return;
            }
            const WORD nAnimation = i % 2 == 0 ? 0x6110 : 0xC800;
            pSprite->m_animation.reset(CGameAnimationType::Create(nAnimation, BENCH_COLORS, (WORD)(i % 16)));
            pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, nAnimation);
            const LONG nWide = rView.right - rView.left - 80, nHigh = rView.bottom - rView.top - 120;
            const POINT feet{ptView.x + 40 + (i * 73) % nWide, ptView.y + 80 + (i * 37) % nHigh};
            pSprite->CGameObject::AddToArea(pArea, feet, 0, CGameObject::LIST_FRONT);
            pSprite->m_nSeenCounter = 32;
            pSprite->m_lastPosition = pSprite->m_pos;
            m_aIds.push_back(pSprite->m_id);
        }
        pArea->SortVertLists();
        for (int n = 0; n < 8; ++n)
            m_pScreen->DisplayTextDefault("Bench", CString(Text(n).c_str()), 0, FALSE);
        if (COrvCursor* pCursor = app.m_pCursor) {
            pCursor->LoadArt();
            pCursor->SetCursor(0, TRUE);
        }
        m_bOk = m_pScreen->m_pMessageDisplay != nullptr && (int)m_aIds.size() == nCreatures;
    }
    ~CBenchFrame()
    {
        CTarsenSarnic& app = GameApp(m_video);
        if (COrvGame* pGame = app.GetObjectGame()) {
            DeletePlacedObjects(*pGame, m_aIds);
            pGame->m_bGameRunning = 0;
        }
        DDSetUploadWhenHeadless(FALSE);
    }
    CBenchLayout m_layout;
    CVideoFixture m_video;
    CScreenWorld* m_pScreen = nullptr;
    CGameArea* pArea = nullptr;
    std::vector<LONG> m_aIds;
    BOOL m_bOk = FALSE;
};

// Arguments: the display's width, the creatures in view.
void BM_WorldScreenFrame(benchmark::State& state)
{
    CBenchFrame frame((WORD)state.range(0), (int)state.range(1));
    if (!frame.m_bOk) {
        state.SkipWithError("the world screen did not start");
        return;
    }
    const DWORD nUploadsBefore = DDGetUploadsForTest();
    for (auto _ : state) {
        frame.m_pScreen->m_cUIManager.InvalidateRect(nullptr);
        frame.m_pScreen->OnSyncTick();
    }
    // Every frame reached the display's window.
    state.counters["uploads_per_frame"] =
        (double)(DDGetUploadsForTest() - nUploadsBefore) / (double)std::max<benchmark::IterationCount>(1, state.iterations());
    const RECT rView = frame.pArea->m_cViewport.GetViewportRect();
    state.counters["view_width"] = (double)(rView.right - rView.left);
    state.counters["view_height"] = (double)(rView.bottom - rView.top);
}

// The anchor: the frame's bytes copied once.
void BM_FrameMemcpy(benchmark::State& state)
{
    const size_t nBytes = (size_t)CVideo::SCREENWIDTH * CVideo::SCREENHEIGHT * 4;
    std::vector<unsigned char> aFrom(nBytes, 0x5A), aTo(nBytes);
    for (auto _ : state) {
        std::memcpy(aTo.data(), aFrom.data(), nBytes);
        benchmark::DoNotOptimize(aTo.data());
        benchmark::ClobberMemory();
    }
}

constexpr int BENCH_AREAS = 12;
constexpr int BENCH_MEMBERS = 6;
constexpr int BENCH_LOCK_PAIRS = 40;

void BM_AsynchronousUpdateTwelveAreasSixMembers(benchmark::State& state)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CGameArea* pFirst = nullptr;
    for (int i = 0; i < BENCH_AREAS; ++i) {
        const std::string sName = "AR0" + std::to_string(100 + i);
        CGameArea* pArea = world.AddArea(sName.c_str(), 2000, 1500, i == 0);
        pFirst = pFirst != nullptr ? pFirst : pArea;
    }
    for (int i = 0; i < BENCH_MEMBERS; ++i)
        world.AddPartyMember(world.AddCreature(pFirst, POINT{100 + 40 * i, 100}));
    world.SetClock(1, true);
    for (auto _ : state)
        fixture.Tick();
}

// The anchor: the share holds of one pass, as plain reader locks.
void BM_SharedMutexPairs(benchmark::State& state)
{
    std::shared_mutex mutex;
    for (auto _ : state)
        for (int i = 0; i < BENCH_LOCK_PAIRS; ++i) {
            mutex.lock_shared();
            mutex.unlock_shared();
            benchmark::ClobberMemory();
        }
}

} // namespace

BENCHMARK(BM_WorldScreenFrame)
    ->ArgsProduct({{800, 1600}, {10, 50, 200}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsynchronousUpdateTwelveAreasSixMembers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SharedMutexPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisplayTextIntoAFullLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyBreakPrecomputedWidths)->Unit(benchmark::kMillisecond);
