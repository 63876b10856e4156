// The session layer's poll inside every reply wait: one PollPendingMessages on a host whose
// windows hold 1,000 complete records from each of two clients (none of the ten polled
// kinds, so every pass finds them all still there), beside a linear scan of 60,000 small
// records for the ten kinds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "platform/CLoopbackDatagramSession.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr DWORD HOST = 0x1001;
constexpr DWORD CLIENT1 = 0x2002;
constexpr DWORD CLIENT2 = 0x3003;
constexpr int BENCH_RECORDS = 1000;

// A host and two clients in one process; each client has queued its records to the host.
class CBenchPoll {
public:
    CBenchPoll()
    {
        CTarsenSarnic& app = GameApp(m_app);
        app.m_pObjectGame = new COrvGame;
        CNetwork* apNetworks[] = {&app.cNetwork, &m_client1, &m_client2};
        CLoopbackDatagramSession* apDatagrams[] = {&m_hostDatagrams, &m_client1Datagrams, &m_client2Datagrams};
        const DWORD anIds[] = {HOST, CLIENT1, CLIENT2};
        for (int i = 0; i < 3; ++i) {
            apNetworks[i]->m_nServiceProvider = 1;
            apNetworks[i]->m_nLocalPlayerId = anIds[i];
            apNetworks[i]->SetDatagramSession(apDatagrams[i]);
            apNetworks[i]->StartSession(i == 0);
            apNetworks[i]->AddPlayer(HOST, "Host", TRUE, TRUE);
            apNetworks[i]->AddPlayer(CLIENT1, "Client", FALSE, TRUE);
            apNetworks[i]->AddPlayer(CLIENT2, "Client2", FALSE, TRUE);
        }
        CLoopbackDatagramSession::Connect(m_hostDatagrams, m_client1Datagrams);
        CLoopbackDatagramSession::Connect(m_hostDatagrams, m_client2Datagrams);
        CLoopbackDatagramSession::Connect(m_client1Datagrams, m_client2Datagrams);
        const BYTE aPayload[4] = {1, 2, 3, 4};
        for (int n = 0; n < BENCH_RECORDS; ++n) {
            m_client1.SendSpecificMessage("Host", CTarsenMessage::TO_PLAYER, 'T', 'c', aPayload, sizeof(aPayload));
            m_client2.SendSpecificMessage("Host", CTarsenMessage::TO_PLAYER, 'T', 'c', aPayload, sizeof(aPayload));
            if (n % 50 == 49)
                Settle();
        }
        Settle();
    }
    ~CBenchPoll()
    {
        m_client1.SetDatagramSession(nullptr);
        m_client2.SetDatagramSession(nullptr);
        App().cNetwork.SetDatagramSession(nullptr);
    }
    void Settle()
    {
        for (int nRound = 0; nRound < 100000; ++nRound) {
            App().cNetwork.UpdateWindows();
            m_client1.UpdateWindows();
            m_client2.UpdateWindows();
            if (m_hostDatagrams.GetWaiting() == 0 && m_client1Datagrams.GetWaiting() == 0 &&
                m_client2Datagrams.GetWaiting() == 0 && m_client1.GetWindow(0).GetPendingFrames() == 0 &&
                m_client2.GetWindow(0).GetPendingFrames() == 0)
                return;
        }
    }
    CTarsenSarnic& App() { return GameApp(m_app); }

private:
    CTestApplication m_app;
    CLoopbackDatagramSession m_hostDatagrams{HOST};
    CLoopbackDatagramSession m_client1Datagrams{CLIENT1};
    CLoopbackDatagramSession m_client2Datagrams{CLIENT2};
    CNetwork m_client1;
    CNetwork m_client2;
};

void BM_PollPendingMessages(benchmark::State& state)
{
    CBenchPoll poll;
    CTarsenMessage& messages = poll.App().m_cTarsenMessage;
    for (auto _ : state)
        messages.PollPendingMessages();
}
BENCHMARK(BM_PollPendingMessages);

// The anchor: ten kinds looked for among 60,000 small records, each scan to the end.
void BM_LinearScanOfRecords(benchmark::State& state)
{
    struct CRecord {
        BYTE nType;
        BYTE nSubType;
        WORD nSize;
    };
    std::vector<CRecord> aRecords(60000, CRecord{'T', 'c', 7});
    const BYTE aKinds[][2] = {{'R', 'D'}, {'M', 'D'}, {'P', 'U'}, {'P', 'D'}, {'I', 'R'},
                              {'D', 'R'}, {'X', 'R'}, {'x', 'R'}, {'M', 'n'}, {'P', 'F'}};
    for (auto _ : state) {
        int nFound = 0;
        for (const BYTE* pKind : aKinds)
            nFound += std::find_if(aRecords.begin(), aRecords.end(), [&](const CRecord& r) {
                          return r.nType == pKind[0] && r.nSubType == pKind[1];
                      }) != aRecords.end();
        benchmark::DoNotOptimize(nFound);
    }
}
BENCHMARK(BM_LinearScanOfRecords);

} // namespace
