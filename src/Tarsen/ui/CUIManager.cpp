#include "Tarsen/ui/CUIManager.h"

#include <algorithm>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIPanel.h"

CUIManager::~CUIManager()
{
    for (CUIPanel* pPanel : m_aPanels)
        delete pPanel;
}

void CUIManager::AddPanel(CUIPanel* pPanel)
{
    if (pPanel == nullptr)
        return;
    m_aPanels.push_back(pPanel);
    m_bLoaded = TRUE;
}

CUIPanel* CUIManager::GetPanel(DWORD nId) const
{
    for (CUIPanel* pPanel : m_aPanels)
        if (pPanel->m_nID == nId)
            return pPanel;
    return nullptr;
}

void CUIManager::InvalidateRect(const RECT* pRect)
{
    if (!m_bLoaded)
        return;
    for (CUIPanel* pPanel : m_aPanels)
        pPanel->InvalidateRect(pRect);
}

void CUIManager::SetUpdateRect(const RECT& rRect)
{
    m_rPreviousUpdate = m_rUpdate;
    m_rUpdate = rRect;
    m_rUnionUpdate.left = std::min(m_rUpdate.left, m_rPreviousUpdate.left);
    m_rUnionUpdate.top = std::min(m_rUpdate.top, m_rPreviousUpdate.top);
    m_rUnionUpdate.right = std::max(m_rUpdate.right, m_rPreviousUpdate.right);
    m_rUnionUpdate.bottom = std::max(m_rUpdate.bottom, m_rPreviousUpdate.bottom);
}

void CUIManager::KillToolTip()
{
    m_csToolTip.Lock();
    m_nHoverCount = 0;
    m_bForcedToolTip = FALSE;
    m_csToolTip.Unlock();
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame != nullptr && pGame->m_nCursorState == 101)
        pGame->m_nCursorState = 4;
}
