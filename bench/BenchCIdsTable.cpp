// Parsing a numbered list (decimal and hexadecimal numbers, one name a line): the rate in
// bytes of text per second at several lengths, beside a plain split of the same text into
// lines and words, each word its own string.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sarnic/res/CIdsTable.h"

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
        std::vector<std::vector<std::string>> aLines;
        std::vector<std::string>* pLine = &aLines.emplace_back();
        const char* p = sText.data();
        const char* pEnd = p + sText.size();
        while (p < pEnd) {
            if (*p == '\n') {
                pLine = &aLines.emplace_back();
                ++p;
            } else if (*p == ' ' || *p == '\t' || *p == '\r') {
                ++p;
            } else {
                const char* pWord = p;
                while (p < pEnd && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
                    ++p;
                pLine->emplace_back(pWord, p);
            }
        }
        benchmark::DoNotOptimize(aLines.back().size());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sText.size());
}

} // namespace

BENCHMARK(BM_CIdsTableParse)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdsPlainSplit)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
