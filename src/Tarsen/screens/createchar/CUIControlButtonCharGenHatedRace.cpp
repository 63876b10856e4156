/*
 * Reports a click on a hated race row to the creation screen by control id and leaves the
 * selection of the row to the pop-up's update.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenHatedRace.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenHatedRace::CUIControlButtonCharGenHatedRace(CUIPanel* pPanel,
                                                                   const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo)
{
}

void CUIControlButtonCharGenHatedRace::OnLButtonClick(LONG, LONG)
{
    // The toggle's own click is not run: the pop-up's update selects the chosen row.
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // The id is passed as it stands; turning it into a race is left to the screen.
    if (pCreateChar != nullptr)
        pCreateChar->OnHatedRaceButton(m_nID);
}
