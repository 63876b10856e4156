/*
 * Has the save screen update its Done button after each key and each replaced text. The base edit
 * runs first, so the field already holds its new text when the screen is called.
 */
#include "Tarsen/ui/CUIControlEditSaveName.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "Tarsen/screens/CScreenSave.h"

CREATEGAMECONTROL_REGISTER(CUIControlEditSaveName);

void CUIControlEditSaveName::OnKeyDown(SHORT nKey)
{
    CUIControlEdit::OnKeyDown(nKey);
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenSave != nullptr)
        g_pTarsenSarnic->m_pScreenSave->UpdateDoneButton();
}

void CUIControlEditSaveName::SetText(const CString& sText)
{
    CUIControlEdit::SetText(sText);
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenSave != nullptr)
        g_pTarsenSarnic->m_pScreenSave->UpdateDoneButton();
}
