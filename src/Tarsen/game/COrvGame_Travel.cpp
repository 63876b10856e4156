// Whether the party may leave its area for the world map now. The reasons are the save
// check's, turned into their travel texts: what keeps a game from being saved keeps the party
// from travelling, and a party spread over two areas cannot travel as one.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"

namespace {

constexpr DWORD TRAVEL_SAVE_REFUSED_HUNTED = 16501;
constexpr DWORD TRAVEL_SAVE_REFUSED_BUSY = 16502;
constexpr DWORD TRAVEL_REFUSED_HUNTED = 20049;
constexpr DWORD TRAVEL_REFUSED_BUSY = 261;
constexpr DWORD TRAVEL_REFUSED = 10847;
constexpr DWORD TRAVEL_REFUSED_APART = 20690;

} // namespace

BOOL COrvGame::IsPartyApart(BOOL bUnheldApart)
{
    const CGameArea* pFirstArea = nullptr;
    BOOL bSomeoneActive = FALSE;
    for (int nSlot = 0; nSlot < m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        if (nId == -1 ||
            m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS) {
            if (bUnheldApart)
                return TRUE;
            continue;
        }
        BOOL bApart = FALSE;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            const CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
            if (pSprite->IsActive()) {
                if (!bSomeoneActive) {
                    bSomeoneActive = TRUE;
                    pFirstArea = pSprite->GetArea();
                } else {
                    bApart = pSprite->GetArea() != pFirstArea;
                }
            }
        }
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bApart)
            return TRUE;
    }
    return FALSE;
}

LONG COrvGame::CanLeaveArea(DWORD& nStrref)
{
    // A member that cannot be had cannot be known to travel with the others.
    const BOOL bApart = IsPartyApart(TRUE);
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

BOOL COrvGame::MayLeaveAreaNow()
{
    DWORD nReason = (DWORD)-1;
    if (CanLeaveArea(nReason))
        return TRUE;
    CSound& sound = GetGatherText().m_cSound;
    if (!sound.IsSoundPlaying())
        sound.Play(FALSE);
    const CString sReason = FetchString(nReason);
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        if (!sReason.IsEmpty())
            pWorld->DisplayTextDefault(CString(), sReason, -1, FALSE);
    LogPrintf("Travel: the party may not leave its area now (text %d)\n", (int)nReason);
    return FALSE;
}

int COrvGame::LeaveAreaAtTheWayOut(BOOL bFirstTry)
{
    DWORD nReason = (DWORD)-1;
    if (CanLeaveArea(nReason))
        return CORVGAME_LEAVE_GO;
    // Only the area's own cause waits: enemies on the hunt leave the party free to fight, and
    // the others (a talk, a cutscene, a party apart) end the action as they always did.
    if (nReason != TRAVEL_REFUSED_BUSY) {
        MayLeaveAreaNow();
        return CORVGAME_LEAVE_REFUSED;
    }
    if (bFirstTry)
        MayLeaveAreaNow();
    return CORVGAME_LEAVE_WAIT;
}
