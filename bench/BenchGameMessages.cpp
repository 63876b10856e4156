// Game messages on the update thread: marshal and unmarshal of an action (subtype 0), of
// a response of eight actions (subtype 28) and of a creature's 51 items with their run
// (subtype 55) beside a memcpy of the same bytes; a drain of
// a response of eight actions (subtype 28) beside a memcpy of the same bytes; the creature
// state delta (subtype 57) of 200 creatures beside a copy of their sent-state records, and
// the read of a frame with every group beside a memcpy; a drain of
// 10,000 queued messages beside std::deque push and pop; 10,000 frames through the
// in-process loopback and the receive step, with the allocations made per frame received;
// every subtype built and destroyed as a received temporary beside a stack object of its size;
// and a variable change (subtype 53) read and run against 1,000 globals beside a find and
// add in a std::unordered_map of the same names.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "platform/CLoopbackDatagramSession.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddEffects.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageCatalogue.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageForceScriptUpdate.h"
#include "Tarsen/messages/CMessageQueueResponse.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/rules/CItem.h"
#include "sarnic/core/CByteWriter.h"
#include "support/CountingAllocator.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

// Player ids of the two sides. The same values name the datagram sessions, and CLIENT is the first
// half of the key under which remote objects are entered.
constexpr DWORD HOST = 0x1001;
constexpr DWORD CLIENT = 0x2002;
constexpr int BENCH_DRAIN = 10000;

// A client of a session with one scripted object that it controls, mapped under its pair.
class CBenchSession {
public:
    // Sets up both ends in one process: the app's own network is the client and m_host is a bare
    // CNetwork with no game behind it. Each gets its local player id and its datagram session
    // before StartSession, and the two are joined once both have started.
    CBenchSession()
    {
        CTarsenSarnic& app = GameApp(m_app);
        app.m_pObjectGame = new COrvGame;
        m_pGame = app.m_pObjectGame;
        CNetwork& network = app.cNetwork;
        network.m_nServiceProvider = 1;
        network.m_nLocalPlayerId = CLIENT;
        network.SetDatagramSession(&m_clientDatagrams);
        network.StartSession(FALSE);
        m_host.m_nLocalPlayerId = HOST;
        m_host.m_nServiceProvider = 1;
        m_host.SetDatagramSession(&m_hostDatagrams);
        m_host.StartSession(TRUE);
        for (CNetwork* pNetwork : {&network, &m_host}) {
            pNetwork->AddPlayer(HOST, "Host", TRUE, TRUE);
            pNetwork->AddPlayer(CLIENT, "Client", FALSE, TRUE);
        }
        CLoopbackDatagramSession::Connect(m_hostDatagrams, m_clientDatagrams);
        m_pGame->m_cMultiplayerSettings.SetPlayerID(0, HOST);
        m_pGame->m_cMultiplayerSettings.SetPlayerID(1, CLIENT);
        CGameAIBase* pObject = new CGameAIBase;
        // Add fills in m_id through the pointer, so GetId gives the table's number only after this
        // call.
        m_pGame->GetObjectArray().Add(&pObject->m_id, pObject, -1);
        m_nId = pObject->GetId();
        pObject->m_remotePlayerId = CLIENT;
        pObject->m_remoteObjectId = m_nId;
        // The remote id and the local id are the same number here, so a message carrying (CLIENT,
        // m_nId) leads back to this one object.
        m_pGame->GetRemoteObjectArray().Add(CLIENT, m_nId, m_nId, FALSE);
    }
    // Detaches both networks while everything still exists. The datagram sessions are plain
    // members, so neither network may keep a pointer to them when the members are destroyed.
    ~CBenchSession()
    {
        m_host.SetDatagramSession(nullptr);
        App().cNetwork.SetDatagramSession(nullptr);
    }
    // Both network threads' steps until every frame has arrived.
    void Settle()
    {
        // One round may not be enough: an update on one side can put a datagram in the other's
        // queue. The loop ends only when both queues are empty and the host's window 1 holds no
        // frame still pending.
        for (;;) {
            m_host.UpdateWindows();
            App().cNetwork.UpdateWindows();
            if (m_hostDatagrams.GetWaiting() == 0 && m_clientDatagrams.GetWaiting() == 0 &&
                m_host.GetWindow(1).GetPendingFrames() == 0)
                return;
        }
    }

