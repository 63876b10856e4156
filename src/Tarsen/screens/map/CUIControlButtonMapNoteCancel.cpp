/*
 * Labels the button with a string fetched once at construction and hands a left click to the map
 * screen's OnPopupCancel; without a map screen the click is dropped.
 */
#include "Tarsen/screens/map/CUIControlButtonMapNoteCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/map/CScreenMap.h"

CUIControlButtonMapNoteCancel::CUIControlButtonMapNoteCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetText(FetchString(CSCREENMAP_STRREF_CANCEL));
}

void CUIControlButtonMapNoteCancel::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenMap* pScreen = ScreenOf<CScreenMap>())
        pScreen->OnPopupCancel();
}
