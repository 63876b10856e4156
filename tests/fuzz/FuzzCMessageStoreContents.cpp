// Hands arbitrary bytes to the five store messages' readers as a peer's payload and runs what
// reads on a host that holds the store: the host takes in only what a peer could have.
#include <cstddef>
#include <cstdint>

#include "Tarsen/messages/CMessageDemandStore.h"
#include "Tarsen/messages/CMessageReleaseStore.h"
#include "Tarsen/messages/CMessageStoreContents.h"
#include "Tarsen/messages/CMessageStoreRefresh.h"
#include "Tarsen/messages/CMessageStoreTransaction.h"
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
        return pWorld;
    }();
    COrvGame& game = s_pWorld->Game();
    game.AddServerStoreDemand(CResRef("BAG"), FALSE, CTestWorld::HOST_PLAYER);
    const BYTE* p = pData;
    const DWORD n = (DWORD)nSize;
    std::unique_ptr<CMessage> apMessages[] = {
        std::unique_ptr<CMessage>(CMessageStoreContents::FromPayload(p, n)),
        std::unique_ptr<CMessage>(CMessageStoreTransaction::FromPayload(p, n)),
        std::unique_ptr<CMessage>(CMessageStoreRefresh::FromPayload(p, n)),
        std::unique_ptr<CMessage>(CMessageDemandStore::FromPayload(p, n)),
        std::unique_ptr<CMessage>(CMessageReleaseStore::FromPayload(p, n)),
    };
    for (auto& pMessage : apMessages)
        if (pMessage != nullptr)
            pMessage->Run();
    // Every input starts from an empty cache and the bag as the file has it.
    if (auto* pDemand = dynamic_cast<CMessageDemandStore*>(apMessages[3].get()))
        game.ReleasePlayerServerStores(pDemand->m_nPlayerId);
    game.ReleasePlayerServerStores(CTestWorld::HOST_PLAYER);
    return 0;
}
