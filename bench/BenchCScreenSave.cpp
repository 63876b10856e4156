// The save screen's listing of 100 saved games (a 256 KB game file and seven pictures each)
// from a warm cache, beside reading the same files' bytes with std::ifstream: the ratio is the
// cost of the listing's parsing and bookkeeping over the reads it cannot avoid.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "fixtures/SaveFolderWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_SAVE_FOLDERS = 100;
// The reading benchmark sizes its buffer by this too, so one read takes a whole game file.
constexpr size_t BENCH_SAVE_GAME_BYTES = 256 * 1024;

// Writes the folders once into the test application's own directory and gathers every file path
// for the raw read. The application is declared before the screen, so the screen is destroyed
// first, while the application still stands.
struct CBenchSaveFolders {
    CTestApplication app;
    CScreenSave save;
    std::vector<std::string> asFiles;

    CBenchSaveFolders()
    {
        AddGameAndCursor(static_cast<CTarsenSarnic&>(app.App()));
        static_cast<CTarsenSarnic&>(app.App()).m_pScreenSave = &save;
        const std::string sSaveDir = app.Folder().Directory() + "mpsave/";
        for (int i = 0; i < BENCH_SAVE_FOLDERS; ++i) {
            fixtures::SaveFolderDescription folder;
            char szName[32];
            std::snprintf(szName, sizeof(szName), "%09d-Save", i + 4);
            // Nine digits, zero-padded: i = 0 gives "000000004-Save" and i = 99 gives
            // "000000103-Save".
            folder.sName = szName;
            folder.nGameTime = (uint32_t)i * 100;
            folder.aVariables.emplace_back("CHAPTER", i % 4);
            folder.bScreenshot = true;
            folder.nPortraits = 6;
            fixtures::WriteSaveFolder(sSaveDir, app.Folder().Directory() + "outside/", folder, nullptr);
            const std::string sGame = sSaveDir + folder.sName + "/VELKARA2.GAM";
            // Brings the game file to exactly 256 KB whatever length the writer gave it; bytes
            // added past the written content read as zero.
            std::filesystem::resize_file(sGame, BENCH_SAVE_GAME_BYTES);
            for (const auto& entry : std::filesystem::directory_iterator(sSaveDir + folder.sName))
                asFiles.push_back(entry.path().string());
        }
    }
    // The screen is ours, not the application's to delete.
    ~CBenchSaveFolders() { static_cast<CTarsenSarnic&>(app.App()).m_pScreenSave = nullptr; }
};

CBenchSaveFolders& SaveFolders()
{
    // Built on the first call and kept until the program ends. Both benchmarks call this before
    // their timed loop, so writing the folders is not measured.
    static CBenchSaveFolders s_folders;
    return s_folders;
}

void BM_ReadSaveFolderBytes(benchmark::State& state)
{
    CBenchSaveFolders& folders = SaveFolders();
    std::vector<char> buffer(BENCH_SAVE_GAME_BYTES);
    for (auto _ : state) {
        size_t nTotal = 0;
        for (const std::string& sFile : folders.asFiles) {
            std::ifstream file(sFile, std::ios::binary);
            // A short read sets the fail state but still delivers bytes, so gcount() keeps the
            // tail in the sum. A file of exactly 256 KB fills the buffer once, and the next read
            // returns nothing and ends the loop.
            while (file.read(buffer.data(), (std::streamsize)buffer.size()) || file.gcount() > 0)
                nTotal += (size_t)file.gcount();
        }
        benchmark::DoNotOptimize(nTotal);
    }
}
BENCHMARK(BM_ReadSaveFolderBytes)->Unit(benchmark::kMillisecond);

void BM_ListSaveFolders(benchmark::State& state)
{
    CBenchSaveFolders& folders = SaveFolders();
    for (auto _ : state) {
        folders.save.SetMode(CSCREENSAVE_MODE_RETURN);
        benchmark::DoNotOptimize(folders.save.GetNumGameSlots());
        // Dropped inside the timed loop, so the next pass does not start with this pass's slots;
        // the cost of clearing is part of the figure.
        folders.save.ClearGameSlots();
    }
}
BENCHMARK(BM_ListSaveFolders)->Unit(benchmark::kMillisecond);

} // namespace
