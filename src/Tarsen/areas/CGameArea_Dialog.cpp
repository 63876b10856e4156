// Who speaks a dialogue file nearby. The ids of the front list are copied under the list lock,
// then each object is reached through the object table, as every search of the area does.
#include "Tarsen/areas/CGameArea.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

// Returns the id of the nearest active creature within nRange of the given object that has the
// dialogue in either of its two slots, or -1 when there is none.
LONG CGameArea::FindDialogOwner(LONG nObjectId, const CResRef& dialog, LONG nRange)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || dialog.IsEmpty())
        return -1;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return -1;
    // The position is copied so that the object's share can go back before the search takes any
    // other.
    POINT centre;
    pObject->GetPos(centre);
    objects.FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);

    std::vector<LONG> aIds;
    m_listLock.Lock();
    CPtrList& list = GetVertList(CGameObject::LIST_FRONT);
    // The walk runs from the tail and the test below is strict, so of two creatures equally far
    // the one nearer the tail wins.
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        aIds.push_back((LONG)(intptr_t)list.GetPrev(pos));
    m_listLock.Unlock();

    const int64_t nRange2 = (int64_t)nRange * nRange;
    // One past the squared range lets a creature exactly at the range count: for 100 the start is
    // 10001, and 10000 still passes.
    int64_t nBest = nRange2 + 1;
    LONG nFound = -1;
    for (LONG nId : aIds) {
        if (nId == nObjectId ||
            objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
            const int64_t dx = (int64_t)pSprite->m_pos.x - centre.x;
            // Vertical distance is stretched by a third, so 30 pixels down weigh as much as 40
            // across.
            const int64_t dy = ((int64_t)pSprite->m_pos.y - centre.y) * 4 / 3;
            const int64_t nDistance = dx * dx + dy * dy;
            if (pSprite->IsActive() && (pSprite->m_aDialog[0] == dialog || pSprite->m_aDialog[1] == dialog) &&
                nDistance < nBest) {
                nBest = nDistance;
                nFound = nId;
            }
        }
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return nFound;
}
