/*
 * Labels the button at construction and turns a click into a ShowExport call on the record screen.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterExport.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterExport::CUIControlButtonCharacterExport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13956));
}

void CUIControlButtonCharacterExport::OnLButtonClick(LONG x, LONG y)
{
    // Only opens the export through the screen; with no screen returned, the click has no effect.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ShowExport();
}
