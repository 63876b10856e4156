/*
 * Labels the button with a string fetched once at construction and leaves the deletion to the map
 * screen's OnNoteDelete; the button itself holds no note id.
 */
#include "Tarsen/screens/map/CUIControlButtonMapNoteDelete.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/map/CScreenMap.h"

CUIControlButtonMapNoteDelete::CUIControlButtonMapNoteDelete(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetText(FetchString(CSCREENMAP_STRREF_DELETE));
}

void CUIControlButtonMapNoteDelete::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenMap* pScreen = ScreenOf<CScreenMap>())
        pScreen->OnNoteDelete();
}
