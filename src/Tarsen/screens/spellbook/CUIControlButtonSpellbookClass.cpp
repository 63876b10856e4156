/*
 * A click never reaches the toggle base class: the override hands the control id to the spellbook
 * screen, which must exist by then, and leaves the change of tab to it.
 */
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookClass.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSpellbookClass::CUIControlButtonSpellbookClass(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonSpellbookClass::OnLButtonClick(LONG x, LONG y)
{
    CScreenSpellbook* pSpellbook = ScreenOf<CScreenSpellbook>();
    SN_ASSERT(pSpellbook != nullptr, "pSpellbook != NULL");
    pSpellbook->OnTabButtonClick(m_nID);
}
