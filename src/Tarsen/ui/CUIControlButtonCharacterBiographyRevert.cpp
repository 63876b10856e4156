/*
 * Labels the button once at construction and passes a click on to the character screen, which
 * reverts the biography.
 */
#include "Tarsen/ui/CUIControlButtonCharacterBiographyRevert.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* ButtonCharacterBiographyRevertScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlButtonCharacterBiographyRevert::CUIControlButtonCharacterBiographyRevert(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(2240));
}

void CUIControlButtonCharacterBiographyRevert::OnLButtonClick(LONG, LONG)
{
    // The enabled state is tested in the handler itself, so even a direct call on a disabled
    // button leaves the biography as it is, before the screen is looked up.
    if (!m_bEnabled)
        return;
    if (CScreenCharacter* pCharacter = ButtonCharacterBiographyRevertScreen())
        pCharacter->RevertBiography();
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterBiographyRevert);
