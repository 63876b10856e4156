/*
 * Captions a class button once, at construction; without a game the caption is left alone.
 */
#include "Tarsen/ui/CUIControlButtonClassChoice.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"

CUIControlButtonClassChoice::CUIControlButtonClassChoice(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
    COrvGame* pGame = Game();
    if (pGame != nullptr && m_nID >= 2 && m_nID <= 12) {
        CString sName;
        // The class is one below the control id: control 5 names class 4.
        pGame->m_cRuleTables.GetClassNameText((BYTE)(m_nID - 1), 0x4000, 0, sName);
        SetText(sName);
    }
}
