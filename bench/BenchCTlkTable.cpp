// 100,000 fetches of random strrefs from a talk table of 10,000 entries whose texts carry
// tokens, brackets and line ends, so each fetch reads the entry and its text from the file and
// resolves the text; beside what a user writes for the job: the same file read with pread,
// the entry and then its text, and the text resolved with std::string's find, erase and
// replace.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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

// The same file and the same job by hand: the entry's record read with pread at its place,
// then its text at the offset the record gives; carriage returns, bracket groups and one
// final line feed removed, and the tokens replaced, with std::string's find, erase and
// replace.
void BM_PlainFetchWithTokens(benchmark::State& state)
{
    CTempFolder folder;
    std::vector<fixtures::TlkEntry> aEntries(BENCH_ENTRIES);
    for (int i = 0; i < BENCH_ENTRIES; ++i)
        aEntries[i].sText = BenchText(i);
    const std::string sPath = (folder.Path() / "dialog.tlk").string();
    fixtures::WriteFile(sPath, fixtures::WriteTlkFile(aEntries));
    const int fd = open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
    unsigned char aHeader[18];
    if (fd < 0 || pread(fd, aHeader, sizeof(aHeader), 0) != (ssize_t)sizeof(aHeader)) {
        state.SkipWithError("talk table not written");
        return;
    }
    auto U32 = [](const unsigned char* p) { return (uint32_t)p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; };
    const off_t nData = U32(aHeader + 14);
    const std::pair<std::string, std::string> aTokens[] = {
        {"<CHARNAME>", "Ann"}, {"<PRO_HISHER>", "her"}, {"<GABBER>", "the keeper"}};
    auto fetch = [&](DWORD nStrref, std::string& sText) {
        unsigned char aEntry[26];
        sText.clear();
        if (pread(fd, aEntry, sizeof(aEntry), 18 + 26 * (off_t)nStrref) != (ssize_t)sizeof(aEntry) ||
            (aEntry[0] & 1) == 0)
            return;
        sText.resize(U32(aEntry + 22));
        if (pread(fd, sText.data(), sText.size(), nData + U32(aEntry + 18)) != (ssize_t)sText.size())
            sText.clear();
        sText.erase(std::remove(sText.begin(), sText.end(), '\r'), sText.end());
        for (size_t nOpen = sText.find('['); nOpen != std::string::npos; nOpen = sText.find('[', nOpen)) {
            const size_t nClose = sText.find(']', nOpen);
            if (nClose == std::string::npos)
                break;
            sText.erase(nOpen, nClose - nOpen + 1);
        }
        for (const auto& token : aTokens)
            for (size_t nAt = sText.find(token.first); nAt != std::string::npos;
                 nAt = sText.find(token.first, nAt + token.second.size()))
                sText.replace(nAt, token.first.size(), token.second);
        if (!sText.empty() && sText.back() == '\n')
            sText.pop_back();
    };
    // The anchor gives what the table gives.
    CTlkTable table;
    table.AddTlkFile(sPath.c_str(), 0, 0, TRUE);
    table.SetToken("CHARNAME", "Ann");
    table.SetToken("PRO_HISHER", "her");
    table.SetToken("GABBER", "the keeper");
    std::string sText;
    for (DWORD nStrref : {0u, 5u, 9999u}) {
        CTlkString result;
        table.Fetch(nStrref, result);
        fetch(nStrref, sText);
        if (sText != result.m_sText.Str()) {
            state.SkipWithError("the plain fetch resolves otherwise than the table");
            close(fd);
            return;
        }
    }
    const std::vector<DWORD> aStrrefs = BenchStrrefs();
    for (auto _ : state) {
        for (DWORD nStrref : aStrrefs)
            fetch(nStrref, sText);
        benchmark::DoNotOptimize(sText.size());
    }
    close(fd);
    state.SetItemsProcessed(state.iterations() * BENCH_FETCHES);
}

} // namespace

BENCHMARK(BM_TlkFetchWithTokens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFetchWithTokens)->Unit(benchmark::kMillisecond);
