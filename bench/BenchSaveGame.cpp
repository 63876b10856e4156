// A whole save and load of a game with 6 party and 60 other characters in 12 areas, beside the
// save archive alone over the same working files and zlib at level 1 over their bytes. The
// load runs with a caller's bar, as the load screen's does, and reports the time it slept for
// the loading screen, in its reader and in the variable table's adds (sleep_ms, per load).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/GameImageWriter.h"
#include "fixtures/WorldMapWriter.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

constexpr int BENCH_AREAS = 12;
constexpr LPCSTR BENCH_SAVE = "000000005-Bench";

BOOL PlentyOfSpace(LPCSTR, uint64_t& nFreeSectors, uint64_t& nSectorBytes, uint64_t& nFreeBytes)
{
    nFreeSectors = 1u << 30;
    nSectorBytes = 4096;
    nFreeBytes = (uint64_t)1 << 40;
    return TRUE;
}

// The game, its world map and 12 loaded areas; the first save is made when it is built.
struct CBenchSave {
    CBenchSave()
    {
        COrvGame::s_pfnSaveSpace = PlentyOfSpace;
        COrvGame::s_nLoadYieldMs = 60;
        CGameSprite::s_nConstructionYield = 0;
        fixtures::WorldMapDescription worldMapText;
        fixtures::ParseWorldMap("map WMBACK0 640 480 WMICONS\narea AR0100 0x7 10 20\n", worldMapText, nullptr);
        const fixtures::Bytes worldMap = fixtures::WriteWorldMap(worldMapText);
        world.Resources().Add("WORLDMAP.WMP", worldMap);
        world.UseRules(world.Rules());
        for (int n = 0; n < BENCH_AREAS; ++n) {
            const std::string sName = "AR01" + std::string(n < 10 ? "0" : "") + std::to_string(n);
            world.AddArea(sName.c_str())->m_bLoaded = TRUE;
        }
        const fixtures::Bytes image = fixtures::WriteGameImage(fixtures::CrowdedGame(6, 60, 512));
        Game().Unmarshal(image.data(), (DWORD)image.size(), FALSE);
        Game().m_aWorldMaps[0].Unmarshal(worldMap.data(), (DWORD)worldMap.size(), CResRef("WORLDMAP"));
        Game().m_sSaveGame = BENCH_SAVE;
        Game().SaveGame(0, 0, 0);
    }
    COrvGame& Game() { return world.Game(); }
    fs::path Root() { return world.Resources().Application().Folder().Path(); }
    CTestWorld world;
};

CBenchSave& BenchSave()
{
    static CBenchSave* s_pSave = new CBenchSave;
    return *s_pSave;
}

void BM_SaveGame(benchmark::State& state)
{
    CBenchSave& save = BenchSave();
    for (auto _ : state)
        benchmark::DoNotOptimize(save.Game().SaveGame(0, 0, 0));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_WriteSaveArchiveAlone(benchmark::State& state)
{
    CBenchSave& save = BenchSave();
    CDimm& dimm = save.world.App().cDimm;
    for (auto _ : state) {
        state.PauseTiming();
        dimm.DeleteDirectoryFiles(save.Game().m_sTempSaveDirectory);
        dimm.CopyDirectory(save.Game().m_sTemporaryDirectory, save.Game().m_sTempSaveDirectory);
        state.ResumeTiming();
        benchmark::DoNotOptimize(dimm.WriteSaveArchive(save.Game().m_sTempSaveDirectory));
    }
    dimm.DeleteDirectoryFiles(save.Game().m_sTempSaveDirectory);
}
BENCHMARK(BM_WriteSaveArchiveAlone)->Unit(benchmark::kMillisecond);

void BM_Zlib1OfTheWorkingFiles(benchmark::State& state)
{
    CBenchSave& save = BenchSave();
    std::vector<BYTE> aBytes;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(save.Root() / "temp", error)) {
        std::ifstream file(entry.path(), std::ios::binary);
        aBytes.insert(aBytes.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::vector<BYTE> aOut(compressBound((uLong)aBytes.size()));
    for (auto _ : state) {
        uLongf nOut = (uLongf)aOut.size();
        compress2(aOut.data(), &nOut, aBytes.data(), (uLong)aBytes.size(), 1);
        benchmark::DoNotOptimize(nOut);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aBytes.size());
}
BENCHMARK(BM_Zlib1OfTheWorkingFiles)->Unit(benchmark::kMillisecond);

// Last: a load replaces the game, whose areas then wait to be entered.
void BM_LoadGame(benchmark::State& state)
{
    CBenchSave& save = BenchSave();
    COrvGame::s_nLoadSleptMs = 0;
    CGameVariableArray::s_nLoadSleptMs = 0;
    CProgressBar& bar = save.world.App().m_cProgressBar;
    for (auto _ : state) {
        state.PauseTiming();
        // The bar the load screen's loading screen shows, which the load adds to.
        bar.m_nActionDone = 0;
        bar.m_nActionTarget = 8000000;
        save.Game().m_sSaveGame = BENCH_SAVE;
        state.ResumeTiming();
        benchmark::DoNotOptimize(save.Game().LoadGame(0, 1));
    }
    state.counters["sleep_ms"] =
        benchmark::Counter((double)(COrvGame::s_nLoadSleptMs + CGameVariableArray::s_nLoadSleptMs) /
                           (double)state.iterations());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

} // namespace
