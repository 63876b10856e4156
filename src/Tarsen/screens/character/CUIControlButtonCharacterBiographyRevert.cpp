/*
 * Labels the button and hands a click to the record screen's RevertBiography; the button itself
 * holds no biography text.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterBiographyRevert.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterBiographyRevert::CUIControlButtonCharacterBiographyRevert(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(2240));
}

void CUIControlButtonCharacterBiographyRevert::OnLButtonClick(LONG, LONG)
{
    // Same rule as for press and release: while disabled, a click that still arrives here must not
    // replace the text.
    if (!m_bEnabled)
        return;
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->RevertBiography();
}
