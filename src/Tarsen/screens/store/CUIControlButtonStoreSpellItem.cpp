/*
 * Holds the spell one row stands for and sends clicks on the row to the store screen. The screen
 * gets only the visible row number, not the spell.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreSpellItem.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreSpellItem::CUIControlButtonStoreSpellItem(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT)
{
    m_nSelectedFrame = 0;
}

void CUIControlButtonStoreSpellItem::SetSpell(const CResRef& spell)
{
    // Setting the same spell again costs no repaint, so a refresh may call this freely.
    if (spell == m_spell)
        return;
    m_spell = spell;
    Invalidate();
}

void CUIControlButtonStoreSpellItem::OnLButtonClick(LONG x, LONG y)
{
    // With the first row at control 8, control 10 is row 2; any scrolling is left to the store.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnSpellItemClick((LONG)m_nID - (LONG)CSCREENSTORE_LIST_ROW);
}

void CUIControlButtonStoreSpellItem::OnRButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnSpellDescription((LONG)m_nID - (LONG)CSCREENSTORE_LIST_ROW);
}
