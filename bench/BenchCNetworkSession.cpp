// Sessions on 127.0.0.1: a message of 200 KB and of 1 MB moved one way from host to client
// through the sliding windows on the session service, beside ENet's own reliable channel
// carrying the same bytes; the same with six peers (the host sending the message to each of
// five clients, every machine serviced in turn), beside ENet's server sending it to five; the
// same moves with each machine on a network thread of its own, as the game runs them; and the
// session description copied out of the service (as every network step does) beside a struct
// copied under a mutex.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/CEnetSessionTest.h"
#include "platform/Sync.h"
#include "sarnic/network/CNetwork.h"

namespace {

std::vector<BYTE> BenchSessionNoise(size_t n)
{
    // Noise does not compress, so the windows carry every byte.
    std::vector<BYTE> a(n);
    DWORD nSeed = 29;
    for (BYTE& b : a) {
        nSeed = nSeed * 1664525u + 1013904223u;
        b = (BYTE)(nSeed >> 24);
    }
    return a;
}

// A host and its clients, every player visible to the host.
struct CBenchSessionGroup {
    CNetwork host;
    std::vector<std::unique_ptr<CNetwork>> aClients;
    CEnetSession* pHostService = nullptr;
    WORD nPort = 0;
    bool bReady = false;

    static CString ClientName(size_t n)
    {
        CString sName;
        sName.Format("Client%d", (int)n + 1);
        return sName;
    }

    void Prepare(CNetwork* p)
    {
        p->m_fnCreateService = [this, p] {
            auto pService = std::make_unique<CEnetSession>();
            CEnetSessionTest::SetEphemeralPort(*pService, TRUE);
            if (p == &host)
                pHostService = pService.get();
            return std::unique_ptr<CDatagramSession>(std::move(pService));
        };
        p->m_fnGetPort = [this] { return nPort; };
        p->m_dwLostWaitMs = 0;
        p->EnumerateServiceProviders();
        p->SelectServiceProvider(1);
    }

    // The host sends the message to every client.
    void SendToAll(const std::vector<BYTE>& aPayload)
    {
        for (size_t n = 0; n < aClients.size(); ++n)
            host.SendMessage(ClientName(n), 0, aPayload.data(), (DWORD)aPayload.size());
    }

    // Takes what has come whole to each client; how many clients have now had a message of
    // nWanted bytes, each marked in aDone.
    size_t FetchArrived(DWORD nWanted, std::vector<bool>& aDone)
    {
        size_t nDone = 0;
        for (size_t n = 0; n < aClients.size(); ++n) {
            int nSender = 0;
            int nAddressee = 0;
            DWORD nSize = 0;
            if (BYTE* p = aClients[n]->FetchMessage(nSender, nAddressee, nSize)) {
                aDone[n] = aDone[n] || nSize == nWanted;
                delete[] p;
            }
            nDone += aDone[n] ? 1 : 0;
        }
        return nDone;
    }

    void UpdateAll()
    {
        host.UpdateWindows();
        for (auto& pClient : aClients)
            pClient->UpdateWindows();
    }