    CTarsenSarnic& App() { return GameApp(m_app); }
    CScriptAction Action() const
    {
        CScriptAction action;
        action.m_nActionId = 3;
        action.m_object2.m_sName = "TARGET";
        action.m_object2.m_nInstance = m_nId;
        action.m_sParam1 = "GLOBAL";
        action.m_sParam2 = "door_open";
        return action;
    }

    CLoopbackDatagramSession m_hostDatagrams{HOST};
    CLoopbackDatagramSession m_clientDatagrams{CLIENT};
    CNetwork m_host;
    LONG m_nId = -1;

private:
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
};

// Puts a message in the form Unmarshal is given: three leading bytes (0xFF, 'C' and the subtype),
// then the payload. A payload of 140 bytes makes a frame of 143. The payload is read from pData
// after the call, since Marshal gets the pointer by address and may move it.
std::vector<BYTE> Marshalled(CMessage& message, BYTE* pBuffer)
{
    BYTE* pData = pBuffer;
    DWORD nSize = 0;
    message.Marshal(&pData, &nSize);
    std::vector<BYTE> aFrame{0xFF, 'C', message.GetMsgSubType()};
    aFrame.insert(aFrame.end(), pData, pData + nSize);
    return aFrame;
}

// Times sending and receiving together. The frame that is read is built once before the loop, so
// each pass marshals into the buffer without that output being read, and Unmarshal sees the same
// bytes every time.
template <class TMessage> void RoundTrip(benchmark::State& state, TMessage& sent)
{
    static BYTE s_aBuffer[CMESSAGE_STATICBUFFERSIZE];
    std::vector<BYTE> aFrame = Marshalled(sent, s_aBuffer);
    for (auto _ : state) {
        BYTE* pData = s_aBuffer + 3;
        DWORD nSize = 0;
        sent.Marshal(&pData, &nSize);
        // Built anew each pass, so its construction and destruction count in the time, and no pass
        // reads into an already filled message.
        TMessage back;
        benchmark::DoNotOptimize(back.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    }
    state.counters["frame_bytes"] = (double)aFrame.size();
}

void BM_MarshalUnmarshalAddAction(benchmark::State& state)
{
    CBenchSession session;
    CMessageAddAction sent(session.Action(), session.m_nId, session.m_nId);
    RoundTrip(state, sent);
}
BENCHMARK(BM_MarshalUnmarshalAddAction);

void BM_MarshalUnmarshalResponseOf8(benchmark::State& state)
{
    CBenchSession session;
    CScriptResponse response;
    for (int i = 0; i < 8; ++i)
        response.AddAction(session.Action());
    CMessageQueueResponse sent(response, FALSE, TRUE, TRUE, session.m_nId, session.m_nId);
    RoundTrip(state, sent);
}
BENCHMARK(BM_MarshalUnmarshalResponseOf8);

CGameEffect* BenchEffect(LONG nSourceId)
{
    ITEM_EFFECT record;
    // The record is an uninitialised local, so it is cleared before the few fields that matter
    // here are set.
    CGameEffect::ClearItemEffect(&record, 20);
    record.durationType = 1;
    record.duration = 60;
    // Copies the four letters without a terminating zero; what follows them in res stays as
    // ClearItemEffect left it.
    std::memcpy(record.res, "ACID", 4);
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{100, 110}, nSourceId, POINT{200, 210});
    pEffect->m_resource2 = "SPWI105";
    return pEffect;
}

