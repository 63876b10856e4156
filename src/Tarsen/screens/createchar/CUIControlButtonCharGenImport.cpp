/*
 * Captions the import button from the string table and passes its click to the creation screen,
 * which handles the import.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenImport.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenImport::CUIControlButtonCharGenImport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13955));
}

void CUIControlButtonCharGenImport::OnLButtonClick(LONG x, LONG y)
{
    // The button holds no pointer to the screen but looks it up on each click.
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    pCreateChar->OnImportButton();
}
