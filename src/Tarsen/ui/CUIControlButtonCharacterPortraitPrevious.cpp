/*
 * The counterpart of the next-portrait button: a click asks the character screen for a portrait
 * step the other way.
 */
#include "Tarsen/ui/CUIControlButtonCharacterPortraitPrevious.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* ButtonCharacterPortraitPreviousScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlButtonCharacterPortraitPrevious::CUIControlButtonCharacterPortraitPrevious(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterPortraitPrevious::OnLButtonClick(LONG, LONG)
{
    // FALSE is all that sets this click apart from the next button's; the current portrait is the
    // screen's to know, so nothing is counted here.
    if (CScreenCharacter* pCharacter = ButtonCharacterPortraitPreviousScreen())
        pCharacter->OnPortraitStep(FALSE);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterPortraitPrevious);
