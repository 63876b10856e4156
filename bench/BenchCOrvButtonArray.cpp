// The action bar's refresh for a full spellcaster leader (twelve buttons: weapons, nine quick
// spells with their counts, each looked up in the key map), in µs per refresh beside the 50 µs
// one refresh may take; and a plain fill of twelve button records from arrays as the anchor.
#include <benchmark/benchmark.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "support/PartyFixture.h"
#include "support/WorldScreenFixture.h"

namespace {

constexpr int BENCH_REFRESHES = 10000;
constexpr DWORD BENCH_WIZARD_INDEX = 6;   // the wizard's caster index
constexpr DWORD BENCH_CLERIC_INDEX = 1;
constexpr DWORD BENCH_QUICK_SPELL_FIRST = 70; // custom button types 70 + j show quick spell j

// One selected player character who casts as a cleric and a wizard, with spells on every
// level and a quick spell behind each custom button.
struct CBenchBar {
    CTestWorld world;
    std::vector<LONG> aIds = AddParty(world, 1);
    CWorldScreenFixture fixture{world};
    CBenchBar()
    {
        CGameSprite& leader = *world.Creature(aIds[0]);
        leader.m_typeAI.m_dwClassMask = (1u << (11 - 1)) | (1u << (3 - 1));
        for (DWORD nLevel = 0; nLevel < 9; ++nLevel)
            for (DWORD n = 0; n < 4; ++n) {
                leader.m_spells[BENCH_WIZARD_INDEX].Add(nLevel * 4 + n, nLevel, 3, 2, 0);
                leader.m_spells[BENCH_CLERIC_INDEX].Add(nLevel * 4 + n, nLevel, 3, 2, 0);
            }
        for (DWORD j = 0; j < 9; ++j) {
            leader.m_quickSpellClasses[j] = BENCH_QUICK_SPELL_FIRST + j;
            leader.m_quickSpells[j].m_icon = CResRef("SPWI101");
            leader.m_quickSpells[j].m_nCount = (SHORT)(j + 1);
        }
        world.Game().SelectCharacter(aIds[0], TRUE);
        world.Game().UpdateActionBar();
    }
};

void BM_RefreshState_Caster(benchmark::State& state)
{
    CBenchBar bench;
    COrvButtonArray& bar = bench.world.Game().m_cButtonArray;
    for (auto _ : state)
        benchmark::DoNotOptimize(bar.RefreshState());
    state.counters["budget_us"] = 50;
}
BENCHMARK(BM_RefreshState_Caster)->Iterations(BENCH_REFRESHES)->Unit(benchmark::kMicrosecond);

// Twelve records copied from arrays of icons, counts and types: what a refresh costs at least.
void BM_RefreshState_FillAnchor(benchmark::State& state)
{
    CResRef aIcons[CORVBUTTONARRAY_NUM_BUTTONS];
    LONG aCounts[CORVBUTTONARRAY_NUM_BUTTONS];
    LONG aTypes[CORVBUTTONARRAY_NUM_BUTTONS];
    for (int i = 0; i < CORVBUTTONARRAY_NUM_BUTTONS; ++i) {
        aIcons[i] = CResRef("SPWI101");
        aCounts[i] = i;
        aTypes[i] = BENCH_QUICK_SPELL_FIRST + i;
    }
    struct Record {
        CResRef icon;
        LONG nCount = 0;
        BOOL bDisabled = FALSE;
    };
    Record aButtons[CORVBUTTONARRAY_NUM_BUTTONS];
    for (auto _ : state) {
        for (int i = 0; i < CORVBUTTONARRAY_NUM_BUTTONS; ++i) {
            aButtons[i].icon = aIcons[i];
            aButtons[i].nCount = aCounts[i];
            aButtons[i].bDisabled = aTypes[i] == CORVBUTTONARRAY_BUTTON_NONE;
        }
        benchmark::DoNotOptimize(aButtons);
    }
}
BENCHMARK(BM_RefreshState_FillAnchor)->Iterations(BENCH_REFRESHES)->Unit(benchmark::kMicrosecond);

} // namespace