    explicit CBenchSessionGroup(size_t nClients)
    {
        Prepare(&host);
        int nError = 0;
        host.InitializeConnection(TRUE);
        host.SetSessionName("Bench");
        host.SetPlayerName("Host");
        if (!host.CreateSession() || !host.CreatePlayer(nError))
            return;
        nPort = CEnetSessionTest::GetBoundPort(*pHostService);
        for (size_t n = 0; n < nClients; ++n) {
            aClients.push_back(std::make_unique<CNetwork>());
            CNetwork& client = *aClients.back();
            Prepare(&client);
            client.SetTCPIPAddress("127.0.0.1");
            client.InitializeConnection(FALSE);
            for (int i = 0; i < 500 && client.GetNumSessions() == 0; ++i) {
                client.EnumerateSessions(TRUE, FALSE);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            client.EnumerateSessions(FALSE, TRUE);
            client.SetPlayerName(ClientName(n));
            if (!client.SelectSession(0) || !client.JoinSession(nError) || !client.CreatePlayer(nError))
                return;
            for (int i = 0; i < 5000 && client.FindPlayerLocationByName("Host", TRUE) < 0; ++i) {
                UpdateAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        host.MakePlayersVisible();
        bReady = true;
        for (size_t n = 0; n < aClients.size(); ++n) {
            aClients[n]->MakePlayersVisible();
            bReady = bReady && host.FindPlayerLocationByName(ClientName(n), FALSE) >= 0 &&
                     aClients[n]->FindPlayerLocationByName("Host", FALSE) >= 0;
        }
    }
};

// Arguments: the message's size, the clients.
void BM_SessionWindowsOneWay(benchmark::State& state)
{
    CBenchSessionGroup group((size_t)state.range(1));
    if (!group.bReady) {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    const std::vector<BYTE> aPayload = BenchSessionNoise((size_t)state.range(0));
    for (auto _ : state) {
        group.SendToAll(aPayload);
        std::vector<bool> aDone(group.aClients.size(), false);
        do
            group.UpdateAll();
        while (group.FetchArrived((DWORD)aPayload.size(), aDone) < aDone.size());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_SessionWindowsOneWay)
    ->Args({200 * 1024, 1})
    ->Args({1024 * 1024, 1})
    ->Args({1024 * 1024, 5})
    ->Unit(benchmark::kMillisecond);

// The same on the program's own path: each machine's windows stepped by a network thread of
// its own that sleeps for what each step allows and is woken by what arrives, as the game's
// network thread runs them; the sender's update thread queues the message and waits for it
// to come whole. Arguments: the message's size, the clients.
void BM_SessionThreadsOneWay(benchmark::State& state)
{
    CBenchSessionGroup group((size_t)state.range(1));
    if (!group.bReady) {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    std::atomic<bool> bStop{false};
    std::vector<std::thread> aThreads;
    std::vector<CNetwork*> apMachines{&group.host};
    for (auto& pClient : group.aClients)
        apMachines.push_back(pClient.get());
    for (CNetwork* pMachine : apMachines)
        aThreads.emplace_back([pMachine, &bStop] {
            while (!bStop.load()) {
                const LONG nDelay = pMachine->UpdateWindows();
                if (nDelay > 0)
                    WaitForSingleObject(pMachine->GetWakeEvent(), (DWORD)nDelay);
            }
        });
    const std::vector<BYTE> aPayload = BenchSessionNoise((size_t)state.range(0));
    for (auto _ : state) {
        group.SendToAll(aPayload);
        std::vector<bool> aDone(group.aClients.size(), false);
        do
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        while (group.FetchArrived((DWORD)aPayload.size(), aDone) < aDone.size());
    }
    bStop = true;
    for (CNetwork* pMachine : apMachines)
        SetEvent(pMachine->GetWakeEvent());
    for (std::thread& thread : aThreads)
        thread.join();
    state.SetBytesProcessed((int64_t)state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_SessionThreadsOneWay)
    ->Args({200 * 1024, 1})
    ->Args({1024 * 1024, 1})
    ->Args({1024 * 1024, 5})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Arguments: the message's size, the clients.
void BM_EnetReliableOneWay(benchmark::State& state)
{
    enet_initialize();
    const size_t nClients = (size_t)state.range(1);
    ENetAddress address;
    enet_address_set_host(&address, "127.0.0.1");
    address.port = 0;
    ENetHost* pServer = enet_host_create(&address, nClients + 1, 1, 0, 0);
    std::vector<ENetHost*> apClients;
    for (size_t n = 0; n < nClients; ++n)
        apClients.push_back(enet_host_create(nullptr, 1, 1, 0, 0));
    bool bHosts = pServer != nullptr;
    for (ENetHost* pClient : apClients)
        bHosts = bHosts && pClient != nullptr;
    if (!bHosts) {
        state.SkipWithError("no ENet host on 127.0.0.1");
        return;
    }
    std::vector<ENetPeer*> apToClients;
    ENetEvent event;
    for (ENetHost* pClient : apClients) {
        enet_host_connect(pClient, &pServer->address, 1, 0);
        for (ENetPeer* pToClient = nullptr; pToClient == nullptr;) {
            enet_host_service(pClient, &event, 1);
            if (enet_host_service(pServer, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                pToClient = event.peer;
            if (pToClient != nullptr)
                apToClients.push_back(pToClient);
        }
    }
    const std::vector<BYTE> aPayload = BenchSessionNoise((size_t)state.range(0));
    for (auto _ : state) {
        for (ENetPeer* pToClient : apToClients)
            enet_peer_send(pToClient, 0,
                           enet_packet_create(aPayload.data(), aPayload.size(), ENET_PACKET_FLAG_RELIABLE));
        std::vector<bool> aDone(nClients, false);
        for (size_t nDone = 0; nDone < nClients;) {
            enet_host_service(pServer, &event, 0);
            for (size_t n = 0; n < nClients; ++n)
                while (enet_host_service(apClients[n], &event, 0) > 0)
                    if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                        if (event.packet->dataLength == aPayload.size() && !aDone[n]) {
                            aDone[n] = true;
                            ++nDone;
                        }
                        enet_packet_destroy(event.packet);
                    }
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * state.range(0) * state.range(1));
    for (ENetHost* pClient : apClients)
        enet_host_destroy(pClient);
    enet_host_destroy(pServer);
}
BENCHMARK(BM_EnetReliableOneWay)
    ->Args({200 * 1024, 1})
    ->Args({1024 * 1024, 1})
    ->Args({1024 * 1024, 5})
    ->Unit(benchmark::kMillisecond);

void BM_GetSessionDesc(benchmark::State& state)
{
    CBenchSessionGroup pair(1);
    if (!pair.bReady) {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    CDatagramSessionDesc desc;
    for (auto _ : state) {
        pair.pHostService->GetSessionDesc(desc);
        benchmark::DoNotOptimize(desc.nCurrentPlayers);
    }
}
BENCHMARK(BM_GetSessionDesc);

void BM_MutexHeldDescCopy(benchmark::State& state)
{
    std::mutex mutex;
    CDatagramSessionDesc kept;
    kept.sSessionName = "Bench";
    CDatagramSessionDesc desc;
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(mutex);
        desc = kept;
        benchmark::DoNotOptimize(desc.nCurrentPlayers);
    }
}
BENCHMARK(BM_MutexHeldDescCopy);

} // namespace
