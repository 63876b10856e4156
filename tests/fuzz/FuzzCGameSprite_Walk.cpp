// Hands a creature arbitrary path cells, as a peer's set-path message brings them, and walks
// them: cells off the grid are refused, every other path is walked without leaving the map's
// memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetPath.h"
#include "platform/CCriticalSectionGuard.h"
#include "support/TestWorld.h"
#include "support/WalkingAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = new CTestWorld;
    static CGameArea* s_pArea = s_pWorld->AddArea("AR0100", 1600, 1200);
    // One creature for every input: the object table's sequence numbers run out after 32,768 entries.
    static const LONG s_nId = s_pWorld->AddCreature(s_pArea, POINT{8, 6});
    if (nSize < 2)
        return 0;
    CGameSprite* pSprite = s_pWorld->Creature(s_nId);
    pSprite->MarkSearchMap(FALSE);
    pSprite->ClearPath();
    pSprite->m_animation.reset(new CWalkingAnimation((BYTE)(pData[0] % 16), (BYTE)(pData[1] % 8)));
    pSprite->JumpToPoint(POINT{pData[0] * 6, pData[1] * 4});
    pSprite->MarkSearchMap(TRUE);
    std::vector<LONG> aCells;
    for (size_t i = 2; i + 4 <= nSize && aCells.size() < 64; i += 4)
        aCells.push_back((LONG)(pData[i] | (pData[i + 1] << 8) | (pData[i + 2] << 16) | ((uint32_t)pData[i + 3] << 24)));
    CMessageSetPath message(s_nId, s_nId, 0, aCells.data(), (WORD)aCells.size(), 1, POINT{0, 0});
    message.Run();
    for (int nTick = 0; nTick < 256 && pSprite->m_pPath != nullptr; ++nTick) {
        pSprite->Walk();
        pSprite->UpdateTurn();
    }
    // Blocked steps searched again; no search thread serves them here, so they go now.
    pSprite->CancelSearchRequest();
    COrvGame& game = s_pWorld->Game();
    CCriticalSectionGuard guard(game.m_searchLock);
    for (CPtrList* pQueue : {&game.m_searchRequests, &game.m_searchRequestsBack})
        while (!pQueue->IsEmpty())
            delete (CSearchRequest*)pQueue->RemoveHead();
    return 0;
}
