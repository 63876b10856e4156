/*
 * Sets the button's label once, at construction, from the string table, and turns a click into the
 * spellbook screen's OnPopupDone. No control id is passed, since the button has this one job.
 */
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "sarnic/core/SnUtil.h"

namespace {
constexpr DWORD SPELLBOOKDONE_STRREF = 11973;
}

CUIControlButtonSpellbookDone::CUIControlButtonSpellbookDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(SPELLBOOKDONE_STRREF));
}

void CUIControlButtonSpellbookDone::OnLButtonClick(LONG x, LONG y)
{
    CScreenSpellbook* pSpellbook = ScreenOf<CScreenSpellbook>();
    SN_ASSERT(pSpellbook != nullptr, "pSpellbook != NULL");
    pSpellbook->OnPopupDone();
}
