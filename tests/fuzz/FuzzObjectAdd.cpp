// Hands arbitrary bytes to the host as a client's object announcement ("OA" after the header):
// the remote pair, the object type, the data's size and the data, read as a container's image
// or a creature's location record over a world with the area AR0100 and the creature GOBLIN.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fixtures/CreatureWriter.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->Resources().Add("GOBLIN.CRE", fixtures::WriteCreature(fixtures::CreatureDescription()));
        pWorld->Resources().Load();
        pWorld->SetMode(CTestWorld::Mode::Host);
        pWorld->AddArea("AR0100");
        return pWorld;
    }();
    if (nSize > 4096)
        return 0;
    g_pSarnic = &s_pWorld->App();
    g_pTarsenSarnic = &s_pWorld->App();
    std::vector<BYTE> aFrame{0xFF, 'O', 'A'};
    aFrame.insert(aFrame.end(), pData, pData + nSize);
    s_pWorld->App().m_cTarsenMessage.OnSessionMessage(1, aFrame.data(), (DWORD)aFrame.size());
    // Each input starts from an empty map, so a repeated pair still reaches the builders.
    s_pWorld->Game().GetRemoteObjectArray().Clean();
    s_pWorld->App().m_cTarsenMessage.m_mapObjectsAdded.clear();
    s_pWorld->ClearNetworkCalls();
    return 0;
}
