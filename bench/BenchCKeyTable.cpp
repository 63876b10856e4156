// Look-ups in a key table of 100,000 entries sized as a load sizes it, beside the standard
// hash map on the same keys. The mean probe length shows how well the hash spreads names.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "sarnic/res/CKeyTable.h"

namespace {

constexpr int BENCH_ENTRIES = 100000;
constexpr int BENCH_LOOKUPS = 1000000;

struct CBenchKey {
    CResRef resRef;
    WORD nType;
};

// Names shaped like game data: a short prefix and a number, eight characters at most.
std::vector<CBenchKey> MakeKeys()
{
    const char* const apszPrefixes[] = {"AR", "SPWI", "CRE", "ITM", "BAM", "X"};
    const WORD anTypes[] = {1010, 1006, 1009, 1005, 1000, 1};
    std::vector<CBenchKey> aKeys;
    for (int i = 0; i < BENCH_ENTRIES; ++i) {
        std::string sNumber;
        for (int n = i; n > 0 || sNumber.empty(); n /= 36)
            sNumber.insert(sNumber.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36]);
        aKeys.push_back({CResRef((apszPrefixes[i % 6] + sNumber).c_str()), anTypes[i % 6]});
    }
    return aKeys;
}

struct CBenchData {
    std::vector<CBenchKey> aKeys = MakeKeys();
    std::vector<int> aLookups; // indices into aKeys, in random order with repeats

    CBenchData()
    {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> pick(0, BENCH_ENTRIES - 1);
        for (int i = 0; i < BENCH_LOOKUPS; ++i)
            aLookups.push_back(pick(random));
    }
};

const CBenchData& Data()
{
    static const CBenchData s_data;
    return s_data;
}

struct CMapKeyHash {
    size_t operator()(const std::pair<uint64_t, WORD>& key) const
    {
        return std::hash<uint64_t>()(key.first ^ ((uint64_t)key.second << 48) ^ key.second);
    }
};

uint64_t NameBits(const CResRef& resRef)
{
    uint64_t nBits;
    std::memcpy(&nBits, resRef.GetResRef(), sizeof(nBits));
    return nBits;
}

void BM_CKeyTableFind(benchmark::State& state)
{
    const CBenchData& data = Data();
    CKeyTable table;
    table.AllocTable((DWORD)(CKEYTABLE_BASE_SLOTS + (uint64_t)(BENCH_ENTRIES / 0.85)));
    for (int i = 0; i < BENCH_ENTRIES; ++i)
        table.Add(data.aKeys[i].resRef, data.aKeys[i].nType, (DWORD)i);

    for (auto _ : state) {
        for (int nIndex : data.aLookups) {
            const CBenchKey& key = data.aKeys[nIndex];
            benchmark::DoNotOptimize(table.Find(key.resRef, key.nType));
        }
    }
    state.SetItemsProcessed(state.iterations() * BENCH_LOOKUPS);

    uint64_t nProbes = 0, nLongest = 0;
    for (int nIndex : data.aLookups) {
        DWORD n = table.ProbeLength(data.aKeys[nIndex].resRef, data.aKeys[nIndex].nType);
        nProbes += n;
        nLongest = n > nLongest ? n : nLongest;
    }
    state.counters["mean_probe"] = (double)nProbes / BENCH_LOOKUPS;
    state.counters["longest_probe"] = (double)nLongest;
    state.counters["slots"] = (double)table.GetTableSize();
}
BENCHMARK(BM_CKeyTableFind)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapFind(benchmark::State& state)
{
    const CBenchData& data = Data();
    std::unordered_map<std::pair<uint64_t, WORD>, DWORD, CMapKeyHash> map;
    map.reserve(BENCH_ENTRIES);
    for (int i = 0; i < BENCH_ENTRIES; ++i)
        map.emplace(std::make_pair(NameBits(data.aKeys[i].resRef), data.aKeys[i].nType), (DWORD)i);

    for (auto _ : state) {
        for (int nIndex : data.aLookups) {
            const CBenchKey& key = data.aKeys[nIndex];
            benchmark::DoNotOptimize(map.find(std::make_pair(NameBits(key.resRef), key.nType)));
        }
    }
    state.SetItemsProcessed(state.iterations() * BENCH_LOOKUPS);
}
BENCHMARK(BM_UnorderedMapFind)->Unit(benchmark::kMillisecond);

} // namespace
