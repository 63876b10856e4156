// The file part of a game's launch on 127.0.0.1: a host sends a 1 MB game file and two
// world maps to each of two clients through the sliding windows on the session service, the
// clients taking each as it comes, as their demands do one after the other; beside copying the
// same files into two folders with std::filesystem::copy_file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Tarsen/messages/CTarsenMessage.h"
#include "platform/CEnetSessionTest.h"
#include "sarnic/network/CNetwork.h"

namespace {

// Connects a host and two clients inside one process, then times the host sending the same files
// to both. The session does its connecting in the constructor and reports success through bReady,
// which the benchmark reads before it sends. One thread drives all three networks, so a wait is a
// loop that calls Step and looks again. The file copy uses the same sizes and byte count, which
// keeps the two throughputs comparable.
constexpr size_t LAUNCH_GAME_BYTES = 1024 * 1024;
constexpr size_t LAUNCH_MAP_BYTES = 16 * 1024;
constexpr BYTE LAUNCH_TYPE = CTarsenMessage::TYPE_RESOURCE;
constexpr BYTE LAUNCH_SUBTYPE = CTarsenMessage::SUBTYPE_RESOURCE_REPLY;

// A linear congruential generator with 32-bit wraparound, so equal size and seed give equal bytes.
// Seed 29 steps to 29 * 1664525 + 1013904223 = 1062175448, whose top byte, 63, is the first one
// written.
std::vector<BYTE> LaunchNoise(size_t n, DWORD nSeed)
{
    // Noise does not compress, so the windows carry every byte.
    std::vector<BYTE> a(n);
    for (BYTE& b : a) {
        nSeed = nSeed * 1664525u + 1013904223u;
        b = (BYTE)(nSeed >> 24);
    }
    return a;
}

// The callbacks set in the constructor capture this and a member's address, so an instance has to
// stay where it was built.
struct CBenchLaunchSession {
    CNetwork host;
    CNetwork aClients[2];
    CEnetSession* pHostService = nullptr;
    WORD nPort = 0;
    bool bReady = false;

    std::vector<CNetwork*> All() { return {&host, &aClients[0], &aClients[1]}; }
    void Step()
    {
        for (CNetwork* p : All())
            p->UpdateWindows();
    }

    CBenchLaunchSession()
    {
        for (CNetwork* p : All()) {
            p->m_fnCreateService = [this, p] {
                auto pService = std::make_unique<CEnetSession>();
                CEnetSessionTest::SetEphemeralPort(*pService, TRUE);
                // Ownership leaves with the return below, so the host's raw pointer is taken
                // before the move, for reading the bound port later.
                if (p == &host)
                    pHostService = pService.get();
                return std::unique_ptr<CDatagramSession>(std::move(pService));
            };
            // Reads nPort when called: 0 until the host's session is up, the bound port by the
            // time the clients enumerate.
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
        nPort = CEnetSessionTest::GetBoundPort(*pHostService);
        for (int n = 0; n < 2; ++n) {
            CNetwork& client = aClients[n];
            client.SetTCPIPAddress("127.0.0.1");
            client.InitializeConnection(FALSE);
            // At most 500 tries with 2 ms of sleep each, so roughly a second or more before it
            // gives up.
            for (int i = 0; i < 500 && client.GetNumSessions() == 0; ++i) {
                client.EnumerateSessions(TRUE, FALSE);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            client.EnumerateSessions(FALSE, TRUE);
            client.SetPlayerName(n == 0 ? "Client1" : "Client2");
            if (!client.SelectSession(0) || !client.JoinSession(nError) || !client.CreatePlayer(nError))
                return;
        }
        // Up to 5,000 steps for the host to list both names; running out shows only as a false
        // bReady below.
        for (int i = 0; i < 5000 && (host.FindPlayerLocationByName("Client1", TRUE) < 0 ||
                                     host.FindPlayerLocationByName("Client2", TRUE) < 0);
             ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (CNetwork* p : All())
            p->MakePlayersVisible();
        bReady = host.FindPlayerLocationByName("Client1", FALSE) >= 0 &&
                 host.FindPlayerLocationByName("Client2", FALSE) >= 0;
    }
};

void BM_LaunchFilesToTwoClients(benchmark::State& state)
{
    CBenchLaunchSession session;
    if (!session.bReady) {
        state.SkipWithError("no session of three on 127.0.0.1");
        return;
    }
    const std::vector<std::vector<BYTE>> aFiles = {LaunchNoise(LAUNCH_GAME_BYTES, 29), LaunchNoise(LAUNCH_MAP_BYTES, 31),
                                                   LaunchNoise(LAUNCH_MAP_BYTES, 37)};
    for (auto _ : state) {
        // Each client's files go one after the other: a demand waits for the reply before it.
        for (const std::vector<BYTE>& aFile : aFiles) {
            // Both sends come before the round's first Step, so the two clients' transfers share
            // the stepping.
            for (const char* pszClient : {"Client1", "Client2"})
                session.host.SendSpecificMessage(pszClient, CTarsenMessage::TO_PLAYER, LAUNCH_TYPE, LAUNCH_SUBTYPE, aFile.data(),
                                                 (DWORD)aFile.size());
            bool abGot[2] = {false, false};
            while (!abGot[0] || !abGot[1]) {
                session.Step();
                for (int n = 0; n < 2; ++n) {
                    DWORD nSize = 0;
                    // Null means nothing to take yet; otherwise the caller owns the buffer and
                    // frees it, even when it is too short to count.
                    if (BYTE* p = session.aClients[n].FetchSpecificMessage("Host", LAUNCH_TYPE, LAUNCH_SUBTYPE, nSize)) {
                        abGot[n] = abGot[n] || nSize >= aFile.size();
                        delete[] p;
                    }
                }
            }
        }
    }
    // Both clients count: 2 * (1,048,576 + 2 * 16,384) = 2,162,688 bytes an iteration.
    state.SetBytesProcessed((int64_t)state.iterations() * 2 * (LAUNCH_GAME_BYTES + 2 * LAUNCH_MAP_BYTES));
}
BENCHMARK(BM_LaunchFilesToTwoClients)->Unit(benchmark::kMillisecond);

void BM_CopyLaunchFiles(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("vkr2-bench-launch-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    const char* const apNames[] = {"VELKARA2.GAM", "WORLDMAP.WMP", "EXPMAP.WMP"};
    fs::create_directories(root / "host");
    for (int n = 0; n < 3; ++n) {
        const std::vector<BYTE> a = LaunchNoise(n == 0 ? LAUNCH_GAME_BYTES : LAUNCH_MAP_BYTES, 29 + n);
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a copy reads it.
        std::ofstream(root / "host" / apNames[n], std::ios::binary).write((const char*)a.data(), (std::streamsize)a.size());
    }
    for (const char* pszClient : {"client1", "client2"})
        fs::create_directories(root / pszClient);
    // From the second iteration on the targets exist, and copy_file would throw without
    // overwrite_existing.
    for (auto _ : state)
        for (const char* pszClient : {"client1", "client2"})
            for (const char* pszName : apNames)
                fs::copy_file(root / "host" / pszName, root / pszClient / pszName, fs::copy_options::overwrite_existing);
    state.SetBytesProcessed((int64_t)state.iterations() * 2 * (LAUNCH_GAME_BYTES + 2 * LAUNCH_MAP_BYTES));
    // Taking an error code keeps a failed clean-up from throwing.
    std::error_code error;
    fs::remove_all(root, error);
}
BENCHMARK(BM_CopyLaunchFiles)->Unit(benchmark::kMillisecond);

} // namespace
