/*
 * Holds its own copy of an item and draws its icon from that copy; setting null drops the copy.
 */
#include "Tarsen/ui/CUIControlButtonItemDisplay.h"

#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIManager.h"

void CUIControlButtonItemDisplay::SetItem(CItem* pItem)
{
    if (pItem == nullptr) {
        if (m_pItem != nullptr) {
            m_pItem.reset();
            Invalidate();
        }
        return;
    }
    if (m_pItem != nullptr && m_pItem->GetResRef() == pItem->GetResRef())
        return;
    m_pItem = std::make_unique<CItem>(pItem->GetResRef(), pItem->m_useCount1, pItem->m_useCount2, pItem->m_useCount3,
                                      pItem->m_wear, pItem->m_flags);
    Invalidate();
}

BOOL CUIControlButtonItemDisplay::Draw(const RECT& rClip)
{
    if (m_pItem == nullptr)
        return TRUE;
    const CResRef icon = m_pItem->GetIcon();
    if (icon.IsEmpty())
        return TRUE;
    // The count is passed on only for an item that can stack: five of a stack of twenty give 5, a
    // single sword gives 0.
    DrawIcon(rClip, icon, m_pItem->GetMaxStackAmount() > 1 ? m_pItem->m_useCount1 : 0);
    return TRUE;
}