// One effect message each way, with the heap allocations of each received one.
void BM_MarshalUnmarshalAddEffect(benchmark::State& state)
{
    CBenchSession session;
    CMessageAddEffect sent(BenchEffect(session.m_nId), session.m_nId, session.m_nId);
    // The count spans all of RoundTrip, so it takes in whatever Marshal allocates and the frame
    // built before the loop; divided by the iterations, that fixed part fades as they grow.
    const long nBefore = s_nAllocations.load();
    RoundTrip(state, sent);
    state.counters["allocations_per_received"] =
        (double)(s_nAllocations.load() - nBefore) / (double)std::max<int64_t>(state.iterations(), 1);
}
BENCHMARK(BM_MarshalUnmarshalAddEffect);

void BM_MarshalUnmarshalAddEffectsOf8(benchmark::State& state)
{
    CBenchSession session;
    std::vector<CMessageAddEffect*> apMessages;
    for (int i = 0; i < 8; ++i)
        apMessages.push_back(new CMessageAddEffect(BenchEffect(session.m_nId), session.m_nId, session.m_nId));
    CMessageAddEffects sent(apMessages, session.m_nId, session.m_nId);
    RoundTrip(state, sent);
}
BENCHMARK(BM_MarshalUnmarshalAddEffectsOf8);

// The state delta of 200 walking creatures whose paths moved on, built and marshalled each.
void BM_ChangeAreaDelta200(benchmark::State& state)
{
    CBenchSession session;
    g_pTarsenSarnic = &session.App();
    CGameSprite::s_nConstructionYield = 0;
    std::vector<CGameSprite*> apSprites;
    for (int i = 0; i < 200; ++i) {
        CGameSprite* pSprite = new CGameSprite;
        session.App().GetObjectGame()->GetObjectArray().Add(&pSprite->m_id, pSprite, -1);
        pSprite->m_nSequence = 10;
        pSprite->m_sentState.Reset(TRUE);
        apSprites.push_back(pSprite);
    }
    static BYTE s_aBuffer[CMESSAGE_STATICBUFFERSIZE];
    LONG nStep = 0;
    for (auto _ : state) {
        ++nStep;
        for (CGameSprite* pSprite : apSprites) {
            // Every pass sets a target not used before, {1, 1}, then {2, 1}, so the walk target
            // always differs from the pass before.
            pSprite->m_ptWalkTarget = POINT{nStep, 1};
            CMessageChangeArea message(pSprite, pSprite->GetId(), pSprite->GetId());
            BYTE* pData = s_aBuffer;
            DWORD nSize = 0;
            message.Marshal(&pData, &nSize);
            benchmark::DoNotOptimize(nSize);
        }
    }
}
BENCHMARK(BM_ChangeAreaDelta200)->Unit(benchmark::kMicrosecond);

