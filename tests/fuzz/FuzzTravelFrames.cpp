// Hands world-map travel frames (ms, mr, mc, mQ, ma, mR) with payloads from the input to the
// session handlers of a host and a client of one session, each with its world map screen and
// one world map. Each record of the input: a byte that picks the frame (bits 0-2: the kind, bit
// 3: to the host or to the client, bit 4: from the other machine's slot or from a slot no
// player holds), a length byte (0-63), then the payload. No area can load here, so a journey
// that gets as far as the arrival closes the session; the machines are set up again then.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "fixtures/WorldMapWriter.h"
#include "platform/TimingTest.h"
#include "support/TestPeers.h"

namespace {

constexpr BYTE TRAVEL_KINDS[] = {'s', 'r', 'c', 'Q', 'a', 'R', 's', 'Q'};

struct CTravelSession {
    CTravelSession()
    {
        fixtures::WorldMapDescription description;
        fixtures::ParseWorldMap("map WMBACK 640 480 WMICONS\narea AR0100 0x7 10 10\narea AR0200 0x5 50 50\n"
                                "link AR0100 AR0200 1 arrival 2 encounter AR0900 chance 50\n"
                                "link AR0200 AR0100 2 arrival 4\n",
                                description, nullptr);
        const fixtures::Bytes map = fixtures::WriteWorldMap(description);
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            CScreenWorldMap* pScreen = pWorld == &peers.Host() ? &host : &client;
            pWorld->App().m_pScreenWorldMap = pScreen;
            pWorld->App().m_cTarsenMessage.m_nClientTimeout = 1;
            pWorld->Game().m_aWorldMaps[0].Unmarshal(map.data(), (DWORD)map.size(), CResRef("WORLDMAP"));
            pScreen->m_nChooserId = CTestWorld::CLIENT_PLAYER;
        }
    }
    ~CTravelSession()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            pWorld->App().m_pActiveEngine = nullptr;
            pWorld->App().m_pScreenWorldMap = nullptr;
        }
    }
    CTestPeers peers;
    CScreenWorldMap host;
    CScreenWorldMap client;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static std::unique_ptr<CTravelSession> s_pSession;
    if (s_pSession == nullptr) {
        // The machines' waits (an area's file asked of the host, the clients' demands at an
        // arrival) run on the hand clock: each sleep moves it on at once, so a wait that runs
        // to its deadline costs no time, and every run of an input sees the same times.
        TimingUseHandClock(TRUE, 1000);
        TimingSleepsAdvanceHandClock(TRUE);
        s_pSession = std::make_unique<CTravelSession>();
    }
    size_t nAt = 0;
    while (nAt + 2 <= nSize) {
        CTravelSession& s = *s_pSession;
        const uint8_t nPick = pData[nAt];
        const size_t nLength = std::min<size_t>(pData[nAt + 1] & 63, nSize - nAt - 2);
        const bool bToHost = (nPick & 8) == 0;
        const int nSender = (nPick & 16) == 0 ? (bToHost ? 1 : 0) : 5;
        std::vector<BYTE> aFrame{0xFF, CTarsenMessage::TYPE_TRAVEL, TRAVEL_KINDS[nPick & 7]};
        aFrame.insert(aFrame.end(), pData + nAt + 2, pData + nAt + 2 + nLength);
        CTestWorld& to = bToHost ? s.peers.Host() : s.peers.Client();
        s.peers.On(to).App().m_cTarsenMessage.OnSessionMessage(nSender, aFrame.data(), (DWORD)aFrame.size());
        // Frames that never settle are a livelock of the windows, outside a test too.
        if (!s.peers.Settle())
            __builtin_trap();
        nAt += 2 + nLength;
        bool bOpen = true;
        for (CTestWorld* pWorld : s.peers.Worlds())
            bOpen = bOpen && pWorld->Network().GetSessionOpen();
        if (!bOpen) {
            s_pSession.reset();
            s_pSession = std::make_unique<CTravelSession>();
        }
    }
    // What the machines sent is kept for tests; a long run must not keep it all.
    for (CTestWorld* pWorld : s_pSession->peers.Worlds())
        pWorld->ClearNetworkCalls();
    return 0;
}
