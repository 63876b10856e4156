/*
 * Forwards a click to the spellbook screen, which must exist by then, with the control id cast to
 * int as the button index, so control 0 is reported as button 0.
 */
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookError.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonSpellbookError::CUIControlButtonSpellbookError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonSpellbookError::OnLButtonClick(LONG x, LONG y)
{
    CScreenSpellbook* pSpellbook = ScreenOf<CScreenSpellbook>();
    SN_ASSERT(pSpellbook != nullptr, "pSpellbook != NULL");
    pSpellbook->OnErrorButtonClick((int)m_nID);
}
