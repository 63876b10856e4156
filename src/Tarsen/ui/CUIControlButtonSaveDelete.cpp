/*
 * The delete button of a save row: it passes the click to the save screen as a row number.
 */
#include "Tarsen/ui/CUIControlButtonSaveDelete.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonSaveDelete);

namespace {

// Reads the screen from the game object at each click, with an assertion that it is there.
CScreenSave* ButtonSaveDeleteScreen()
{
    CScreenSave* pSave = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenSave : nullptr;
    SN_ASSERT(pSave != nullptr, "pSave != NULL");
    return pSave;
}

} // namespace

CUIControlButtonSaveDelete::CUIControlButtonSaveDelete(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENSAVE_STRREF_DELETE));
}

void CUIControlButtonSaveDelete::OnLButtonClick(LONG x, LONG y)
{
    // Ids count up from CSCREENSAVE_DELETE, so that id gives 0 and the id two above it gives 2.
    ButtonSaveDeleteScreen()->OnDeleteClick((int)m_nID - (int)CSCREENSAVE_DELETE);
}
