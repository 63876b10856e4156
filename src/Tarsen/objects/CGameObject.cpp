#include "Tarsen/objects/CGameObject.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameText.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

CGameObject::CGameObject() = default;

CGameObject::~CGameObject()
{
    RemoveFromAreaBase();
}

void CGameObject::AddToArea(CGameArea* pNewArea, const POINT& pos, LONG nHeight, BYTE nListType)
{
    SN_ASSERT(pNewArea != nullptr, "CGameObject::AddToArea");
    if (m_pArea != nullptr || m_posVertList != nullptr)
        return;
    m_pos = pos;
    m_posZ = nHeight;
    m_pArea = pNewArea;
    m_listType = nListType;
    pNewArea->AddToVertList(m_id, nListType);
}

BOOL CGameObject::CanSaveGame(DWORD& nStrref)
{
    nStrref = STRREF_CANNOT_SAVE;
    return FALSE;
}

BOOL CGameObject::CompressTime(DWORD nDeltaTime)
{
    SN_ASSERT(nDeltaTime > (DWORD)CTimerWorld::TIMESCALE_MSEC_PER_SEC * CTimerWorld::TIMESCALE_SEC_PER_MIN,
              "CGameObject::CompressTime");
    RemoveFromArea();
    return FALSE;
}

void CGameObject::RemoveFromArea()
{
    RemoveFromAreaBase();
}

void CGameObject::RemoveFromAreaBase()
{
    if (m_pArea == nullptr)
        return;
    // Also while the id still waits to enter the list: the area drops it from its queue.
    m_pArea->RemoveFromVertList(m_posVertList, m_listType, m_id);
    m_posVertList = nullptr;
    m_pos = {-1, -1};
    m_pArea = nullptr;
    m_posZ = 0;
}

BOOL CGameObject::ShouldUpdate(BOOL bActive, DWORD nTick)
{
    return bActive && (nTick & m_AIUpdateMask) == ((DWORD)m_id & m_AIUpdateMask);
}

BOOL CGameObject::IsLocallyControlled() const
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetServiceProviderSelected())
        return TRUE;
    return (DWORD)m_remotePlayerId == g_pTarsenSarnic->cNetwork.m_nLocalPlayerId;
}

void CGameObject::DisplayFloatingText(DWORD nStrref, COLORREF rgbColor1, COLORREF rgbColor2)
{
    if (m_pos.x == -1 && m_pos.y == -1)
        return;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    // A client never waits here: the update thread would stall the whole world for it.
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (m_nFloatingTextId != 0) {
        CGameObject* pText = nullptr;
        if (objects.GetShareWaiting(m_nFloatingTextId, CGameObjectArray::THREAD_ASYNCH, &pText) ==
            CGameObjectArray::SUCCESS) {
            const LONG nTextId = m_nFloatingTextId;
            pText->RemoveFromArea();
            objects.FreeShare(nTextId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    m_nFloatingTextId = 0;
    if (nStrref == 0 || m_pArea == nullptr || m_pArea != pGame->GetVisibleArea())
        return;
    const CString sText = FetchString(nStrref);
    if (sText.IsEmpty())
        return;
    POINT pos = m_pos;
    CGameText* pText = new CGameText(m_pArea, pos, rgbColor1, rgbColor2, sText);
    if (pText->GetId() == -1) {
        delete pText;
        return;
    }
    pText->m_nOwnerId = m_id;
    m_nFloatingTextId = pText->GetId();
    // FIXME: "Duplicate Floating Text" also writes the line to the world screen's message
    // window, and trigger regions raise it by their text point, once both exist.
}
