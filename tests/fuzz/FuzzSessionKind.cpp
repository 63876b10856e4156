// Hands arbitrary bytes to the session layer as one kind's message: the first byte picks the
// role (bit 0: the host or a client) and the sender (bits 1-2: the host's slot, a client's, a
// slot no player holds), the next two are the kind's letters and the rest is the payload. The
// kinds table's checks run first, then the kind's handler, over a world with two players, an
// area and creatures; the same frame then goes through the dispatcher's receive step.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarsen/messages/CSessionKinds.h"
#include "support/TestWorld.h"

namespace {

CTestWorld* MakeWorld(CTestWorld::Mode mode)
{
    CTestWorld* pWorld = new CTestWorld;
    pWorld->SetMode(mode);
    for (int nSlot = 0; nSlot < 2; ++nSlot)
        pWorld->Game().m_cMultiplayerSettings.SetPlayerID(nSlot, pWorld->Network().GetRawPlayerID(nSlot));
    CGameArea* pArea = pWorld->AddArea("AR0100");
    for (int i = 0; i < 2; ++i)
        pWorld->AddCreature(pArea, {i * 10 + 10, 10});
    return pWorld;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pHost = MakeWorld(CTestWorld::Mode::Host);
    static CTestWorld* s_pClient = MakeWorld(CTestWorld::Mode::Client);
    if (nSize < 3 || nSize > 4096)
        return 0;
    CTestWorld* pWorld = (pData[0] & 1) != 0 ? s_pHost : s_pClient;
    g_pSarnic = &pWorld->App();
    g_pTarsenSarnic = &pWorld->App();
    static const int s_anSenders[] = {0, 1, 5, 1};
    const int nSender = s_anSenders[(pData[0] >> 1) & 3];
    std::vector<BYTE> aFrame{0xFF, pData[1], pData[2]};
    aFrame.insert(aFrame.end(), pData + 3, pData + nSize);
    // Exactly the frame's bytes: a read past them is caught.
    std::vector<BYTE> aExact(aFrame);
    pWorld->App().m_cTarsenMessage.OnSessionMessage(nSender, aExact.data(), (DWORD)aExact.size());
    pWorld->App().m_cMessageDispatcher.ReceiveFrame(nSender, aExact.data(), (DWORD)aExact.size());
    pWorld->Pump();
    pWorld->ClearMessages();
    pWorld->ClearNetworkCalls();
    // A block may remove players or close the session: the next input starts whole again.
    CNetwork& network = pWorld->Network();
    if (!network.GetSessionOpen() || network.GetRawPlayerID(0) == 0 || network.GetRawPlayerID(1) == 0) {
        pWorld->SetMode(pWorld == s_pHost ? CTestWorld::Mode::Host : CTestWorld::Mode::Client);
        for (int nSlot = 0; nSlot < 2; ++nSlot)
            pWorld->Game().m_cMultiplayerSettings.SetPlayerID(nSlot, network.GetRawPlayerID(nSlot));
    }
    return 0;
}
