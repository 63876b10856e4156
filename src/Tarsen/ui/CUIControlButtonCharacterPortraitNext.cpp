/*
 * A button that moves the character screen's portrait choice one step; the button keeps no
 * portrait state of its own.
 */
#include "Tarsen/ui/CUIControlButtonCharacterPortraitNext.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* ButtonCharacterPortraitNextScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlButtonCharacterPortraitNext::CUIControlButtonCharacterPortraitNext(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterPortraitNext::OnLButtonClick(LONG, LONG)
{
    // TRUE is the direction of this button, and the previous button makes the same call with
    // FALSE; a null screen skips the step.
    if (CScreenCharacter* pCharacter = ButtonCharacterPortraitNextScreen())
        pCharacter->OnPortraitStep(TRUE);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterPortraitNext);
