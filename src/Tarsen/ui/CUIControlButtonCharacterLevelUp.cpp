/*
 * A captioned button that starts the level-up on the character screen; the caption is fetched
 * once, when the control is made.
 */
#include "Tarsen/ui/CUIControlButtonCharacterLevelUp.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* ButtonCharacterLevelUpScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlButtonCharacterLevelUp::CUIControlButtonCharacterLevelUp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(7175));
}

void CUIControlButtonCharacterLevelUp::OnLButtonClick(LONG, LONG)
{
    // The screen is looked up again at each click, so the button keeps no pointer to it; a null
    // result skips the call.
    if (CScreenCharacter* pCharacter = ButtonCharacterLevelUpScreen())
        pCharacter->StartLevelUp();
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterLevelUp);
