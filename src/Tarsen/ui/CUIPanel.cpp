#include "Tarsen/ui/CUIPanel.h"

#include "Tarsen/ui/CUIControlBase.h"

CUIPanel::CUIPanel(CUIManager* pManager, DWORD nId) : m_pManager(pManager), m_nID(nId) {}

CUIPanel::~CUIPanel()
{
    for (CUIControlBase* pControl : m_aControls)
        delete pControl;
}

void CUIPanel::AddControl(CUIControlBase* pControl)
{
    if (pControl != nullptr)
        m_aControls.push_back(pControl);
}

CUIControlBase* CUIPanel::GetControl(DWORD nId) const
{
    for (CUIControlBase* pControl : m_aControls)
        if (pControl->m_nID == nId)
            return pControl;
    return nullptr;
}

void CUIPanel::InvalidateRect(const RECT* pRect)
{
    for (CUIControlBase* pControl : m_aControls)
        pControl->InvalidateRect();
}
