/*
 * Labels the button and forwards a click to the record screen's ClearBiography, but only while the
 * button is enabled.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterBiographyClear.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterBiographyClear::CUIControlButtonCharacterBiographyClear(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(18622));
}

void CUIControlButtonCharacterBiographyClear::OnLButtonClick(LONG, LONG)
{
    // The click checks the enabled state itself and does not rely on the press and release
    // overrides having filtered it first.
    if (!m_bEnabled)
        return;
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ClearBiography();
}
