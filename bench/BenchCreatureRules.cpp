// Roll feedback with its gate closed, the common case at every blow when the player has
// turned the attack lines off, in ns per call, beside the anchor of an empty call through
// the same pointer.
// FIXME: the creature's own trigger evaluation joins these once creatures answer their 30
// trigger ids.
#include <benchmark/benchmark.h>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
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

} // namespace
