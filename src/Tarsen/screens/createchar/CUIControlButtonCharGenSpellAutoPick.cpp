/*
 * Hands a click on the automatic spell choice to the creation screen, which does the picking; the
 * button keeps no state.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenSpellAutoPick.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenSpellAutoPick::CUIControlButtonCharGenSpellAutoPick(CUIPanel* pPanel,
                                                                           const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharGenSpellAutoPick::OnLButtonClick(LONG, LONG)
{
    // No id is passed, so the screen picks from what it already knows. Without a screen the click
    // does nothing beyond the assert.
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->AutoPickSpells();
}
