/*
 * Puts a fixed label on the button when it is built and lets a click clear the biography on the
 * character screen.
 */
#include "Tarsen/ui/CUIControlButtonCharacterBiographyClear.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* ButtonCharacterBiographyClearScreen()
{
    // A missing application object and a missing screen both end as null, which is asserted here;
    // the caller tests the pointer again before using it.
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlButtonCharacterBiographyClear::CUIControlButtonCharacterBiographyClear(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(18622));
}

void CUIControlButtonCharacterBiographyClear::OnLButtonClick(LONG, LONG)
{
    if (!m_bEnabled)
        return;
    if (CScreenCharacter* pCharacter = ButtonCharacterBiographyClearScreen())
        pCharacter->ClearBiography();
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterBiographyClear);
