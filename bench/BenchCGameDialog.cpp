// Loading a generated dialogue of 500 states and 1,500 transitions, every condition and
// action compiled against the sample set's lists, in milliseconds, beside the frame budget of
// 30 updates a second (33.3 ms). The goal is under 50 ms, so a conversation starts without a
// visible hitch.
#include <benchmark/benchmark.h>

#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "fixtures/DialogWriter.h"
#include "support/GameApp.h"
#include "support/SampleIdLists.h"

namespace {

constexpr int BENCH_STATES = 500;
constexpr int BENCH_REPLIES_PER_STATE = 3;
constexpr double BENCH_FRAME_BUDGET_MS = 1000.0 / 30;

// State s opens on two triggers and has three replies, each with a condition of two
// triggers, two actions and a next state.
fixtures::Bytes MakeDialog()
{
    fixtures::DialogFile file;
    for (int s = 0; s < BENCH_STATES; ++s) {
        fixtures::DialogState state;
        state.nText = (uint32_t)(1000 + s);
        state.nTrigger = (uint32_t)s;
        file.aStateTriggers.push_back("Exists(Myself)  !Class(Myself,FIGHTER)");
        for (int r = 0; r < BENCH_REPLIES_PER_STATE; ++r) {
            const uint32_t nIndex = (uint32_t)file.aReplyTriggers.size();
            fixtures::DialogReply reply;
            reply.nFlags = 0x01 | 0x02 | 0x04;
            reply.nText = (uint32_t)(5000 + nIndex);
            reply.nTrigger = nIndex;
            reply.nAction = nIndex;
            reply.sNextDialog = "BENCH";
            reply.nNextState = (uint32_t)((s + r + 1) % BENCH_STATES);
            file.aReplyTriggers.push_back("Class(Myself,WIZARD) HitPointsGT(Myself," + std::to_string(r) + ")");
            file.aActions.push_back("SetTargetClass(Myself,WIZARD)\nAddJournalEntry(" + std::to_string(nIndex) + ")");
            state.aReplies.push_back(reply);
        }
        file.aStates.push_back(state);
    }
    return fixtures::WriteDialogFile(file);
}

class CBenchDialogWorld {
public:
    CBenchDialogWorld()
    {
        m_bReady = LoadSampleIdLists(m_app);
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        CGameSprite* pSprite = new CGameSprite;
        if (app.m_pObjectGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1) == CGameObjectArray::SUCCESS)
            m_nInitiator = pSprite->GetId();
        else
            delete pSprite;
    }
    bool Ready() const { return m_bReady && m_nInitiator != -1; }
    LONG Initiator() const { return m_nInitiator; }

private:
    CTestApplication m_app;
    bool m_bReady = false;
    LONG m_nInitiator = -1;
};

void BM_CGameDialogParse(benchmark::State& state)
{
    CBenchDialogWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the sample lists did not load");
        return;
    }
    const fixtures::Bytes file = MakeDialog();
    CGameDialog dialog;
    for (auto _ : state) {
        if (!dialog.Parse(file.data(), (DWORD)file.size(), world.Initiator(), world.Initiator())) {
            state.SkipWithError("the generated dialogue did not parse");
            return;
        }
        benchmark::DoNotOptimize(dialog.GetStateCount());
    }
    state.counters["frame_budget_ms"] = BENCH_FRAME_BUDGET_MS;
    state.counters["goal_ms"] = 50;
}
BENCHMARK(BM_CGameDialogParse)->Unit(benchmark::kMillisecond);

} // namespace
