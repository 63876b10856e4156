// Parsing a rule table of 20 columns: the rate in bytes of text per second, at several
// heights, so that a parse that is not linear in the text shows as a falling rate; beside a
// plain split of the same text into lines and words, each word its own string.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sarnic/res/C2daTable.h"
#include "support/PlainSplit.h"

namespace {

std::string MakeTable(int nRows, int nColumns)
{
    std::string s = "2DA V1.0\n****\n";
    for (int c = 0; c < nColumns; ++c)
        s += "COLUMN" + std::to_string(c) + " ";
    s += "\n";
    for (int r = 0; r < nRows; ++r) {
        s += "ROW" + std::to_string(r);
        for (int c = 0; c < nColumns; ++c)
            s += "\t" + std::to_string((r * 31 + c * 7) % 100000);
        s += "\r\n";
    }
    return s;
}

void BM_C2daTableParse(benchmark::State& state)
{
    CString sText(MakeTable((int)state.range(0), 20));
    for (auto _ : state) {
        C2daTable table;
        table.ParseText(sText);
        benchmark::DoNotOptimize(table.GetAt(19, (int)state.range(0) - 1).GetString());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * sText.GetLength());
}

void BM_PlainSplit(benchmark::State& state)
{
    std::string sText = MakeTable((int)state.range(0), 20);
    for (auto _ : state) {
        std::vector<std::vector<std::string>> aLines = PlainSplit(sText);
        benchmark::DoNotOptimize(aLines.back().size());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sText.size());
}

} // namespace

BENCHMARK(BM_C2daTableParse)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSplit)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
