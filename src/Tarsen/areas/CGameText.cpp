#include "Tarsen/areas/CGameText.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

CGameText::CGameText(CGameArea* pArea, const POINT& pos, COLORREF rgbColor1, COLORREF rgbColor2,
                     const CString& sText)
    : m_sText(sText), m_rgbColor1(rgbColor1), m_rgbColor2(rgbColor2)
{
    m_objectType = TYPE_TEXT;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        m_id = -1;
        return;
    }
    AddToArea(pArea, pos, 0, LIST_TOP);
}

void CGameText::RemoveFromArea()
{
    CGameObject::RemoveFromArea();
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame != nullptr && m_id != -1)
        pGame->GetObjectArray().DeleteWaiting(m_id, CGameObjectArray::THREAD_ASYNCH);
    delete this;
}
