// A million reads by names in two rule tables shaped as the game's ("MxSplWiz": nine spell
// levels by twenty class levels; "SaveWar": three saves by thirty levels): through the name
// index, and through the search that upper-cases both keys and scans the names on every
// read; beside a million look-ups in a key table of 200 names, the engine's hashed anchor.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/CString.h"
#include "sarnic/res/C2daTable.h"
#include "sarnic/res/CKeyTable.h"
#include "support/PlainSplit.h"

namespace {

constexpr int LOOKUPS = 1000000;

struct CBenchTable {
    std::string sText;
    std::vector<std::pair<CString, CString>> aKeys; // (column, row), lower case as callers pass them
};

CBenchTable MakeTable(const std::vector<std::string>& aColumns, int nRows)
{
    CBenchTable table;
    table.sText = "2DA V1.0\n0\n";
    for (const std::string& sColumn : aColumns)
        table.sText += sColumn + " ";
    table.sText += "\n";
    for (int r = 1; r <= nRows; ++r) {
        table.sText += std::to_string(r);
        for (size_t c = 0; c < aColumns.size(); ++c)
            table.sText += " " + std::to_string((r * 7 + (int)c) % 10);
        table.sText += "\n";
    }
    for (int i = 0; i < LOOKUPS; ++i) {
        CString sColumn(aColumns[(size_t)i * 7919 % aColumns.size()].c_str());
        sColumn.MakeLower();
        table.aKeys.push_back({sColumn, CString(std::to_string(i % nRows + 1).c_str())});
    }
    return table;
}

const CBenchTable& Table(int nWhich)
{
    static const CBenchTable s_spells = MakeTable({"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 20);
    static const CBenchTable s_saves = MakeTable({"FORTITUDE", "REFLEX", "WILL"}, 30);
    return nWhich == 0 ? s_spells : s_saves;
}

void BM_C2daTableGetAtIndexed(benchmark::State& state)
{
    const CBenchTable& data = Table((int)state.range(0));
    C2daTable table;
    table.ParseText(CString(data.sText.c_str()));
    for (auto _ : state)
        for (const auto& key : data.aKeys)
            benchmark::DoNotOptimize(table.GetAt(key.first, key.second).GetString());
    state.SetItemsProcessed(state.iterations() * LOOKUPS);
}

// The read without an index: both keys upper-cased, then the column names and the row names
// searched from the first, on the same names.
void BM_C2daTableGetAtScanned(benchmark::State& state)
{
    const CBenchTable& data = Table((int)state.range(0));
    std::vector<std::vector<std::string>> aLines = PlainSplit(data.sText);
    std::vector<CString> aColumns, aRows;
    for (const std::string& s : aLines[2])
        aColumns.push_back(CString(s.c_str()));
    for (size_t i = 3; i < aLines.size(); ++i)
        if (!aLines[i].empty())
            aRows.push_back(CString(aLines[i][0].c_str()));
    CString sDefault("0");
    for (auto _ : state) {
        for (const auto& key : data.aKeys) {
            CString sColumn = key.first, sRow = key.second;
            sColumn.MakeUpper();
            sRow.MakeUpper();
            const CString* pCell = &sDefault;
            for (size_t c = 0; c < aColumns.size(); ++c) {
                if (aColumns[c] != sColumn)
                    continue;
                for (size_t r = 0; r < aRows.size(); ++r)
                    if (aRows[r] == sRow) {
                        pCell = &aRows[r]; // the row's name stands for its cell: the search is what costs
                        break;
                    }
                break;
            }
            benchmark::DoNotOptimize(pCell->GetString());
        }
    }
    state.SetItemsProcessed(state.iterations() * LOOKUPS);
}

void BM_CKeyTableFindSameCount(benchmark::State& state)
{
    const CBenchTable& data = Table((int)state.range(0));
    CKeyTable table;
    std::vector<CResRef> aNames;
    for (int i = 0; i < 200; ++i)
        aNames.push_back(CResRef(("NAME" + std::to_string(i)).c_str()));
    table.AllocTable((DWORD)(CKEYTABLE_BASE_SLOTS + aNames.size() * 2));
    for (size_t i = 0; i < aNames.size(); ++i)
        table.Add(aNames[i], 1012, (DWORD)i);
    std::vector<int> aLookups;
    for (int i = 0; i < LOOKUPS; ++i)
        aLookups.push_back((int)((i * 7919u + data.aKeys.size()) % aNames.size()));
    for (auto _ : state)
        for (int nIndex : aLookups)
            benchmark::DoNotOptimize(table.Find(aNames[(size_t)nIndex], 1012));
    state.SetItemsProcessed(state.iterations() * LOOKUPS);
}

} // namespace

// Argument 0: "MxSplWiz"; 1: "SaveWar".
BENCHMARK(BM_C2daTableGetAtIndexed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_C2daTableGetAtScanned)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CKeyTableFindSameCount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