// The anchor: copying 200 sent-state records.
void BM_MemcpySentState200(benchmark::State& state)
{
    std::vector<BYTE> aFrom(200 * sizeof(CGameSpriteStateValues), 0x5A);
    std::vector<BYTE> aTo(aFrom.size());
    for (auto _ : state) {
        std::memcpy(aTo.data(), aFrom.data(), aFrom.size());
        benchmark::DoNotOptimize(aTo.data());
        // Together with DoNotOptimize this makes the compiler treat the copied bytes as used, so
        // the memcpy is not dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpySentState200)->Unit(benchmark::kMicrosecond);

// Reading a frame with every group, a path of 64 cells and 8 icons.
void BM_UnmarshalChangeAreaAll(benchmark::State& state)
{
    CBenchSession session;
    g_pTarsenSarnic = &session.App();
    CGameSprite::s_nConstructionYield = 0;
    CGameSprite* pSprite = new CGameSprite;
    session.App().GetObjectGame()->GetObjectArray().Add(&pSprite->m_id, pSprite, -1);
    pSprite->m_remotePlayerId = CLIENT;
    pSprite->m_remoteObjectId = pSprite->GetId();
    session.App().GetObjectGame()->GetRemoteObjectArray().Add(CLIENT, pSprite->GetId(), pSprite->GetId(), FALSE);
    // m_nPath has to agree with the length of this array. The path and the icons are set before
    // the message is built from the sprite, so that they can be part of the frame.
    LONG* pPath = new LONG[64];
    for (int i = 0; i < 64; ++i)
        pPath[i] = 5000 + i;
    pSprite->m_pPath = pPath;
    pSprite->m_nPath = 64;
    pSprite->m_portraitIcons.assign(8, 3);
    pSprite->m_sentState.Reset(TRUE);
    static BYTE s_aBuffer[CMESSAGE_STATICBUFFERSIZE];
    CMessageChangeArea sent(pSprite, pSprite->GetId(), pSprite->GetId());
    const std::vector<BYTE> aFrame = Marshalled(sent, s_aBuffer);
    for (auto _ : state) {
        CMessageChangeArea back;
        benchmark::DoNotOptimize(back.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    }
    state.counters["frame_bytes"] = (double)aFrame.size();
}
BENCHMARK(BM_UnmarshalChangeAreaAll);

// The anchor: copying the frame's bytes twice, out and back.
void BM_MemcpyFrame(benchmark::State& state)
{
    std::vector<BYTE> aFrom((size_t)state.range(0), 0x5A);
    std::vector<BYTE> aTo(aFrom.size());
    for (auto _ : state) {
        std::memcpy(aTo.data(), aFrom.data(), aFrom.size());
        benchmark::DoNotOptimize(aTo.data());
        std::memcpy(aFrom.data(), aTo.data(), aTo.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame)->Arg(143)->Arg(33 + 8 * 131)->Arg(17 + 51 * 21);

// A creature's whole equipment of 51 items: marshalled, read back and run on the creature,
// unchanged (Arg 0) or with one usage count changed each time (Arg 1).
void BM_SetInventory51(benchmark::State& state)
{
    CBenchSession session;
    g_pTarsenSarnic = &session.App();
    COrvGame* pGame = session.App().m_pObjectGame;
    CGameSprite::s_nConstructionYield = 0;
    CGameSprite* pSprite = new CGameSprite;
    pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1);
    const LONG nId = pSprite->GetId();
    pSprite->m_remotePlayerId = CLIENT;
    pSprite->m_remoteObjectId = nId;
    pGame->GetRemoteObjectArray().Add(CLIENT, nId, nId, FALSE);
    // Every slot gets an item with a name of its own, ITEM00 onwards; what the slot held is
    // deleted first, as the overwritten pointer would be lost, and deleting an empty slot's null
    // does nothing.
    for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n) {
        CString sName;
        sName.Format("ITEM%02d", n);
        delete pSprite->m_equipment.m_items[n];
        pSprite->m_equipment.m_items[n] = new CItem(CResRef(sName), 1, 0, 0, 0, 0);
    }
    static BYTE s_aBuffer[CMESSAGE_STATICBUFFERSIZE];
    // The message gets ids and no items, so the sprite has to be in the object table and fully
    // equipped before it is marshalled.
    CMessageSetInventory sent(nId, nId);
    const std::vector<BYTE> aFrame = Marshalled(sent, s_aBuffer);
    const bool bChange = state.range(0) != 0;
    long nAllocations = 0;
    for (auto _ : state) {
        const long nBefore = s_nAllocations.load();
        BYTE* pData = s_aBuffer + 3;
        DWORD nSize = 0;
        sent.Marshal(&pData, &nSize);
        CMessageSetInventory back;
        benchmark::DoNotOptimize(back.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
        back.Run();
        // Added up before the pause, so the clean-up and the change below count neither in the
        // time nor in the allocations.
        nAllocations += s_nAllocations.load() - nBefore;
        state.PauseTiming();
        pGame->m_aPendingItems.clear(); // the game frees what it was handed later
        // Flips one bit, so the count goes between two values. The frame was made before the loop,
        // so the change puts the creature out of step with it and the next Run meets a difference
        // in slot 20.
        if (bChange)
            pSprite->m_equipment.m_items[20]->m_useCount1 ^= 2;
        state.ResumeTiming();
    }
    state.counters["frame_bytes"] = (double)aFrame.size();
    state.counters["allocations_per_frame"] = (double)nAllocations / (double)state.iterations();
}
BENCHMARK(BM_SetInventory51)->Arg(0)->Arg(1);
BENCHMARK(BM_MemcpyFrame)->Arg(143)->Arg(33 + 8 * 131)->Arg(92)->Arg(16 + 8 * 89);
// The long sum adds up to 542 bytes.
BENCHMARK(BM_MemcpyFrame)->Arg(143)->Arg(33 + 8 * 131)->Arg(16 + 7 + 2 + 8 + 2 + 4 + 32 + 129 + 1 + 1 + 4 + 4 + 4 + 16 + 4 + 5 + 34 + 269);

void BM_Drain10000(benchmark::State& state)
{
    CBenchSession session;
    CMessageDispatcher& dispatcher = session.App().m_cMessageDispatcher;
    for (auto _ : state) {
        // Building the messages is part of the time, as it is in the deque anchor, so the
        // difference between the two lies in queueing and running.
        for (int i = 0; i < BENCH_DRAIN; ++i)
            dispatcher.AddToRunList(new CMessageForceScriptUpdate(1, session.m_nId, session.m_nId));
        dispatcher.ProcessIncomingMessages();
    }
}
BENCHMARK(BM_Drain10000)->Unit(benchmark::kMicrosecond);

// The anchor: the same number of heap objects through a std::deque.
void BM_DequePushPop10000(benchmark::State& state)
{
    std::deque<CMessage*> queue;
    for (auto _ : state) {
        for (int i = 0; i < BENCH_DRAIN; ++i)
            queue.push_back(new CMessageForceScriptUpdate(1, 0, 0));
        // Frees each message before its pointer leaves the queue, which ends every pass empty; the
        // messages are never run, so ids of 0 do.
        while (!queue.empty()) {
            delete queue.front();
            queue.pop_front();
        }
    }
}
BENCHMARK(BM_DequePushPop10000)->Unit(benchmark::kMicrosecond);

void BM_Loopback10000(benchmark::State& state)
{
    CBenchSession session;
    g_pTarsenSarnic = &session.App();
    BYTE aPayload[9];
    // Two 32-bit values and one byte fill the 9 bytes exactly. The first two are the pair that
    // CBenchSession enters in the remote object table, so that the receiving side can find the
    // object.
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32(CLIENT);
    writer.WriteU32((DWORD)session.m_nId);
    writer.WriteU8(1);
    long nAllocations = 0;
    for (auto _ : state) {
        for (int i = 0; i < BENCH_DRAIN; ++i)
            session.m_host.SendSpecificMessage("Client", 0x200, 'C', 43, aPayload, sizeof(aPayload));
        // All frames must have arrived before they are processed, or some would be left for the
        // next pass.
        session.Settle();
        // The count covers only the processing, while the time also takes in the sending and the
        // transport.
        const long nBefore = s_nAllocations.load();
        session.App().m_cMessageDispatcher.ProcessIncomingMessages();
        nAllocations += s_nAllocations.load() - nBefore;
    }
    // Per frame, not per pass: 20,000 allocations in one pass of 10,000 frames would read 2.
    state.counters["allocations_per_frame"] =
        (double)nAllocations / ((double)state.iterations() * BENCH_DRAIN);
}
BENCHMARK(BM_Loopback10000)->Unit(benchmark::kMicrosecond);

// Every subtype of the catalogue built for a received frame, as the receive step makes
// one that runs at once, and destroyed, beside a stack object of the same size; the
// allocations per message are 0 for a class that holds no list.
void BM_ReceivedTemporary(benchmark::State& state)
{
    CBenchSession session;
    g_pTarsenSarnic = &session.App();
    const BYTE nSubType = (BYTE)state.range(0);
    const long nBefore = s_nAllocations.load();
    for (auto _ : state) {
        CMessage* pMessage = CMessageFactory::CreateTemporary(nSubType);
        benchmark::DoNotOptimize(pMessage);
        delete pMessage;
    }
    state.counters["allocations_per_message"] =
        (double)(s_nAllocations.load() - nBefore) / (double)std::max<int64_t>(state.iterations(), 1);
    state.counters["bytes"] = (double)CMessageFactory::GetTemporaryBytes();
}

void BM_StackObjectOfTheSameSize(benchmark::State& state)
{
    CBenchSession session;
    g_pTarsenSarnic = &session.App();
    // Made and destroyed once so that GetTemporaryBytes answers for this subtype, which is why the
    // size is asked for only afterwards.
    delete CMessageFactory::CreateTemporary((BYTE)state.range(0));
    const DWORD nBytes = CMessageFactory::GetTemporaryBytes();
    for (auto _ : state) {
        // The array has the factory's full size for every subtype, but only nBytes of it are
        // cleared, so the time follows the message's own size. nBytes must not exceed the array.
        alignas(16) BYTE aObject[CMESSAGEFACTORY_TEMPORARY_BYTES];
        std::memset(aObject, 0, nBytes);
        benchmark::DoNotOptimize(aObject);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = (double)nBytes;
}

// Gives both benchmarks the same arguments, one run per catalogue entry not flagged as NOT_BUILT.
// It runs while the benchmarks are being registered, before main, so the catalogue must be usable
// by then.
void EveryBuiltSubtype(benchmark::internal::Benchmark* pBenchmark)
{
    for (const CMessageCatalogueEntry* p = CMessageCatalogue::Begin(); p != CMessageCatalogue::End(); ++p)
        if ((p->m_dwNotes & CMESSAGECATALOGUE_NOT_BUILT) == 0)
            pBenchmark->Arg(p->m_nSubType);
}
BENCHMARK(BM_ReceivedTemporary)->Apply(EveryBuiltSubtype);
BENCHMARK(BM_StackObjectOfTheSameSize)->Apply(EveryBuiltSubtype);

} // namespace

constexpr int BENCH_GLOBALS = 1000;

// Fills the globals with VAR0 to VAR999, each holding its own index, then times reading and
// running one message that asks for 1 to be added to VAR500. Marshalling is done once, outside the
// loop.
void BM_SetVariable1000Globals(benchmark::State& state)
{
    CBenchSession session;
    CGameVariableArray* pGlobals = session.App().GetObjectGame()->GetVariables();
    for (int i = 0; i < BENCH_GLOBALS; ++i) {
        CVariable variable;
        variable.SetName(CString("VAR") + std::to_string(i).c_str());
        variable.m_intValue = i;
        pGlobals->Add(&variable);
    }
    static BYTE s_aBuffer[CMESSAGE_STATICBUFFERSIZE];
    CMessageSetVariable sent("GLOBAL", "VAR500", 1, CMessageSetVariable::MODE_ADD, 0, session.m_nId, session.m_nId);
    const std::vector<BYTE> aFrame = Marshalled(sent, s_aBuffer);
    for (auto _ : state) {
        CMessageSetVariable back;
        benchmark::DoNotOptimize(back.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
        back.Run();
    }
    state.counters["frame_bytes"] = (double)aFrame.size();
}
BENCHMARK(BM_SetVariable1000Globals);

void BM_UnorderedMapFind1000(benchmark::State& state)
{
    std::unordered_map<std::string, LONG> globals;
    for (int i = 0; i < BENCH_GLOBALS; ++i)
        globals["VAR" + std::to_string(i)] = i;
    // Built outside the loop, so making the key string is not timed.
    const std::string sName = "VAR500";
    for (auto _ : state) {
        // find adds nothing when the name is absent, unlike operator[]. VAR500 starts at 500, so
        // three passes leave 503.
        auto it = globals.find(sName);
        if (it != globals.end())
            ++it->second;
        benchmark::DoNotOptimize(it);
    }
}
BENCHMARK(BM_UnorderedMapFind1000);
