/*
 * Extends the toggle's click by telling the record screen which row was clicked.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterHatedRace.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterHatedRace::CUIControlButtonCharacterHatedRace(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterHatedRace::OnLButtonClick(LONG x, LONG y)
{
    // The base click comes first, so the screen's handler runs after the toggle's own handling and
    // has the last word on the row states.
    CUIControlButtonToggle::OnLButtonClick(x, y);
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnHatedRaceButton(m_nID);
}
