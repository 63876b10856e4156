/*
 * Labels a class choice with its name from the rule tables when the button is built, and hands a
 * click, after the toggle's own handling, to the creation screen with the control number.
 */
#include "Tarsen/ui/CUIControlButtonCharGenClass.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/game/COrvGame.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenClass::CUIControlButtonCharGenClass(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
    ShowClassName(*this);
}

void CUIControlButtonCharGenClass::ShowClassName(CUIControlButton& button)
{
    COrvGame* pGame = Game();
    // Control 2 asks for class 1 and control 12 for class 11; with another number or no game the
    // text stays as it was.
    if (pGame != nullptr && button.m_nID >= 2 && button.m_nID <= 12) {
        CString sName;
        pGame->m_cRuleTables.GetClassNameText((BYTE)(button.m_nID - 1), 0x4000, 0, sName);
        button.SetText(sName);
    }
}

void CUIControlButtonCharGenClass::OnLButtonClick(LONG x, LONG y)
{
    CUIControlButtonToggle::OnLButtonClick(x, y);
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->OnClassButton(m_nID);
}
