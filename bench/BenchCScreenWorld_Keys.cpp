// The world screen's keyboard: OnKeyDown over one frame that holds all 92 captured keys in a
// running game without panels, party or area, and a key map that binds none of them (so each
// key goes through the fixed keys and a miss over the key map's 372 entries; Space still
// toggles the pause), with the heap allocations per frame, beside a plain loop that looks
// each key up in the same key map (µs per frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "support/CountingAllocator.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

struct CBenchKeys {
    explicit CBenchKeys(CVideoFixture& video)
    {
        CTarsenSarnic& app = GameApp(video);
        AddGameAndCursor(app);
        m_pGame = app.GetObjectGame();
        if (m_pGame == nullptr)
            return;
        m_pGame->m_bGameRunning = 1;
        for (int i = 0; i < CORVGAME_KEYMAP_SIZE; ++i)
            m_pGame->m_aKeymap[i] = 0;
        app.m_pScreenWorld = &m_screen;
        for (int i = 0; i < CSCREENWORLD_NUM_KEYS; ++i)
            m_screen.m_aPressedKeys[i] = m_screen.m_aKeys[i].key;
    }
    ~CBenchKeys()
    {
        if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenWorld == &m_screen)
            g_pTarsenSarnic->m_pScreenWorld = nullptr;
    }
    COrvGame* m_pGame = nullptr;
    CScreenWorld m_screen;
};

#define BENCH_SETUP(video, keys)                                                                                       \
    CVideoFixture video(32);                                                                                           \
    if (!video.Ok()) {                                                                                                 \
        state.SkipWithError("no headless display");                                                                   \
        return;                                                                                                        \
    }                                                                                                                  \
    CBenchKeys keys(video);                                                                                            \
    if (keys.m_pGame == nullptr) {                                                                                     \
        state.SkipWithError("no game object");                                                                        \
        return;                                                                                                        \
    }

void BM_OnKeyDownOfAFullFrame(benchmark::State& state)
{
    BENCH_SETUP(video, keys)
    long nAllocations = 0;
    for (auto _ : state) {
        const long nBefore = s_nAllocations.load();
        keys.m_screen.OnKeyDown(CSCREENWORLD_NUM_KEYS);
        nAllocations += s_nAllocations.load() - nBefore;
    }
    state.counters["allocations_per_frame"] = (double)nAllocations / (double)state.iterations();
}
BENCHMARK(BM_OnKeyDownOfAFullFrame)->Unit(benchmark::kMicrosecond);

// The anchor: each of the frame's keys looked up in the key map, nothing run.
void BM_KeymapLookupOfTheSameFrame(benchmark::State& state)
{
    BENCH_SETUP(video, keys)
    for (auto _ : state)
        for (int i = 0; i < CSCREENWORLD_NUM_KEYS; ++i)
            benchmark::DoNotOptimize(CScreenWorld::FindKeymapEntry(*keys.m_pGame, keys.m_screen.m_aPressedKeys[i], 0));
}
BENCHMARK(BM_KeymapLookupOfTheSameFrame)->Unit(benchmark::kMicrosecond);

} // namespace
