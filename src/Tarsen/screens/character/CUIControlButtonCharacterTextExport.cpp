/*
 * Labels the export button when it is built and passes its clicks to the character screen, which
 * does the export. A missing character screen asserts, and the click is then dropped.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterTextExport.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterTextExport::CUIControlButtonCharacterTextExport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(16559));
}

void CUIControlButtonCharacterTextExport::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    if (pCharacter != nullptr)
        pCharacter->OnExportButton();
}
