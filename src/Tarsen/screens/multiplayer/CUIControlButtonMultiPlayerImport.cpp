/*
 * Toggle with its own frame set that reports a click to the screen by control id.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerImport.h"

#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"

CUIControlButtonMultiPlayerImport::CUIControlButtonMultiPlayerImport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMultiPlayerToggle(pPanel, pControlInfo, CMultiPlayerToggleFrames{3, 0, 4, 2, 1})
{
}

void CUIControlButtonMultiPlayerImport::OnLButtonClick(LONG x, LONG y)
{
    // Passes the raw id, not an index; without a screen the click does nothing.
    if (CScreenMultiPlayer* pScreen = MultiPlayerScreen())
        pScreen->OnImportClick(m_nID);
}
