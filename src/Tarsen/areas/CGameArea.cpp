// The drawing lists hold object ids, never pointers: every object is reached through the
// object table. A list position stays valid until its own node is removed, so an object can
// keep it to leave the list without a search.
#include "Tarsen/areas/CGameArea.h"

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/core/SnUtil.h"

CPtrList& CGameArea::GetVertList(BYTE nListType)
{
    SN_ASSERT(nListType < LIST_COUNT, "CGameArea::GetVertList: no such list");
    if (nListType == CGameObject::LIST_BACK)
        return m_lVertSortBack;
    if (nListType == CGameObject::LIST_TOP)
        return m_lVertSortTop;
    return m_lVertSortFront;
}

BOOL CGameArea::AddToVertList(LONG nObjectId, BYTE nListType)
{
    SN_ASSERT(nListType < LIST_COUNT, "CGameArea::AddToVertList: no such list");
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    CGameObject* pObject = nullptr;
    // The update thread's shares are never refused and never counted.
    if (pGame->GetObjectArray().GetShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return FALSE;
    m_csVertList.Lock();
    POSITION pos = GetVertList(nListType).AddTail((void*)(intptr_t)nObjectId);
    m_csVertList.Unlock();
    pObject->SetVertListPos(pos);
    pGame->GetObjectArray().FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

void CGameArea::RemoveFromVertList(POSITION pos, BYTE nListType, LONG nObjectId)
{
    m_csVertList.Lock();
    CPtrList& list = GetVertList(nListType);
    SN_ASSERT(list.GetAt(pos) == (void*)(intptr_t)nObjectId, "CGameArea::RemoveFromVertList: another object's place");
    list.RemoveAt(pos);
    m_csVertList.Unlock();
}

void CGameArea::SetDay()
{
    m_nTimeOfDay = CGAMEAREA_TIME_DAY;
    m_nTimeOfDayStep = 255;
}

void CGameArea::SetNight()
{
    m_nTimeOfDay = CGAMEAREA_TIME_NIGHT;
    m_nTimeOfDayStep = 255;
}

void CGameArea::SetDawnStep(BYTE nStep, BOOL bFlag)
{
    m_nTimeOfDay = CGAMEAREA_TIME_DAWN;
    m_nTimeOfDayStep = nStep;
}

void CGameArea::SetDuskStep(BYTE nStep, BOOL bFlag)
{
    m_nTimeOfDay = CGAMEAREA_TIME_DUSK;
    m_nTimeOfDayStep = nStep;
}
