// The area's marker list. Its ids change on the update thread (creatures joining, dying and
// leaving) while the main thread draws; m_csIds guards them, and the frame walks a copy so
// that no creature is held while the lock is.
#include "Tarsen/creatures/CGameMarkerList.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVideo.h"

namespace {

constexpr int MARKERLIST_TRIES = 64;

COrvGame* MarkerListGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// The area's list under the update thread's exclusive hold, or null.
CGameMarkerList* HoldAreaList(CGameArea* pArea, CGameObjectArray& objects)
{
    if (pArea == nullptr || pArea->m_nMarkerListId == -1)
        return nullptr;
    CGameObject* pObject = nullptr;
    if (objects.GetDenyWaiting(pArea->m_nMarkerListId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return nullptr;
    CGameMarkerList* pList = dynamic_cast<CGameMarkerList*>(pObject);
    // The id names some other kind of object. The hold is released here, since the caller receives
    // null and could not do it.
    if (pList == nullptr)
        objects.FreeDeny(pArea->m_nMarkerListId, CGameObjectArray::THREAD_ASYNCH, -1);
    return pList;
}

} // namespace

CGameMarkerList::CGameMarkerList()
{
    m_objectType = TYPE_ITEM;
}

CGameMarkerList::~CGameMarkerList()
{
    m_csIds.Lock();
    m_aIds.clear();
    m_csIds.Unlock();
}

void CGameMarkerList::AddToArea(CGameArea* pNewArea, const POINT& pos, LONG nHeight, BYTE nListType)
{
    COrvGame* pGame = MarkerListGame();
    if (pGame == nullptr)
        return;
    // An id is needed before the base class places the list. When the array refuses, the base call
    // is skipped, and CreateFor sees the failure by the null m_pArea.
    if (m_id == -1 && pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS)
        return;
    CGameObject::AddToArea(pNewArea, pos, nHeight, nListType);
}

// A marker list never holds up a save.
BOOL CGameMarkerList::CanSaveGame(DWORD& nStrref)
{
    nStrref = (DWORD)-1;
    return TRUE;
}

// Ends the object's life: after a successful call the pointer is gone and must not be used.
void CGameMarkerList::RemoveFromArea()
{
    // The area forgets the id first, so that HoldAreaList no longer looks for a list that is going
    // away.
    if (m_pArea != nullptr && m_pArea->m_nMarkerListId == m_id)
        m_pArea->m_nMarkerListId = -1;
    CGameObject::RemoveFromArea();
    COrvGame* pGame = MarkerListGame();
    if (pGame != nullptr && m_id != -1 &&
        pGame->GetObjectArray().DeleteWaiting(m_id, CGameObjectArray::THREAD_ASYNCH) != CGameObjectArray::SUCCESS) {
        // The object is left alive when the array does not give it up, because deleting it could
        // leave the array with a dangling pointer.
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    delete this;
}

void CGameMarkerList::AddId(LONG nId)
{
    m_csIds.Lock();
    // An id already listed is not added again, so a creature's markers are drawn once a frame and
    // one RemoveId is enough.
    if (std::find(m_aIds.begin(), m_aIds.end(), nId) == m_aIds.end())
        m_aIds.push_back(nId);
    m_csIds.Unlock();
}

void CGameMarkerList::RemoveId(LONG nId)
{
    m_csIds.Lock();
    // An id that is not listed leaves the vector as it is.
    m_aIds.erase(std::remove(m_aIds.begin(), m_aIds.end(), nId), m_aIds.end());
    m_csIds.Unlock();
}

// The copy may be out of date as soon as the lock is released, so its ids must be looked up again
// before use, as Render does.
std::vector<LONG> CGameMarkerList::GetIds() const
{
    m_csIds.Lock();
    std::vector<LONG> aIds = m_aIds;
    m_csIds.Unlock();
    return aIds;
}

// Without a game, or with an area that has no list, the id is dropped silently.
void CGameMarkerList::AddToAreaList(CGameArea* pArea, LONG nId)
{
    COrvGame* pGame = MarkerListGame();
    if (pGame == nullptr)
        return;
    if (CGameMarkerList* pList = HoldAreaList(pArea, pGame->GetObjectArray())) {
        pList->AddId(nId);
        // The hold keeps the list in place until here; pList must not be used afterwards.
        pGame->GetObjectArray().FreeDeny(pList->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

void CGameMarkerList::RemoveFromAreaList(CGameArea* pArea, LONG nId)
{
    COrvGame* pGame = MarkerListGame();
    if (pGame == nullptr)
        return;
    if (CGameMarkerList* pList = HoldAreaList(pArea, pGame->GetObjectArray())) {
        pList->RemoveId(nId);
        pGame->GetObjectArray().FreeDeny(pList->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// Returns the new list's id, or -1 when it could not be registered or placed.
LONG CGameMarkerList::CreateFor(CGameArea* pArea)
{
    CGameMarkerList* pList = new CGameMarkerList;
    pList->AddToArea(pArea, POINT{-1, -1}, 0, LIST_BACK);
    // An id may have been given even though the placing failed, so the array entry goes first and
    // the object after it.
    if (pList->m_pArea == nullptr) {
        // A refused registration leaves nothing behind.
        if (pList->m_id != -1) {
            COrvGame* pGame = MarkerListGame();
            if (pGame != nullptr)
                pGame->GetObjectArray().DeleteWaiting(pList->m_id, CGameObjectArray::THREAD_ASYNCH);
        }
        delete pList;
        return -1;
    }
    // HoldAreaList finds the list through this id; until it is set, additions for the area are
    // dropped.
    pArea->m_nMarkerListId = pList->GetId();
    return pList->GetId();
}

void CGameMarkerList::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    COrvGame* pGame = MarkerListGame();
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (LONG nId : GetIds()) {
        CGameObject* pObject = nullptr;
        BYTE nResult = CGameObjectArray::SHARED;
        // Another thread's hold is usually short, so the share is tried up to 64 times, giving up
        // the time slice in between. Any other result ends the tries at once, and a creature that
        // cannot be had misses its markers for this frame.
        for (int nTry = 0; nTry < MARKERLIST_TRIES; ++nTry) {
            nResult = objects.GetShare(nId, CGameObjectArray::THREAD_SYNCH, &pObject, -1);
            if (nResult != CGameObjectArray::SHARED && nResult != CGameObjectArray::DENIED)
                break;
            Sleep(0);
        }
        if (nResult != CGameObjectArray::SUCCESS)
            continue;
        // The type test is what makes the static_cast valid, as an id in the copy may name
        // something other than a sprite.
        if (pObject->GetObjectType() == TYPE_SPRITE) {
            CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
            // The creature may have left since the ids were copied, so its area is compared again.
            if (pSprite->IsPresent() && pSprite->m_nSeenCounter > 0 && pSprite->m_pArea == pArea)
                pSprite->RenderMarkers(pVidMode, nSurface);
        }
        // Released for objects of other types too, and before the next id, so the loop holds one
        // object at a time.
        objects.FreeShare(nId, CGameObjectArray::THREAD_SYNCH, -1);
    }
}
