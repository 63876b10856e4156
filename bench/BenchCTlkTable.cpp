// 100,000 fetches of random strrefs from a talk table of 10,000 entries whose texts carry
// tokens, brackets and line ends, so each fetch reads the file and replaces tokens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "sarnic/sound/CTlkString.h"
#include "sarnic/res/CTlkTable.h"
#include "support/TempFolder.h"
#include "fixtures/TlkWriter.h"

namespace {

constexpr int BENCH_ENTRIES = 10000;
constexpr int BENCH_FETCHES = 100000;

void BM_TlkFetchWithTokens(benchmark::State& state)
{
    CTempFolder folder;
    std::vector<fixtures::TlkEntry> aEntries(BENCH_ENTRIES);
    for (int i = 0; i < BENCH_ENTRIES; ++i)
        aEntries[i].sText = "Line " + std::to_string(i) + ", <CHARNAME> of <PRO_HISHER> house [note " +
                            std::to_string(i % 7) + "] speaks to <GABBER>.\r\n";
    std::string sPath = (folder.Path() / "dialog.tlk").string();
    fixtures::WriteFile(sPath, fixtures::WriteTlkFile(aEntries));
    CTlkTable table;
    if (!table.AddTlkFile(sPath.c_str(), 0, 0, TRUE)) {
        state.SkipWithError("talk table not written");
        return;
    }
    table.SetToken("CHARNAME", "Ann");
    table.SetToken("PRO_HISHER", "her");
    table.SetToken("GABBER", "the keeper");
    std::mt19937 random(20261215);
    std::vector<DWORD> aStrrefs(BENCH_FETCHES);
    for (DWORD& nStrref : aStrrefs)
        nStrref = random() % BENCH_ENTRIES;
    CTlkString result;
    for (auto _ : state) {
        for (DWORD nStrref : aStrrefs)
            table.Fetch(nStrref, result);
        benchmark::DoNotOptimize(result.m_sText.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * BENCH_FETCHES);
}

} // namespace

BENCHMARK(BM_TlkFetchWithTokens)->Unit(benchmark::kMillisecond);
