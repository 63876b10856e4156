#include "Tarsen/ui/CUIControlTextDisplay.h"

#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"

void CUIControlTextDisplay::DisplayString(const CString& sLabel, const CString& sText, COLORREF rgbLabelColor,
                                          COLORREF rgbTextColor, LONG nValue, BOOL bFlag, BOOL bScroll)
{
    CUIManager* pManager = m_pPanel != nullptr ? m_pPanel->m_pManager : nullptr;
    if (pManager != nullptr)
        pManager->m_csLock.Lock();
    m_aItems.push_back({sLabel, sText, rgbLabelColor, rgbTextColor, nValue, bFlag});
    if (bScroll)
        m_nTopItem = (int)m_aItems.size() - 1;
    if (pManager != nullptr)
        pManager->m_csLock.Unlock();
    Invalidate();
}
