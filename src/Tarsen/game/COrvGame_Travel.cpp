// Whether the party may leave its area for the world map now. The reasons are the save
// check's, turned into their travel texts: what keeps a game from being saved keeps the party
// from travelling, and a party spread over two areas cannot travel as one.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

constexpr DWORD TRAVEL_SAVE_REFUSED_HUNTED = 16501;
constexpr DWORD TRAVEL_SAVE_REFUSED_BUSY = 16502;
constexpr DWORD TRAVEL_REFUSED_HUNTED = 20049;
constexpr DWORD TRAVEL_REFUSED_BUSY = 261;
constexpr DWORD TRAVEL_REFUSED = 10847;
constexpr DWORD TRAVEL_REFUSED_APART = 20690;

} // namespace

LONG COrvGame::CanLeaveArea(DWORD& nStrref)
{
    BOOL bApart = FALSE;
    BOOL bSomeoneActive = FALSE;
    const CGameArea* pFirstArea = nullptr;
    for (int nSlot = 0; nSlot < m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS && !bApart; ++nSlot) {
        const LONG nId = m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        // A member that cannot be had cannot be known to travel with the others.
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS) {
            bApart = TRUE;
            break;
        }
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            const CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
            if (pSprite->IsActive()) {
                if (!bSomeoneActive) {
                    bSomeoneActive = TRUE;
                    pFirstArea = pSprite->GetArea();
                } else if (pSprite->GetArea() != pFirstArea) {
                    bApart = TRUE;
                }
            }
        }
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    DWORD nSaveText = (DWORD)-1;
    if (!CanSaveGame(nSaveText, 1, 1)) {
        nStrref = nSaveText == TRAVEL_SAVE_REFUSED_HUNTED ? TRAVEL_REFUSED_HUNTED
                  : nSaveText == TRAVEL_SAVE_REFUSED_BUSY ? TRAVEL_REFUSED_BUSY
                                                          : TRAVEL_REFUSED;
        return 0;
    }
    nStrref = nSaveText;
    if (bApart) {
        nStrref = TRAVEL_REFUSED_APART;
        return 0;
    }
    return 1;
}
