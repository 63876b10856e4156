/*
 * Registers a toggle for one row of a spell list. It remembers the spell given by SetSpell, while
 * clicks send the store screen a row number rather than that spell: left for a click on the row,
 * right for its description.
 */
#include "Tarsen/ui/CUIControlButtonStoreSpellItem.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreSpellItem);

namespace {

CScreenStore* SpellRowScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreSpellItem::CUIControlButtonStoreSpellItem(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT)
{
    m_nSelectedFrame = 0;
}

void CUIControlButtonStoreSpellItem::SetSpell(const CResRef& spell)
{
    // Setting the same spell again costs no redraw.
    if (spell == m_spell)
        return;
    m_spell = spell;
    Invalidate();
}

void CUIControlButtonStoreSpellItem::OnLButtonClick(LONG x, LONG y)
{
    // The first row's ID is the base, so base + 2 gives row 2. Both casts keep the subtraction
    // signed.
    SpellRowScreen()->OnSpellItemClick((LONG)m_nID - (LONG)CSCREENSTORE_LIST_ROW);
}

void CUIControlButtonStoreSpellItem::OnRButtonClick(LONG x, LONG y)
{
    SpellRowScreen()->OnSpellDescription((LONG)m_nID - (LONG)CSCREENSTORE_LIST_ROW);
}
