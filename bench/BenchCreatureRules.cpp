// Roll feedback with its gate closed, the common case at every blow when the player has
// turned the attack lines off, in ns per call, beside the anchor of an empty call through
// the same pointer. The creature's own status triggers, all 30 ids in turn, in ns per trigger,
// beside the scripted object's evaluation of a plain trigger (the party's gold).
#include <benchmark/benchmark.h>

#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

class CBenchRulesWorld {
public:
    CBenchRulesWorld()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        m_pGame->InitGame();
        m_pGame->m_cOptions.m_nEffectTextLevel = 0; // every gate closed
        m_pSprite = new CGameSprite;
        if (m_pGame->GetObjectArray().Add(&m_pSprite->m_id, m_pSprite, -1) != CGameObjectArray::SUCCESS) {
            delete m_pSprite;
            m_pSprite = nullptr;
        }
    }

    CGameSprite* m_pSprite = nullptr;

private:
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
};

void BM_RollFeedbackGateClosed(benchmark::State& state)
{
    CBenchRulesWorld world;
    CGameSprite* pSprite = world.m_pSprite;
    for (auto _ : state)
        pSprite->DisplayRollFeedback(4, 12, 1, 3, (DWORD)-1, 0, 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RollFeedbackGateClosed)->Unit(benchmark::kNanosecond);

__attribute__((noinline)) void EmptyCall(CGameSprite* pSprite, int nKind)
{
    benchmark::DoNotOptimize(pSprite);
    benchmark::DoNotOptimize(nKind);
}

// The anchor: a call that does nothing with the same arguments' first two.
void BM_EmptyCall(benchmark::State& state)
{
    CBenchRulesWorld world;
    for (auto _ : state)
        EmptyCall(world.m_pSprite, 4);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyCall)->Unit(benchmark::kNanosecond);

constexpr SHORT s_aCreatureTriggers[] = {0x400A, 0x4031, 0x4032, 0x4039, 0x403A, 0x403B, 0x4058, 0x4059,
                                        0x405A, 0x405B, 0x4062, 0x4063, 0x406D, 0x406E, 0x406F, 0x4097,
                                        0x4098, 0x4099, 0x40A0, 0x40A1, 0x40A2, 0x40A3, 0x40A4, 0x40B1,
                                        0x40E0, 0x40E2, 0x40F1, 0x40F2, 0x40F3, 0x40F8};

void BM_EvaluateCreatureTriggers(benchmark::State& state)
{
    CBenchRulesWorld world;
    CGameSprite* pSprite = world.m_pSprite;
    std::vector<CScriptTrigger> aTriggers;
    for (SHORT nId : s_aCreatureTriggers) {
        CAIObjectType self;
        self.m_nInstance = pSprite->GetId();
        CScriptTrigger trigger(nId, self, 1);
        trigger.m_nParam3 = 1;
        aTriggers.push_back(trigger);
    }
    for (auto _ : state)
        for (const CScriptTrigger& trigger : aTriggers)
            benchmark::DoNotOptimize(pSprite->EvaluateTrigger(trigger));
    state.SetItemsProcessed(state.iterations() * (int64_t)aTriggers.size());
}
BENCHMARK(BM_EvaluateCreatureTriggers)->Unit(benchmark::kNanosecond);

// The anchor: the scripted object's own evaluation of a plain trigger.
void BM_EvaluateBaseTrigger(benchmark::State& state)
{
    CBenchRulesWorld world;
    CGameSprite* pSprite = world.m_pSprite;
    const CScriptTrigger trigger(0x404E, CAIObjectType(), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            pSprite->CGameAIBase::EvaluateTrigger(trigger, trigger.m_nTriggerId, trigger.m_nParam1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateBaseTrigger)->Unit(benchmark::kNanosecond);

} // namespace
