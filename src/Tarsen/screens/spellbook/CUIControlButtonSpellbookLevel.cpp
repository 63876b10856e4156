/*
 * Replaces the toggle's click with a call to the spellbook screen and passes the control id
 * unchanged: the level 3 button sends 57, not 3, and the screen works out the level.
 */
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookLevel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSpellbookLevel::CUIControlButtonSpellbookLevel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonSpellbookLevel::OnLButtonClick(LONG x, LONG y)
{
    CScreenSpellbook* pSpellbook = ScreenOf<CScreenSpellbook>();
    SN_ASSERT(pSpellbook != nullptr, "pSpellbook != NULL");
    pSpellbook->OnLevelButtonClick(m_nID);
}
