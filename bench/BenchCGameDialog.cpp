// Loading a generated dialogue of 500 states and 1,500 transitions, every condition and
// action compiled against the sample set's lists, in milliseconds, beside the frame budget of
// 30 updates a second (33.3 ms). The goal is under 50 ms, so a conversation starts without a
// visible hitch. And a reply whose action text is one line of 1 KB and of 1 MB, beside the
// plain split of the same line: the parse grows linearly with the text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// One reply whose action text is a single line of "Wait(1)" repeated to about nBytes.
std::string WaitLine(size_t nBytes)
{
    std::string sLine;
    while (sLine.size() < nBytes)
        sLine += "Wait(1)";
    return sLine;
}

fixtures::Bytes MakeLongActionDialog(size_t nBytes)
{
    fixtures::DialogFile file;
    fixtures::DialogState state;
    state.nText = 1000;
    fixtures::DialogReply reply;
    reply.nFlags = 0x04 | 0x08; // actions, then the end
    reply.nAction = 0;
    state.aReplies.push_back(reply);
    file.aStates.push_back(state);
    file.aActions.push_back(WaitLine(nBytes));
    return fixtures::WriteDialogFile(file);
}

// The whole parse of a dialogue whose only reply runs one action line of the given length
// (1 KB and 1 MB): the time per byte stays the same, the goal a small multiple of the
// plain split below.
void BM_CGameDialogParseOneLongActionLine(benchmark::State& state)
{
    CBenchDialogWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the sample lists did not load");
        return;
    }
    const fixtures::Bytes file = MakeLongActionDialog((size_t)state.range(0));
    for (auto _ : state) {
        CGameDialog dialog;
        if (!dialog.Parse(file.data(), (DWORD)file.size(), world.Initiator(), world.Initiator())) {
            state.SkipWithError("the generated dialogue did not parse");
            return;
        }
        benchmark::DoNotOptimize(dialog.GetStateCount());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CGameDialogParseOneLongActionLine)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The anchor: the same line only cut into its statements, each copied once.
void BM_PlainSplitOfOneLongActionLine(benchmark::State& state)
{
    const std::string sLine = WaitLine((size_t)state.range(0));
    for (auto _ : state) {
        std::vector<std::string> asStatements;
        size_t nAt = 0;
        for (size_t nClose; (nClose = sLine.find(')', nAt)) != std::string::npos; nAt = nClose + 1)
            asStatements.emplace_back(sLine, nAt, nClose + 1 - nAt);
        benchmark::DoNotOptimize(asStatements.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainSplitOfOneLongActionLine)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
