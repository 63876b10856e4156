// A creature's full recompute (Reload from its base statistics, the effects' bonus added with
// its bounds, the snapshot copied) for a caster with 60 known spells and 20 entries that
// effects installed, beside memcpy of the bytes the recompute moves; and a spell question
// against a 2,000-name master lookup, beside std::unordered_map of the same 8-byte names.
#include <benchmark/benchmark.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDerivedStats.h"
#include "sarnic/res/C2daTable.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_SPELLS = 60;
constexpr int BENCH_ENTRIES = 20;
constexpr int BENCH_MASTER_NAMES = 2000;
// Three passes over the record (reload, add, copy), the class lists copied twice, the entries once.
constexpr size_t BENCH_RECOMPUTE_BYTES =
    3 * CDERIVEDSTATS_RECORD_BYTES + 2 * BENCH_SPELLS * CSPELLLISTENTRY_BYTES + BENCH_ENTRIES * 16;

struct CCaster {
    std::vector<BYTE> aBase = std::vector<BYTE>(CDERIVEDSTATS_BASE_BYTES, 12);
    CSpellList aSpells[CSPELLLIST_NUM_CLASSES];
    CSpellList domain;
    CDerivedStats live, bonus, snapshot;

    CCaster()
    {
        for (int n = 0; n < BENCH_SPELLS; ++n)
            aSpells[6].Add((DWORD)n, (DWORD)(n % 9), 2, 1, 0);
        bonus.m_nSTR = 2;
        bonus.m_nMaxHitPoints = 8;
    }
    void InstallEntries()
    {
        for (int n = 0; n < BENCH_ENTRIES / 4; ++n) {
            live.m_cImmunitiesWeapon.AddTail(CWeaponIdentification{});
            live.m_cImmunitiesProjectile.AddTail((DWORD)n);
            live.m_appliedColorRanges.AddTail({(BYTE)n, 3});
            live.AddDamageReduction(CDamageReductionEntry(5, 1));
        }
    }
};

void BM_FullRecompute(benchmark::State& state)
{
    CCaster caster;
    for (auto _ : state) {
        caster.live.Reload(nullptr, caster.aBase.data(), (DWORD)caster.aBase.size(), caster.aSpells, &caster.domain);
        caster.InstallEntries();
        caster.live += caster.bonus;
        caster.snapshot = caster.live;
        benchmark::DoNotOptimize(caster.snapshot.m_nSTR);
    }
}
BENCHMARK(BM_FullRecompute);

void BM_FullRecompute_MemcpyAnchor(benchmark::State& state)
{
    std::vector<BYTE> aFrom(BENCH_RECOMPUTE_BYTES, 7);
    std::vector<BYTE> aTo(BENCH_RECOMPUTE_BYTES);
    for (auto _ : state) {
        std::memcpy(aTo.data(), aFrom.data(), aFrom.size());
        benchmark::DoNotOptimize(aTo.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRecompute_MemcpyAnchor);

CResRef MasterName(int n)
{
    CString sName;
    sName.Format("SP%06d", n);
    return CResRef(sName);
}

// The game with a 2,000-name master lookup and a wizard who knows 60 of its last names.
struct CSpellWorld {
    CTestApplication app;
    CGameSprite* pSprite = nullptr;

    CSpellWorld()
    {
        CTarsenSarnic& game = static_cast<CTarsenSarnic&>(app.App());
        AddGameAndCursor(game);
        CString sText = "2DA V1.0\n*\nRESREF\n";
        for (int n = 0; n < BENCH_MASTER_NAMES; ++n) {
            CString sRow;
            sRow.Format("%d %s\n", n, MasterName(n).GetResRefBuffer().szName);
            sText += sRow;
        }
        C2daTable table;
        table.ParseText(sText, "BENCH");
        game.m_pObjectGame->m_spells.Load(table, 0);
        pSprite = new CGameSprite;
        for (int n = 0; n < BENCH_SPELLS; ++n)
            pSprite->m_spells[6].Add((DWORD)(BENCH_MASTER_NAMES - BENCH_SPELLS + n), (DWORD)(n % 9), 1, 1, 0);
    }
    ~CSpellWorld() { delete pSprite; }
};

void BM_HasSpell(benchmark::State& state)
{
    CSpellWorld world;
    const CResRef spell = MasterName(BENCH_MASTER_NAMES - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.pSprite->HasSpell(spell, 0x400, 9, TRUE));
}
BENCHMARK(BM_HasSpell);

void BM_HasSpell_UnorderedMapAnchor(benchmark::State& state)
{
    std::unordered_map<uint64_t, DWORD> mapNames;
    for (int n = 0; n < BENCH_MASTER_NAMES; ++n) {
        uint64_t nKey = 0;
        std::memcpy(&nKey, MasterName(n).GetResRef(), 8);
        mapNames.emplace(nKey, (DWORD)n);
    }
    uint64_t nKey = 0;
    std::memcpy(&nKey, MasterName(BENCH_MASTER_NAMES - 1).GetResRef(), 8);
    for (auto _ : state) {
        auto it = mapNames.find(nKey);
        benchmark::DoNotOptimize(it);
    }
}
BENCHMARK(BM_HasSpell_UnorderedMapAnchor);

} // namespace
