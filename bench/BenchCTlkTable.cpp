// 100,000 fetches of random strrefs from a talk table of 10,000 entries whose texts carry
// tokens, brackets and line ends, so each fetch reads the file and replaces tokens; beside what
// a user writes for the job: the texts in one plain file, each read with pread at its offset
// and its tokens replaced with std::string's find and replace.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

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

std::string BenchText(int i)
{
    return "Line " + std::to_string(i) + ", <CHARNAME> of <PRO_HISHER> house [note " + std::to_string(i % 7) +
           "] speaks to <GABBER>.\r\n";
}

std::vector<DWORD> BenchStrrefs()
{
    std::mt19937 random(20261215);
    std::vector<DWORD> aStrrefs(BENCH_FETCHES);
    for (DWORD& nStrref : aStrrefs)
        nStrref = random() % BENCH_ENTRIES;
    return aStrrefs;
}

void BM_TlkFetchWithTokens(benchmark::State& state)
{
    CTempFolder folder;
    std::vector<fixtures::TlkEntry> aEntries(BENCH_ENTRIES);
    for (int i = 0; i < BENCH_ENTRIES; ++i)
        aEntries[i].sText = BenchText(i);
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
    const std::vector<DWORD> aStrrefs = BenchStrrefs();
    CTlkString result;
    for (auto _ : state) {
        for (DWORD nStrref : aStrrefs)
            table.Fetch(nStrref, result);
        benchmark::DoNotOptimize(result.m_sText.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * BENCH_FETCHES);
}

void BM_PlainFetchWithTokens(benchmark::State& state)
{
    CTempFolder folder;
    std::string sAll;
    std::vector<std::pair<off_t, size_t>> aSpans(BENCH_ENTRIES);
    for (int i = 0; i < BENCH_ENTRIES; ++i) {
        const std::string sText = BenchText(i);
        aSpans[(size_t)i] = {(off_t)sAll.size(), sText.size()};
        sAll += sText;
    }
    const std::string sPath = (folder.Path() / "plain.txt").string();
    fixtures::WriteFile(sPath, fixtures::Bytes(sAll.begin(), sAll.end()));
    const int fd = open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        state.SkipWithError("plain file not written");
        return;
    }
    const std::pair<std::string, std::string> aTokens[] = {
        {"<CHARNAME>", "Ann"}, {"<PRO_HISHER>", "her"}, {"<GABBER>", "the keeper"}};
    const std::vector<DWORD> aStrrefs = BenchStrrefs();
    std::string sText;
    for (auto _ : state) {
        for (DWORD nStrref : aStrrefs) {
            sText.resize(aSpans[nStrref].second);
            if (pread(fd, sText.data(), sText.size(), aSpans[nStrref].first) != (ssize_t)sText.size())
                sText.clear();
            for (const auto& token : aTokens)
                for (size_t nAt = sText.find(token.first); nAt != std::string::npos;
                     nAt = sText.find(token.first, nAt + token.second.size()))
                    sText.replace(nAt, token.first.size(), token.second);
        }
        benchmark::DoNotOptimize(sText.size());
    }
    close(fd);
    state.SetItemsProcessed(state.iterations() * BENCH_FETCHES);
}

} // namespace

BENCHMARK(BM_TlkFetchWithTokens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFetchWithTokens)->Unit(benchmark::kMillisecond);
