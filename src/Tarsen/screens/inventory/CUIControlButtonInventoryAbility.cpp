/*
 * Keeps a copy of an ability record for one row, draws its icon over the toggle's frame, and
 * passes a click to the inventory screen by control id alone.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryAbility.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIManager.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonInventoryAbility::SetButtonData(const CQuickButtonData& data)
{
    // An equal record returns early, so refreshing an unchanged row causes no redraw.
    if (data.m_icon == m_cButtonData.m_icon && data.Matches(m_cButtonData) && data.m_nName == m_cButtonData.m_nName)
        return;
    m_cButtonData = data;
    Invalidate();
}

BOOL CUIControlButtonInventoryAbility::Draw(const RECT& rClip)
{
    CUIControlButtonToggle::Draw(rClip);
    if (m_cButtonData.m_icon.IsEmpty())
        return TRUE;
    // The icon moves with the frame while the button is held down.
    DrawIcon(rClip, m_cButtonData.m_icon, 0,
             m_bPressed ? POINT{m_nPressedShiftX, m_nPressedShiftY} : POINT{0, 0});
    return TRUE;
}

void CUIControlButtonInventoryAbility::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    // The screen refuses a row without an icon; the toggle's own flip waits for its refresh.
    pScreen->OnAbilityButton(m_nID);
}
