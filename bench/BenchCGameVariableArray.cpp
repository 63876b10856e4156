// Variable look-ups in a table of 2,048 slots filled to 50, 90 and 99.9 %, hits and
// misses, beside the standard hash map of strings and the resource key table on the same
// names (at most 8 characters, so that all three hold the same keys).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Tarsen/game/CGameVariableArray.h"
#include "sarnic/res/CKeyTable.h"

namespace {

constexpr int BENCH_SLOTS = 2048;
constexpr int BENCH_LOOKUPS = 100000;

int EntriesFor(int nPerMille)
{
    return BENCH_SLOTS * nPerMille / 1000;
}

std::string Name(char chPrefix, int n)
{
    std::string sName(1, chPrefix);
    for (int i = 0; i < 5; ++i, n /= 36)
        sName += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36];
    return sName;
}

// The names stored, and the names asked: stored ones for hits, others for misses.
struct CBenchNames {
    std::vector<std::string> asStored;
    std::vector<std::string> asAsked;
    CBenchNames(int nEntries, bool bHits)
    {
        for (int i = 0; i < nEntries; ++i)
            asStored.push_back(Name('V', i * 7 + 3));
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> pick(0, nEntries - 1);
        for (int i = 0; i < BENCH_LOOKUPS; ++i)
            asAsked.push_back(bHits ? asStored[(size_t)pick(random)] : Name('M', pick(random)));
    }
};

void BM_CGameVariableArrayFind(benchmark::State& state)
{
    const CBenchNames names(EntriesFor((int)state.range(0)), state.range(1) != 0);
    CGameVariableArray table(BENCH_SLOTS);
    for (const std::string& sName : names.asStored) {
        CVariable variable;
        variable.SetName(sName.c_str());
        table.Add(&variable);
    }
    std::vector<CString> asAsked(names.asAsked.begin(), names.asAsked.end());
    for (auto _ : state)
        for (const CString& sName : asAsked)
            benchmark::DoNotOptimize(table.Find(sName));
    state.SetItemsProcessed(state.iterations() * (int64_t)asAsked.size());
    state.counters["slots"] = (double)table.GetSize();
}

void BM_UnorderedMapFind(benchmark::State& state)
{
    const CBenchNames names(EntriesFor((int)state.range(0)), state.range(1) != 0);
    std::unordered_map<std::string, int> map;
    for (const std::string& sName : names.asStored)
        map.emplace(sName, 0);
    for (auto _ : state)
        for (const std::string& sName : names.asAsked)
            benchmark::DoNotOptimize(map.find(sName));
    state.SetItemsProcessed(state.iterations() * (int64_t)names.asAsked.size());
}

void BM_CKeyTableFind(benchmark::State& state)
{
    const CBenchNames names(EntriesFor((int)state.range(0)), state.range(1) != 0);
    CKeyTable table;
    table.AllocTable((DWORD)BENCH_SLOTS);
    for (const std::string& sName : names.asStored)
        table.Add(CResRef(sName.c_str()), 1000, 0);
    std::vector<CResRef> aAsked;
    for (const std::string& sName : names.asAsked)
        aAsked.push_back(CResRef(sName.c_str()));
    for (auto _ : state)
        for (const CResRef& resRef : aAsked)
            benchmark::DoNotOptimize(table.Find(resRef, 1000));
    state.SetItemsProcessed(state.iterations() * (int64_t)aAsked.size());
}

// Arguments: the load per mille, then 1 for hits or 0 for misses.
BENCHMARK(BM_CGameVariableArrayFind)->ArgsProduct({{500, 900, 999}, {1, 0}});
BENCHMARK(BM_UnorderedMapFind)->ArgsProduct({{500, 900, 999}, {1, 0}});
BENCHMARK(BM_CKeyTableFind)->ArgsProduct({{500, 900, 999}, {1, 0}});

} // namespace
