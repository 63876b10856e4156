// Parsing a numbered list (decimal and hexadecimal numbers, one name a line): the rate in
// bytes of text per second at several lengths, beside a plain split of the same text into
// lines and words, each word its own string.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sarnic/res/CIdsTable.h"
#include "support/PlainSplit.h"

namespace {

std::string MakeList(int nEntries)
{
    std::string s = "IDS V1.0\r\n";
    char szLine[64];
    for (int i = 0; i < nEntries; ++i) {
        if (i % 4 == 3)
            std::snprintf(szLine, sizeof(szLine), "0x%04x FLAG_%d\r\n", i, i);
        else
            std::snprintf(szLine, sizeof(szLine), "%d ENTRY_NAME_%d\r\n", i, i);
        s += szLine;
    }
    return s;
}

void BM_CIdsTableParse(benchmark::State& state)
{
    CString sText(MakeList((int)state.range(0)));
    for (auto _ : state) {
        CIdsTable table;
        table.ParseText(sText, TRUE);
        benchmark::DoNotOptimize(table.FindById((int32_t)state.range(0) - 1));
    }
    state.SetBytesProcessed((int64_t)state.iterations() * sText.GetLength());
}

void BM_IdsPlainSplit(benchmark::State& state)
{
    std::string sText = MakeList((int)state.range(0));
    for (auto _ : state) {
        std::vector<std::vector<std::string>> aLines = PlainSplit(sText);
        benchmark::DoNotOptimize(aLines.back().size());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sText.size());
}

} // namespace

BENCHMARK(BM_CIdsTableParse)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdsPlainSplit)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
