/*
 * Forwards a left click to the map screen's OnNotesToggle and keeps no record of its own of
 * whether notes are shown.
 */
#include "Tarsen/screens/map/CUIControlButtonMapNoteToggle.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/map/CScreenMap.h"

namespace {

constexpr DWORD MAPNOTETOGGLE_TOOLTIP = 21436;

} // namespace

CUIControlButtonMapNoteToggle::CUIControlButtonMapNoteToggle(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetToolTip(MAPNOTETOGGLE_TOOLTIP, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    // Starts in the selected state; the click handler does not change it here but leaves that to
    // the code it calls.
    m_bSelected = TRUE;
}

void CUIControlButtonMapNoteToggle::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenMap* pScreen = ScreenOf<CScreenMap>())
        pScreen->OnNotesToggle();
}
