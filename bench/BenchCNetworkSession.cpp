// Sessions on 127.0.0.1: a message of 200 KB and of 1 MB moved one way from host to client
// through the sliding windows on the session service, beside ENet's own reliable channel
// carrying the same bytes; and the session description copied out of the service (as every
// network step does) beside a struct copied under a mutex.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/CEnetSession.h"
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

struct CBenchSessionPair {
    CNetwork host;
    CNetwork client;
    CEnetSession* pHostService = nullptr;
    WORD nPort = 0;
    bool bReady = false;

    CBenchSessionPair()
    {
        for (CNetwork* p : {&host, &client}) {
            p->m_fnCreateService = [this, p] {
                auto pService = std::make_unique<CEnetSession>();
                pService->SetEphemeralPort(TRUE);
                if (p == &host)
                    pHostService = pService.get();
                return std::unique_ptr<CDatagramSession>(std::move(pService));
            };
            p->m_fnGetPort = [this] { return nPort; };
            p->m_dwLostWaitMs = 0;
            p->EnumerateServiceProviders();
            p->SelectServiceProvider(1);
        }
        int nError = 0;
        host.InitializeConnection(TRUE);
        host.SetSessionName("Bench");
        host.SetPlayerName("Host");
        if (!host.CreateSession() || !host.CreatePlayer(nError))
            return;
        nPort = pHostService->GetBoundPort();
        client.SetTCPIPAddress("127.0.0.1");
        client.InitializeConnection(FALSE);
        for (int i = 0; i < 500 && client.GetNumSessions() == 0; ++i) {
            client.EnumerateSessions(TRUE, FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        client.EnumerateSessions(FALSE, TRUE);
        client.SetPlayerName("Client");
        if (!client.SelectSession(0) || !client.JoinSession(nError) || !client.CreatePlayer(nError))
            return;
        for (int i = 0; i < 5000 && client.FindPlayerLocationByName("Host", TRUE) < 0; ++i) {
            host.UpdateWindows();
            client.UpdateWindows();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        host.MakePlayersVisible();
        client.MakePlayersVisible();
        bReady = host.FindPlayerLocationByName("Client", FALSE) >= 0 && client.FindPlayerLocationByName("Host", FALSE) >= 0;
    }
};

void BM_SessionWindowsOneWay(benchmark::State& state)
{
    CBenchSessionPair pair;
    if (!pair.bReady) {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    const std::vector<BYTE> aPayload = BenchSessionNoise((size_t)state.range(0));
    for (auto _ : state) {
        pair.host.SendMessage("Client", 0, aPayload.data(), (DWORD)aPayload.size());
        for (;;) {
            pair.host.UpdateWindows();
            pair.client.UpdateWindows();
            int nSender = 0;
            int nAddressee = 0;
            DWORD nSize = 0;
            if (BYTE* p = pair.client.FetchMessage(nSender, nAddressee, nSize)) {
                const bool bWhole = nSize == aPayload.size();
                delete[] p;
                if (bWhole)
                    break;
            }
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * state.range(0));
}
BENCHMARK(BM_SessionWindowsOneWay)->Arg(200 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_EnetReliableOneWay(benchmark::State& state)
{
    enet_initialize();
    ENetAddress address;
    enet_address_set_host(&address, "127.0.0.1");
    address.port = 0;
    ENetHost* pServer = enet_host_create(&address, 2, 1, 0, 0);
    ENetHost* pClient = enet_host_create(nullptr, 1, 1, 0, 0);
    if (pServer == nullptr || pClient == nullptr) {
        state.SkipWithError("no ENet host on 127.0.0.1");
        return;
    }
    ENetPeer* pToServer = enet_host_connect(pClient, &pServer->address, 1, 0);
    ENetPeer* pToClient = nullptr;
    ENetEvent event;
    while (pToClient == nullptr) {
        enet_host_service(pClient, &event, 1);
        if (enet_host_service(pServer, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
            pToClient = event.peer;
    }
    (void)pToServer;
    const std::vector<BYTE> aPayload = BenchSessionNoise((size_t)state.range(0));
    for (auto _ : state) {
        enet_peer_send(pToClient, 0, enet_packet_create(aPayload.data(), aPayload.size(), ENET_PACKET_FLAG_RELIABLE));
        for (bool bDone = false; !bDone;) {
            enet_host_service(pServer, &event, 0);
            while (enet_host_service(pClient, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    bDone = event.packet->dataLength == aPayload.size();
                    enet_packet_destroy(event.packet);
                }
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * state.range(0));
    enet_host_destroy(pClient);
    enet_host_destroy(pServer);
}
BENCHMARK(BM_EnetReliableOneWay)->Arg(200 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_GetSessionDesc(benchmark::State& state)
{
    CBenchSessionPair pair;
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
