// The modal pulse of 200 creatures in one area (a third searching among secret doors and
// traps, a third singing with no song to sing, a third hiding) over 100 ticks, in ms per
// 100 ticks beside the 33 ms one update may take; and the same creatures' tick counters and
// pulse checks in a plain loop as the anchor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/MapWriter.h"
#include "sarnic/res/CResBitmap.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"
#include "support/OpenFieldWorld.h"
#include "support/WalkingAnimation.h"

namespace {

constexpr int BENCH_CREATURES = 200;
constexpr int BENCH_TICKS = 100;
constexpr int BENCH_DOORS = 20;

class CBenchPulse : public COpenFieldWorld {
public:
    void AddPulsers()
    {
        for (int i = 0; i < BENCH_CREATURES; ++i) {
            CGameSprite* pSprite = Add(POINT{20 + (i % 20) * 12, 20 + (i / 20) * 20}, 2);
            if (pSprite == nullptr)
                continue;
            pSprite->m_nModalState = (BYTE)(i % 3 + 1);
            pSprite->m_derivedStats.m_aSkills[12] = 5;
            if (m_pGame->m_nCharacters < 6)
                m_pGame->m_aCharacterIds[m_pGame->m_nCharacters++] = pSprite->GetId();
        }
        for (int i = 0; i < BENCH_DOORS; ++i) {
            CGameDoor* pDoor = new CGameDoor;
            if (m_pGame->GetObjectArray().Add(&pDoor->m_id, pDoor, -1) != CGameObjectArray::SUCCESS) {
                delete pDoor;
                continue;
            }
            pDoor->m_dwFlags = CGameDoor::FLAG_SECRET | CGameDoor::FLAG_DETECTABLE_TRAP;
            pDoor->m_nTrapped = 1;
            pDoor->m_nTrapDetectionDifficulty = 100;
            pDoor->AddToArea(m_pArea, {(20 + (i % 20) * 12) * 16, (30 + (i / 20) * 20) * 12}, 0, CGameObject::LIST_FRONT);
        }
        m_pArea->SortVertLists();
    }
    void Pulse(DWORD nTick)
    {
        for (CGameSprite* pSprite : m_aSprites) {
            pSprite->m_updateCounter = nTick;
            pSprite->UpdateModalState();
        }
    }
};

void BM_ModalPulse(benchmark::State& state)
{
    CBenchPulse bench;
    bench.AddPulsers();
    DWORD nTick = 0;
    for (auto _ : state)
        for (int n = 0; n < BENCH_TICKS; ++n)
            bench.Pulse(nTick++);
    state.counters["update_budget_ms"] = 33;
}
BENCHMARK(BM_ModalPulse)->Unit(benchmark::kMillisecond);

// The counter and the slot test of every creature, in a plain loop.
void BM_ModalPulse_SlotAnchor(benchmark::State& state)
{
    CBenchPulse bench;
    bench.AddPulsers();
    DWORD nTick = 0;
    for (auto _ : state)
        for (int n = 0; n < BENCH_TICKS; ++n, ++nTick)
            for (CGameSprite* pSprite : bench.m_aSprites) {
                pSprite->m_updateCounter = nTick;
                if (nTick % 100 == (DWORD)pSprite->GetId() % 100)
                    ++pSprite->m_nModalPulseCount;
                benchmark::ClobberMemory();
            }
    state.counters["update_budget_ms"] = 33;
}
BENCHMARK(BM_ModalPulse_SlotAnchor)->Unit(benchmark::kMillisecond);

} // namespace
