/*
 * A captioned button that passes its left click to the save screen's OnCancel.
 */
#include "Tarsen/ui/CUIControlButtonSaveCancel.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenSave.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonSaveCancel);

namespace {

// Asserts that the save screen exists; the pointer is fetched for each click and not kept.
CScreenSave* ButtonSaveCancelScreen()
{
    CScreenSave* pSave = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenSave : nullptr;
    SN_ASSERT(pSave != nullptr, "pSave != NULL");
    return pSave;
}

} // namespace

CUIControlButtonSaveCancel::CUIControlButtonSaveCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    // The caption is fetched once, when the button is built, and is not looked up again here.
    SetText(FetchString(CSCREENSAVE_STRREF_CANCEL));
}

void CUIControlButtonSaveCancel::OnLButtonClick(LONG x, LONG y)
{
    ButtonSaveCancelScreen()->OnCancel();
}
