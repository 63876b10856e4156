// Hands pause requests (QR) and announcements (QA) with payloads from the input to the session
// handlers of a host and a client of one session, each with its world screen. Each record of
// the input: a byte that picks the frame (bit 0: request or announcement, bit 1: to the host
// or to the client, bit 2: from the other machine's slot or from a slot no player holds, bits
// 3-7: milliseconds the clock moves, times 64), a length byte (0-7), then the payload. Only
// frames the handlers must drop can reach a machine from another than its rightful sender, so
// after every record, once the host's announcements have arrived, both must be in one state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/TimingTest.h"
#include "support/TestPeers.h"

namespace {

struct CPauseSession {
    CPauseSession()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            pWorld->App().m_pScreenWorld = pWorld == &peers.Host() ? &host : &client;
            pWorld->App().m_fnWorldTickCount = [this] { return nNow; };
        }
    }
    CTestPeers peers;
    CScreenWorld host;
    CScreenWorld client;
    DWORD nNow = 0xFFFFF000; // the tick count wraps within the first records
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The machines' clocks are the hand clock, moved only by their own waits: every run of an
    // input sees the same times, and a wait to its deadline costs no time.
    static const bool s_bHandClock = (TimingUseHandClock(TRUE, 1000), TimingSleepsAdvanceHandClock(TRUE), true);
    (void)s_bHandClock;
    static CPauseSession* s_pSession = new CPauseSession;
    CPauseSession& s = *s_pSession;
    size_t nAt = 0;
    while (nAt + 2 <= nSize) {
        const uint8_t nPick = pData[nAt];
        const size_t nLength = std::min<size_t>(pData[nAt + 1] & 7, nSize - nAt - 2);
        const bool bRequest = (nPick & 1) == 0;
        const bool bToHost = (nPick & 2) == 0;
        // The rightful sender of a request is the client (slot 1) to the host; of an
        // announcement only the host, which is never fuzzed here: another slot speaks.
        int nSender = (nPick & 4) == 0 ? (bToHost ? 1 : 0) : 5;
        if (!bRequest && !bToHost && nSender == 0)
            nSender = 1;
        s.nNow += (DWORD)(nPick >> 3) * 64;
        std::vector<BYTE> aFrame{0xFF, CTarsenMessage::TYPE_PAUSE,
                                 bRequest ? CTarsenMessage::SUBTYPE_PAUSE_REQUEST : CTarsenMessage::SUBTYPE_PAUSE_ANNOUNCE};
        aFrame.insert(aFrame.end(), pData + nAt + 2, pData + nAt + 2 + nLength);
        CTestWorld& to = bToHost ? s.peers.Host() : s.peers.Client();
        s.peers.On(to).App().m_cTarsenMessage.OnSessionMessage(nSender, aFrame.data(), (DWORD)aFrame.size());
        s.peers.Pump(s.peers.Client());
        if (s.host.m_bPaused != s.client.m_bPaused)
            std::abort();
        nAt += 2 + nLength;
    }
    // What the machines sent is kept for tests; a long run must not keep it all.
    for (CTestWorld* pWorld : s.peers.Worlds())
        pWorld->ClearNetworkCalls();
    return 0;
}
