/*
 * Ties a class choice button to the record screen: building one resets the screen's selection, and
 * a click reports the control id.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterClass.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterClass::CUIControlButtonCharacterClass(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonClassChoice(pPanel, pControlInfo)
{
    // Each button built sets the selection back to 0, so a choice must be stored after the whole
    // panel is constructed. Without a screen the reset is silently skipped.
    if (CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>())
        pCharacter->m_currentClassSelection = 0;
}

void CUIControlButtonCharacterClass::OnLButtonClick(LONG, LONG)
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnClassButton(m_nID);
}
