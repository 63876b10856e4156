/*
 * A toggle button whose click ends at the character screen; the screen gets the control's id, so
 * this class needs no knowledge of which race the button stands for.
 */
#include "Tarsen/ui/CUIControlButtonCharacterHatedRace.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* ButtonCharacterHatedRaceScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlButtonCharacterHatedRace::CUIControlButtonCharacterHatedRace(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterHatedRace::OnLButtonClick(LONG x, LONG y)
{
    // The toggle's own click handling runs first, so the screen is told only after the base class
    // has finished.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    if (CScreenCharacter* pCharacter = ButtonCharacterHatedRaceScreen())
        pCharacter->OnHatedRaceButton(m_nID);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterHatedRace);
