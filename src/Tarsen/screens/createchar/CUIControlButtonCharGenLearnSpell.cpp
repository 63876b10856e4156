/*
 * Passes a click on a spell icon to the creation screen, which gets the control id and decides
 * what it means for the spells to learn.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenLearnSpell.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenLearnSpell::CUIControlButtonCharGenLearnSpell(CUIPanel* pPanel,
                                                                     const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonSpellIcon(pPanel, pControlInfo)
{
}

// The base class's click handling is not called here, so any change to the button's state has to
// come from elsewhere.
void CUIControlButtonCharGenLearnSpell::OnLButtonClick(LONG, LONG)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar != nullptr)
        pCreateChar->OnLearnSpellButton(m_nID);
}
