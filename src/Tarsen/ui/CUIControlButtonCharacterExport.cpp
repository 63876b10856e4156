/*
 * Gives the button its label at construction and opens the export on the character screen when it
 * is clicked.
 */
#include "Tarsen/ui/CUIControlButtonCharacterExport.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCharacter* RecordExportScreen()
{
    CScreenCharacter* pCharacter = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCharacter : nullptr;
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    return pCharacter;
}

} // namespace

CUIControlButtonCharacterExport::CUIControlButtonCharacterExport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13956));
}

void CUIControlButtonCharacterExport::OnLButtonClick(LONG x, LONG y)
{
    // The screen is looked up at each click and not kept from construction, so the button holds no
    // pointer that could go stale.
    if (CScreenCharacter* pCharacter = RecordExportScreen())
        pCharacter->ShowExport();
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharacterExport);
