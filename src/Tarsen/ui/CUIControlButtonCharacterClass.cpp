/*
 * Names a class button from the rule tables and leaves the choice itself to the character screen.
 */
#include "Tarsen/ui/CUIControlButtonCharacterClass.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterClass::CUIControlButtonCharacterClass(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
    COrvGame* pGame = Game();
    if (pGame != nullptr && m_nID >= 2 && m_nID <= 12) {
        CString sName;
        pGame->m_cRuleTables.GetClassNameText((BYTE)(m_nID - 1), 0x4000, 0, sName);
        SetText(sName);
    }
    // Building any of these buttons sets the screen's class selection back to 0, so they must be
    // built before a selection is made.
    if (CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>())
        pCharacter->m_currentClassSelection = 0;
}

void CUIControlButtonCharacterClass::OnLButtonClick(LONG, LONG)
{
    // The toggle's own click is not run here; the screen only receives the control number.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnClassButton(m_nID);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterClass);
