// Hands arbitrary bytes to a client's replay of the host's control changes, as the
// ObjectControl session message delivers them, in a world with one loaded area.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static std::vector<LONG> s_aIds;
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->SetMode(CTestWorld::Mode::Client);
        CGameArea* pArea = pWorld->AddArea("AR0100");
        pArea->m_nAreaPlayerId = -1;
        pArea->m_nFirstObjectSequence = 0;
        for (int i = 0; i < 4; ++i)
            s_aIds.push_back(pWorld->AddCreature(pArea, {i * 10, 10}));
        return pWorld;
    }();
    // Every input starts from the same mappings: the area's objects under its pseudo-player.
    CGameRemoteObjectArray& remote = s_pWorld->Game().GetRemoteObjectArray();
    remote.Clean();
    for (LONG nId : s_aIds) {
        remote.Add(-1, nId, nId, FALSE);
        s_pWorld->Get(nId)->m_remotePlayerId = -1;
        s_pWorld->Get(nId)->m_remoteObjectId = nId;
    }
    remote.UnmarshalControlChanges(pData, (DWORD)nSize);
    s_pWorld->ClearMessages();
    s_pWorld->Pump();
    return 0;
}
