// 10,000 upgrades of an old creature file ("CRE V2.0") to "CRE V2.2" as the creature reader
// makes them (copy, V2.0 to V2.1, spell growth, V2.1 to V2.2), of a caster whose master lists
// hold 200 spells, knowing every one and holding 100 memorisations; beside memcpy of the same
// bytes, the least any upgrade costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tarsen/game/CCreatureUpgradeTables.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/CreatureWriter.h"
#include "support/TestWorld.h"

namespace {

constexpr int BENCH_UPGRADES = 10000;
constexpr int BENCH_SPELLS = 200;
constexpr int BENCH_MEMORISED = 100;

std::string SpellName(int n)
{
    // Names run from SPWI100 to SPWI299 here; from n = 900 on they would pass eight characters.
    return "SPWI" + std::to_string(100 + n);
}

// The world with its master lists, and the caster's V2.0 image.
struct CBenchCaster {
    CTestWorld world;
    fixtures::Bytes image;
    CBenchCaster()
    {
        CRuleTableSet tables = world.Rules();
        // The seventh column counts from 1 where the creature's own records below count from 0:
        // spell 10 has "2" here and 1 there.
        for (int n = 0; n < BENCH_SPELLS; ++n)
            tables.Row("LISTSPLL", std::to_string(n), {"0", "0", "0", "0", "0", "0", std::to_string(1 + n % 9),
                                                       SpellName(n)});
        world.UseRules(tables);
        fixtures::CreatureDescription c;
        c.sVersion = "V2.0";
        c.aFields = {{"hp", 20}, {"maxHp", 20}, {"con", 10}};
        c.aOldBytes = {{731, 1}, {564, 12}};
        for (int n = 0; n < BENCH_SPELLS; ++n)
            c.aOldKnown.push_back({SpellName(n), (uint16_t)(n % 9), 1});
        // One entry per spell, with the flag set on even n. These are the first 100 known spells,
        // so the caster knows each spell it has memorised.
        for (int n = 0; n < BENCH_MEMORISED; ++n)
            c.aOldMemorisations.push_back({(uint16_t)(n % 9), 1, {{SpellName(n), n % 2 == 0}}});
        image = fixtures::WriteCreature(c);
    }
};

CBenchCaster& Caster()
{
    // Built on the first call and never deleted, so repeated benchmark runs share one world and no
    // destructor runs at exit.
    static CBenchCaster* s_pCaster = new CBenchCaster;
    return *s_pCaster;
}

void BM_UpgradeV20(benchmark::State& state)
{
    CBenchCaster& caster = Caster();
    COrvGame& game = caster.world.Game();
    const fixtures::Bytes& image = caster.image;
    // Kept outside the loops so that later passes reuse the capacity instead of allocating again.
    std::vector<BYTE> aV21, aV22;
    for (auto _ : state) {
        for (int n = 0; n < BENCH_UPGRADES; ++n) {
            // The first step changes the buffer in place, so the room for its growth is there
            // beforehand, zeroed, and each pass starts again from the V2.0 bytes.
            aV21.assign(image.size() + CCREATUREUPGRADE_V20_GROWTH, 0);
            memcpy(aV21.data(), image.data(), image.size());
            DWORD nSize = (DWORD)aV21.size();
            CString sReason;
            LONG nGrowth = 0;
            // The || keeps the growth from being read out of a buffer that the first step failed
            // to bring to V2.1.
            if (!COrvGame::UpgradeCreatureData(aV21.data(), nSize, sReason) ||
                !game.GetCreatureV21SpellGrowth(aV21.data(), nSize, nGrowth, sReason)) {
                state.SkipWithError(sReason.GetString());
                return;
            }
            aV22.resize(nSize + CCREATUREUPGRADE_V22_GROWTH + nGrowth);
            game.UpgradeCreatureV21(aV22.data(), (DWORD)aV22.size(), aV21.data(), nSize, sReason);
            benchmark::DoNotOptimize(aV22.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * BENCH_UPGRADES);
    state.counters["bytes"] = (double)image.size();
}
// An iteration is 10,000 upgrades, so 1 ms means 100 ns for each.
BENCHMARK(BM_UpgradeV20)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state)
{
    const fixtures::Bytes& image = Caster().image;
    std::vector<BYTE> aCopy(image.size() + CCREATUREUPGRADE_V20_GROWTH);
    for (auto _ : state) {
        for (int n = 0; n < BENCH_UPGRADES; ++n) {
            memcpy(aCopy.data(), image.data(), image.size());
            // Together with the clobber below, this keeps the compiler from removing copies that
            // nothing reads.
            benchmark::DoNotOptimize(aCopy.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * BENCH_UPGRADES);
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

} // namespace
