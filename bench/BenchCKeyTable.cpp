// Look-ups in key tables of 1,000 to 1,000,000 entries sized as a load sizes them, beside
// the standard hash map on the same keys (a packed 64-bit name and the type). The mean
// probe length shows how well the hash spreads names.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "sarnic/res/CKeyTable.h"

namespace {

// Fewer look-ups in the largest table, whose probes run long.
int LookupsFor(int nEntries)
{
    return nEntries >= 1000000 ? 5000 : 200000;
}

struct CBenchKey {
    CResRef resRef;
    WORD nType;
};

// Names shaped like game data: a short prefix and a number, eight characters at most.
std::vector<CBenchKey> MakeKeys(int nEntries)
{
    // The two arrays run in parallel: i % 6 picks a prefix and its type together. The longest
    // prefix has four letters and the largest index, 999999, takes four digits in base 36, so no
    // name passes eight characters.
    const char* const apszPrefixes[] = {"AR", "SPWI", "CRE", "ITM", "BAM", "X"};
    const WORD anTypes[] = {1010, 1006, 1009, 1005, 1000, 1};
    std::vector<CBenchKey> aKeys;
    for (int i = 0; i < nEntries; ++i) {
        std::string sNumber;
        // Writes i in base 36, each new digit going to the front; the empty test gives 0 its one
        // digit. For i = 37 this makes 11, and 37 % 6 = 1 makes the key SPWI11 of type 1006.
        for (int n = i; n > 0 || sNumber.empty(); n /= 36)
            sNumber.insert(sNumber.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36]);
        aKeys.push_back({CResRef((apszPrefixes[i % 6] + sNumber).c_str()), anTypes[i % 6]});
    }
    return aKeys;
}

struct CBenchData {
    std::vector<CBenchKey> aKeys;
    std::vector<int> aLookups; // indices into aKeys, in random order with repeats

    explicit CBenchData(int nEntries) : aKeys(MakeKeys(nEntries))
    {
        // The fixed seed draws the same indices on each run, so timings can be compared between
        // runs.
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> pick(0, nEntries - 1);
        for (int i = 0; i < LookupsFor(nEntries); ++i)
            aLookups.push_back(pick(random));
    }
};

const CBenchData& Data(int nEntries)
{
    // Keys are built once per size and then shared, so both benchmarks look up the same names in
    // the same order. A std::map keeps its elements in place, so references handed out earlier
    // survive later insertions.
    static std::map<int, CBenchData> s_data;
    auto it = s_data.find(nEntries);
    if (it == s_data.end())
        it = s_data.emplace(nEntries, CBenchData(nEntries)).first;
    return it->second;
}

struct CMapKeyHash {
    size_t operator()(const std::pair<uint64_t, WORD>& key) const
    {
        // The type goes into the top and the bottom 16 bits, so one name under two types gives the
        // hash two different inputs.
        return std::hash<uint64_t>()(key.first ^ ((uint64_t)key.second << 48) ^ key.second);
    }
};

uint64_t NameBits(const CResRef& resRef)
{
    uint64_t nBits;
    // Copies eight bytes whatever the name's length, so the bytes after a short name are part of
    // the key and must match for equal names.
    std::memcpy(&nBits, resRef.GetResRef(), sizeof(nBits));
    return nBits;
}

void BM_CKeyTableFind(benchmark::State& state)
{
    const int nEntries = (int)state.range(0);
    const CBenchData& data = Data(nEntries);
    CKeyTable table;
    // Asks for the base slots plus room for a load of 85 %: 1000 entries add 1176 slots.
    table.AllocTable((DWORD)(CKEYTABLE_BASE_SLOTS + (uint64_t)(nEntries / 0.85)));
    for (int i = 0; i < nEntries; ++i)
        table.Add(data.aKeys[i].resRef, data.aKeys[i].nType, (DWORD)i);

    for (auto _ : state) {
        for (int nIndex : data.aLookups) {
            const CBenchKey& key = data.aKeys[nIndex];
            benchmark::DoNotOptimize(table.Find(key.resRef, key.nType));
        }
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)data.aLookups.size());

    // Probes are counted after the timed loop, so they cost it nothing; a key drawn twice weighs
    // twice in the mean.
    uint64_t nProbes = 0, nLongest = 0;
    for (int nIndex : data.aLookups) {
        DWORD n = table.ProbeLength(data.aKeys[nIndex].resRef, data.aKeys[nIndex].nType);
        nProbes += n;
        nLongest = n > nLongest ? n : nLongest;
    }
    state.counters["mean_probe"] = (double)nProbes / (double)data.aLookups.size();
    state.counters["longest_probe"] = (double)nLongest;
    state.counters["slots"] = (double)table.GetTableSize();
}
BENCHMARK(BM_CKeyTableFind)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapFind(benchmark::State& state)
{
    const int nEntries = (int)state.range(0);
    const CBenchData& data = Data(nEntries);
    std::unordered_map<std::pair<uint64_t, WORD>, DWORD, CMapKeyHash> map;
    map.reserve((size_t)nEntries);
    for (int i = 0; i < nEntries; ++i)
        map.emplace(std::make_pair(NameBits(data.aKeys[i].resRef), data.aKeys[i].nType), (DWORD)i);

    for (auto _ : state) {
        for (int nIndex : data.aLookups) {
            const CBenchKey& key = data.aKeys[nIndex];
            // The name is packed inside the timed loop, so the map's figure includes that copy.
            benchmark::DoNotOptimize(map.find(std::make_pair(NameBits(key.resRef), key.nType)));
        }
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)data.aLookups.size());
}
BENCHMARK(BM_UnorderedMapFind)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
