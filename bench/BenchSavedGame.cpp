// The game file of a game with 6 party and 60 other characters and 2,048 variables: Marshal
// and Unmarshal without the loading screen's sleeps, beside memcpy of the same bytes and
// zlib at level 1 (what the save archive does with them).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/GameImageWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

// One game read from the image, kept for every benchmark.
struct CBenchGame {
    CBenchGame()
    {
        // These are statics, shared by the whole process, so they are set before the Unmarshal
        // below and stay in force for the benchmarks that follow.
        COrvGame::s_nLoadYieldMs = 0;
        CGameVariableArray::s_nLoadYieldMs = 0;
        CGameSprite::s_nConstructionYield = 0;
        AddGameAndCursor(static_cast<CTarsenSarnic&>(application.App()));
        Game().GetVariables()->Resize(CORVGAME_VARIABLES_IN_GAME);
        const fixtures::Bytes image = fixtures::WriteGameImage(fixtures::CrowdedGame(6, 60, 2048));
        Game().Unmarshal(image.data(), (DWORD)image.size(), FALSE);
        // The image kept is Marshal's own output, not the fixture's bytes, so that Unmarshal,
        // memcpy and zlib all work on what Marshal writes. Marshal hands over a new[] buffer,
        // which the caller must free with delete[].
        BYTE* pImage = nullptr;
        DWORD nImage = 0;
        Game().Marshal(&pImage, &nImage, FALSE);
        aImage.assign(pImage, pImage + nImage);
        delete[] pImage;
    }
    COrvGame& Game() { return *static_cast<CTarsenSarnic&>(application.App()).m_pObjectGame; }
    CTestApplication application;
    std::vector<BYTE> aImage;
};

CBenchGame& BenchGame()
{
    // Built on the first call, before that benchmark's timed loop, and then shared by all of them.
    // It is never deleted, so no game is torn down at exit.
    static CBenchGame* s_pGame = new CBenchGame;
    return *s_pGame;
}

void BM_SavedGameMarshal(benchmark::State& state)
{
    CBenchGame& game = BenchGame();
    for (auto _ : state) {
        BYTE* pImage = nullptr;
        DWORD nImage = 0;
        game.Game().Marshal(&pImage, &nImage, FALSE);
        benchmark::DoNotOptimize(pImage);
        // The buffer is new on each pass and is freed inside the timed loop, so the result
        // includes its allocation and release.
        delete[] pImage;
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)game.aImage.size());
}
BENCHMARK(BM_SavedGameMarshal)->Unit(benchmark::kMillisecond);

void BM_SavedGameUnmarshal(benchmark::State& state)
{
    CBenchGame& game = BenchGame();
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the game and its variable table is left out of the time, so that each timed
        // Unmarshal does not load over the previous pass's game.
        game.Game().DestroyGame(0, 0);
        game.Game().GetVariables()->Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            game.Game().Unmarshal(game.aImage.data(), (DWORD)game.aImage.size(), FALSE));
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)game.aImage.size());
}
BENCHMARK(BM_SavedGameUnmarshal)->Unit(benchmark::kMillisecond);

void BM_SavedGameMemcpy(benchmark::State& state)
{
    const std::vector<BYTE>& aImage = BenchGame().aImage;
    // Allocated once outside the loop: the anchor times the copy alone.
    std::vector<BYTE> aCopy(aImage.size());
    for (auto _ : state) {
        memcpy(aCopy.data(), aImage.data(), aImage.size());
        benchmark::DoNotOptimize(aCopy.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aImage.size());
}
BENCHMARK(BM_SavedGameMemcpy);

void BM_SavedGameZlib1(benchmark::State& state)
{
    const std::vector<BYTE>& aImage = BenchGame().aImage;
    // compressBound gives the largest size the output can reach, so compress2 cannot run out of
    // room.
    std::vector<BYTE> aOut(compressBound((uLong)aImage.size()));
    for (auto _ : state) {
        // nOut is the room available on entry and the compressed size on return, so it must be
        // reset on each pass.
        uLongf nOut = (uLongf)aOut.size();
        compress2(aOut.data(), &nOut, aImage.data(), (uLong)aImage.size(), 1);
        benchmark::DoNotOptimize(nOut);
    }
    // Counts the bytes going in, not the compressed ones, so the rate compares directly with the
    // other three.
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aImage.size());
}
BENCHMARK(BM_SavedGameZlib1)->Unit(benchmark::kMillisecond);

} // namespace
