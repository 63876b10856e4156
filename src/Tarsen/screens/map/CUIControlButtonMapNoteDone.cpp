/*
 * Labels the button with a string fetched once at construction and hands a left click to
 * OnPopupDone, the same call the note's text field makes for Return.
 */
#include "Tarsen/screens/map/CUIControlButtonMapNoteDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/map/CScreenMap.h"

CUIControlButtonMapNoteDone::CUIControlButtonMapNoteDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetText(FetchString(CSCREENMAP_STRREF_DONE));
}

void CUIControlButtonMapNoteDone::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenMap* pScreen = ScreenOf<CScreenMap>())
        pScreen->OnPopupDone();
}
