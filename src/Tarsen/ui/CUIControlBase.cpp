#include "Tarsen/ui/CUIControlBase.h"

#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"

CUIControlBase::CUIControlBase(CUIPanel* pPanel, DWORD nId) : m_pPanel(pPanel), m_nID(nId) {}

void CUIControlBase::InvalidateRect()
{
    CUIManager* pManager = m_pPanel != nullptr ? m_pPanel->m_pManager : nullptr;
    if (pManager != nullptr)
        pManager->m_csLock.Lock();
    m_bNeedRender = TRUE;
    if (pManager != nullptr)
        pManager->m_csLock.Unlock();
}
