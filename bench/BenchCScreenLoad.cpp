// The load screen's scan of 200 saved games (a 1 MB game file and seven pictures each) from
// a warm cache, beside reading the same files' bytes: the ratio is the cost of the scan's
// parsing and bookkeeping over the reads it cannot avoid.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "fixtures/SaveFolderWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_SAVES = 200;
constexpr size_t BENCH_GAME_FILE_BYTES = 1024 * 1024;

struct CBenchSaves {
    CTestApplication app;
    CScreenLoad load;
    std::vector<std::string> asFiles;

    CBenchSaves()
    {
        AddGameAndCursor(static_cast<CTarsenSarnic&>(app.App()));
        static_cast<CTarsenSarnic&>(app.App()).m_pScreenLoad = &load;
        const std::string sSaveDir = app.Folder().Directory() + "mpsave/";
        for (int i = 0; i < BENCH_SAVES; ++i) {
            fixtures::SaveFolderDescription save;
            char szName[32];
            std::snprintf(szName, sizeof(szName), "%09d-Save", i);
            save.sName = szName;
            save.nGameTime = (uint32_t)i * 100;
            save.aVariables.emplace_back("CHAPTER", i % 4);
            save.bScreenshot = true;
            save.nPortraits = 6;
            fixtures::WriteSaveFolder(sSaveDir, app.Folder().Directory() + "outside/", save, nullptr);
            // Grown to a megabyte behind its table, as a long game's file is.
            const std::string sGame = sSaveDir + save.sName + "/VELKARA2.GAM";
            std::filesystem::resize_file(sGame, BENCH_GAME_FILE_BYTES);
            for (const auto& entry : std::filesystem::directory_iterator(sSaveDir + save.sName))
                asFiles.push_back(entry.path().string());
        }
    }
};

CBenchSaves& Saves()
{
    static CBenchSaves s_saves;
    return s_saves;
}

void BM_ReadSaveFiles(benchmark::State& state)
{
    CBenchSaves& saves = Saves();
    std::vector<char> buffer(BENCH_GAME_FILE_BYTES);
    for (auto _ : state) {
        size_t nTotal = 0;
        for (const std::string& sFile : saves.asFiles) {
            FILE* pFile = std::fopen(sFile.c_str(), "rb");
            if (pFile == nullptr)
                continue;
            size_t nRead;
            while ((nRead = std::fread(buffer.data(), 1, buffer.size(), pFile)) > 0)
                nTotal += nRead;
            std::fclose(pFile);
        }
        benchmark::DoNotOptimize(nTotal);
    }
}
BENCHMARK(BM_ReadSaveFiles)->Unit(benchmark::kMillisecond);

void BM_ScanSaveFolder(benchmark::State& state)
{
    CBenchSaves& saves = Saves();
    for (auto _ : state) {
        saves.load.RefreshGameSlots();
        benchmark::DoNotOptimize(saves.load.GetNumGameSlots());
    }
    saves.load.FreeGameSlots();
}
BENCHMARK(BM_ScanSaveFolder)->Unit(benchmark::kMillisecond);

} // namespace
