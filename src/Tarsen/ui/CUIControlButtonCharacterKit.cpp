/*
 * A toggle button that passes its click on to the character screen together with its control id,
 * leaving the choice of kit to that screen.
 */
#include "Tarsen/ui/CUIControlButtonCharacterKit.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* ButtonCharacterKitScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlButtonCharacterKit::CUIControlButtonCharacterKit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterKit::OnLButtonClick(LONG x, LONG y)
{
    // The base toggle handles the click before the screen does, so whatever the screen sets on the
    // button afterwards is not overwritten here.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    if (CScreenCharacter* pCharacter = ButtonCharacterKitScreen())
        pCharacter->OnKitButton(m_nID);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterKit);
