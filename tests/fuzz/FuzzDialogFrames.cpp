// Hands the frames around a conversation and a movie, with payloads from the input, to a host
// and a client of one session, each with its world screen: the dialogue-view and end-of-
// dialogue messages (unmarshalled, then run when they parse) and the movie request (NR) and
// announcement (NA) to the session handlers. Each record of the input: a byte that picks the
// frame (bits 0-1: view, end, NR or NA; bit 2: to the host or to the client; bit 3: from the
// rightful sender's slot or from slot 5), a length byte, then the payload.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Tarsen/messages/CMessageEnterDialogMode.h"
#include "Tarsen/messages/CMessageLeaveDialogMode.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/TimingTest.h"
#include "support/TestPeers.h"

namespace {

struct CDialogSession {
    CDialogSession()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            pWorld->App().m_pScreenWorld = pWorld == &peers.Host() ? &host : &client;
            pWorld->Game().m_bGameRunning = 1;
        }
    }
    CTestPeers peers;
    CScreenWorld host;
    CScreenWorld client;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The machines' clocks are the hand clock, moved only by their own waits: every run of an
    // input sees the same times, and a wait to its deadline costs no time.
    static const bool s_bHandClock = (TimingUseHandClock(TRUE, 1000), TimingSleepsAdvanceHandClock(TRUE), true);
    (void)s_bHandClock;
    static CDialogSession* s_pSession = new CDialogSession;
    CDialogSession& s = *s_pSession;
    size_t nAt = 0;
    while (nAt + 2 <= nSize) {
        const uint8_t nPick = pData[nAt];
        const size_t nLength = std::min<size_t>(pData[nAt + 1], nSize - nAt - 2);
        const uint8_t* pPayload = pData + nAt + 2;
        const bool bToHost = (nPick & 4) == 0;
        CTestWorld& to = s.peers.On(bToHost ? s.peers.Host() : s.peers.Client());
        const int nKind = nPick & 3;
        if (nKind < 2) {
            std::unique_ptr<CMessage> pMessage;
            if (nKind == 0)
                pMessage = std::make_unique<CMessageEnterDialogMode>();
            else
                pMessage = std::make_unique<CMessageLeaveDialogMode>();
            if (pMessage->Unmarshal(pPayload, (DWORD)nLength))
                pMessage->Run();
        } else {
            const bool bRequest = nKind == 2;
            const int nSender = (nPick & 8) != 0 ? 5 : bRequest ? 1 : 0;
            std::vector<BYTE> aFrame{0xFF, CTarsenMessage::TYPE_MOVIE,
                                     bRequest ? CTarsenMessage::SUBTYPE_MOVIE_REQUEST
                                              : CTarsenMessage::SUBTYPE_MOVIE_ANNOUNCE};
            aFrame.insert(aFrame.end(), pPayload, pPayload + nLength);
            to.App().m_cTarsenMessage.OnSessionMessage(nSender, aFrame.data(), (DWORD)aFrame.size());
        }
        s.peers.Pump(s.peers.Client());
        nAt += 2 + nLength;
    }
    // What the machines sent is kept for tests; a long run must not keep it all.
    for (CTestWorld* pWorld : s.peers.Worlds()) {
        pWorld->ClearNetworkCalls();
    }
    return 0;
}
