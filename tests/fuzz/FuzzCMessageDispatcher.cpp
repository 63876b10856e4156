// Hands arbitrary bytes to the check of a buffer received from a peer, at every length up to
// the buffer's own (nothing past the bytes given is read), and then to the receive step as a
// frame from a peer of a client's session. The first byte picks the sender (bits 0-1: the
// host, the other client, a slot no player holds) and whether this machine is admitted yet
// (bit 2 clear); the rest is the frame as it came: a chat line, a session frame, a game
// message, or an admission frame before admission.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Tarsen/messages/CMessageDispatcher.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->SetMode(CTestWorld::Mode::Client);
        // An area move of the host waits for its release at most this long: one second.
        pWorld->App().m_cTarsenMessage.m_nClientTimeout = 1;
        for (int nSlot = 0; nSlot < 2; ++nSlot)
            pWorld->Game().m_cMultiplayerSettings.SetPlayerID(nSlot, pWorld->Network().GetRawPlayerID(nSlot));
        CGameArea* pArea = pWorld->AddArea("AR0100");
        for (int i = 0; i < 2; ++i)
            pWorld->AddCreature(pArea, {i * 10 + 10, 10});
        return pWorld;
    }();
    if (nSize < 1)
        return 0;
    const uint8_t* pFrame = pData + 1;
    const size_t nFrame = nSize - 1;
    for (size_t n = 0; n <= nFrame && n <= 16; ++n) {
        std::vector<BYTE> aExact(pFrame, pFrame + n); // exactly n bytes: a read past them is caught
        volatile BOOL bGame = CMessageDispatcher::ShouldRedirect(aExact.empty() ? nullptr : aExact.data(), (DWORD)n);
        (void)bGame;
    }
    if (nFrame > CMESSAGE_STATICBUFFERSIZE)
        return 0;
    // The host's slot, the other client's, a slot no player holds, the host again.
    static const int s_anSenders[] = {0, 1, 5, 0};
    const int nSender = s_anSenders[pData[0] & 3];
    CNetwork& network = s_pWorld->Network();
    const DWORD nLocal = network.m_nLocalPlayerId;
    if ((pData[0] & 4) != 0)
        network.m_nLocalPlayerId = 0x7777; // listed nowhere: not admitted yet
    std::vector<BYTE> aFrame(pFrame, pFrame + nFrame); // exactly the frame's bytes
    s_pWorld->App().m_cMessageDispatcher.ReceiveFrame(nSender, aFrame.empty() ? nullptr : aFrame.data(),
                                                      (DWORD)aFrame.size());
    s_pWorld->Pump();
    network.m_nLocalPlayerId = nLocal;
    s_pWorld->ClearMessages();
    s_pWorld->ClearNetworkCalls();
    return 0;
}
