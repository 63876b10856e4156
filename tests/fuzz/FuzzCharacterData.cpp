// Hands arbitrary bytes to a client as the host's party character ("Pd", first byte even) or
// portrait update ("Pu", first byte odd), over a world whose slot 0 holds the creature GOBLIN
// standing in AR0100: what reads whole reaches the creature reader and the rebuild in place.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fixtures/CreatureWriter.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        const fixtures::Bytes goblin = fixtures::WriteCreature(fixtures::CreatureDescription());
        pWorld->Resources().Add("GOBLIN.CRE", goblin);
        pWorld->Resources().Load();
        pWorld->SetMode(CTestWorld::Mode::Client);
        CGameArea* pArea = pWorld->AddArea("AR0100");
        BYTE nStatus = 0;
        CGameSprite* pSprite =
            CGameSprite::Create(goblin.data(), (DWORD)goblin.size(), FALSE, 0, -1, 0, 0, 0xFFFFFF, -1, -1, 0, nStatus);
        pSprite->m_bGlobal = 1;
        pSprite->AddToArea(pArea, POINT{100, 100}, 0, CGameObject::LIST_FRONT);
        pWorld->Game().SetCharacterSlot(0, pSprite->GetId());
        return pWorld;
    }();
    if (nSize < 1 || nSize > 65536)
        return 0;
    g_pSarnic = &s_pWorld->App();
    g_pTarsenSarnic = &s_pWorld->App();
    std::vector<BYTE> aFrame{0xFF, 'P', (BYTE)((pData[0] & 1) != 0 ? 'u' : 'd')};
    aFrame.insert(aFrame.end(), pData + 1, pData + nSize);
    s_pWorld->App().m_cTarsenMessage.OnSessionMessage(0, aFrame.data(), (DWORD)aFrame.size());
    // The characters a "Pd" built leave again, so the table never fills.
    COrvGame& game = s_pWorld->Game();
    for (int nSlot = 1; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = game.GetCharacterId(nSlot);
        if (nId == -1)
            continue;
        game.ClearCharacterSlot(nSlot);
        CGameObject* pObject = nullptr;
        if (game.GetObjectArray().DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
            CGameObjectArray::SUCCESS)
            delete pObject;
    }
    s_pWorld->ClearNetworkCalls();
    return 0;
}
