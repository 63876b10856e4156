// Hands arbitrary bytes to a host's receive step as one of the five store messages from the
// client (the first byte picks the subtype, the rest is the payload), while the client holds
// a demand of the bag: the host takes in only what a peer could have and may change, and
// never builds a path from a name that is no plain resource name.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/rules/CStore.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        fixtures::AbilityFile arrows;
        arrows.item.nType = 5;
        arrows.item.nMaxStack = 20;
        pWorld->Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(arrows));
        fixtures::StoreFile bag;
        bag.nType = 4;
        bag.nCapacity = 4;
        bag.aBuyTypes = {5};
        pWorld->Resources().Add("BAG.STO", fixtures::WriteStoreFile(bag));
        pWorld->Resources().Load();
        pWorld->Game().m_sTemporaryDirectory =
            ((pWorld->Resources().Application().Folder().Path() / "temp").string() + "/").c_str();
        pWorld->SetMode(CTestWorld::Mode::Host);
        for (int nSlot = 0; nSlot < 2; ++nSlot)
            pWorld->Game().m_cMultiplayerSettings.SetPlayerID(nSlot, pWorld->Network().GetRawPlayerID(nSlot));
        return pWorld;
    }();
    static const BYTE s_aSubTypes[] = {78, 79, 87, 100, 108};
    if (nSize < 1 || nSize > CMESSAGE_STATICBUFFERSIZE)
        return 0;
    COrvGame& game = s_pWorld->Game();
    game.AddServerStoreDemand(CResRef("BAG"), FALSE, CTestWorld::CLIENT_PLAYER);
    std::vector<BYTE> aFrame{CMESSAGE_MARKER, CMESSAGE_TYPE_GAME, s_aSubTypes[pData[0] % sizeof(s_aSubTypes)]};
    aFrame.insert(aFrame.end(), pData + 1, pData + nSize);
    s_pWorld->App().m_cMessageDispatcher.ReceiveFrame(1, aFrame.data(), (DWORD)aFrame.size());
    s_pWorld->Pump();
    // Every input starts from an empty cache and the bag as the file has it.
    game.ReleasePlayerServerStores(CTestWorld::CLIENT_PLAYER);
    game.ReleasePlayerServerStores(CTestWorld::HOST_PLAYER);
    return 0;
}
