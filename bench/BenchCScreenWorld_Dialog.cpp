// A conversation on the world screen with a six-member party: StartDialog (panels swapped, the
// message window moved, the viewport narrowed, the two empty entries) and EndDialog (all of it
// back, the end message) with the game messages the pair queues drained, in microseconds per
// pair; beside the drain of the same number of queued messages (as BenchGameMessages' drain).
// A conversation should cost no more than a handful of messages.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageForceScriptUpdate.h"
#include "support/DialogFixture.h"

namespace {

constexpr int BENCH_PARTY = 6;

const char s_szTalk[] = "state 100 trigger 0\n"
                        "reply text+end text 201\n"
                        "statetrigger True()\n";

class CBenchTalkWorld {
public:
    CBenchTalkWorld()
    {
        m_world.AddDialog("TALK", s_szTalk);
        m_world.Load();
        for (int n = 0; n < BENCH_PARTY; ++n) {
            const LONG nId = m_world.AddCreature("Member", (BYTE)(n + 1), {100 + 40 * n, 100});
            m_world.m_world.AddPartyMember(nId);
            if (n == 0)
                m_nSpeaker = nId;
        }
        m_nTarget = m_world.AddCreature("Keeper", 9, {100, 160}, "TALK");
    }
    // One conversation started and ended, then the messages it queued run; how many it
    // queued (by the world's trace, cleared so it does not grow), or -1 when it did not start.
    LONG Talk()
    {
        CScreenWorld& screen = m_world.Screen();
        if (!m_world.Talk("TALK", m_nSpeaker, m_nTarget))
            return -1;
        screen.EndDialog(0, 1);
        Dispatcher().ProcessIncomingMessages();
        const LONG nQueued = (LONG)m_world.m_world.Messages().size();
        m_world.m_world.ClearMessages();
        return nQueued;
    }
    CMessageDispatcher& Dispatcher() { return m_world.m_world.App().m_cMessageDispatcher; }
    LONG Speaker() const { return m_nSpeaker; }
    size_t CountQueued()
    {
        m_world.m_world.ClearMessages();
        return (size_t)std::max<LONG>(Talk(), 0);
    }

private:
    CDialogWorld m_world;
    LONG m_nSpeaker = -1;
    LONG m_nTarget = -1;
};

void BM_StartAndEndDialog(benchmark::State& state)
{
    CBenchTalkWorld world;
    const size_t nQueued = world.CountQueued();
    for (auto _ : state) {
        if (world.Talk() < 0) {
            state.SkipWithError("the conversation did not start");
            return;
        }
    }
    state.counters["messages_per_conversation"] = (double)nQueued;
}
BENCHMARK(BM_StartAndEndDialog)->Unit(benchmark::kMicrosecond);

// The anchor: as many queued messages as one conversation queues (at least one), drained.
void BM_DrainAsManyMessages(benchmark::State& state)
{
    CBenchTalkWorld world;
    const size_t nQueued = std::max<size_t>(world.CountQueued(), 1);
    const LONG nId = world.Speaker();
    for (auto _ : state) {
        for (size_t i = 0; i < nQueued; ++i)
            world.Dispatcher().AddToRunList(new CMessageForceScriptUpdate(1, nId, nId));
        world.Dispatcher().ProcessIncomingMessages();
    }
    state.counters["messages"] = (double)nQueued;
}
BENCHMARK(BM_DrainAsManyMessages)->Unit(benchmark::kMicrosecond);

} // namespace
