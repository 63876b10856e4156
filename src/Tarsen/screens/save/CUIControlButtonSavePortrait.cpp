/*
 * Draws a party portrait by working out slot and portrait from the control's id and letting the
 * save screen paint them.
 */
#include "Tarsen/screens/save/CUIControlButtonSavePortrait.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Rect.h"

void CUIControlButtonSavePortrait::GetShownPortrait(int& nGameSlot, int& nPortrait) const
{
    CScreenSave* pSave = OwnScreenOf<CScreenSave>("pSave != NULL");
    const int nIndex = (int)m_nID - (int)CSCREENSAVE_PORTRAIT;
    nPortrait = nIndex % CGAMESLOT_PORTRAITS;
    // On the main panel id 32 has index 7, so it shows portrait 1 of visible row 1; with top row 3
    // that is slot 4.
    nGameSlot = m_pPanel->m_nID == CSCREENSAVE_MAIN_PANEL ? (int)pSave->GetTopRow() + nIndex / CGAMESLOT_PORTRAITS
                                                          : pSave->GetSelectedSlot();
}

BOOL CUIControlButtonSavePortrait::Draw(const RECT& rClip)
{
    RECT rControl;
    GetScreenRect(rControl);
    RECT rDraw;
    // A control outside the clip has nothing to paint and still reports success.
    if (!IntersectRect(&rDraw, &rControl, &rClip))
        return TRUE;
    int nGameSlot = 0, nPortrait = 0;
    GetShownPortrait(nGameSlot, nPortrait);
    OwnScreenOf<CScreenSave>("pSave != NULL")
        ->DrawPortrait(nPortrait, nGameSlot, POINT{rControl.left, rControl.top}, rDraw);
    return TRUE;
}
