/*
 * Keeps the accept button in step with the typed name: the base class changes the text first, so
 * UpdateDoneButton runs after the change, if the screen exists.
 */
#include "Tarsen/screens/save/CUIControlEditSaveName.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/save/CScreenSave.h"

void CUIControlEditSaveName::OnKeyDown(SHORT nKey)
{
    CUIControlEdit::OnKeyDown(nKey);
    if (CScreenSave* pScreen = ScreenOf<CScreenSave>())
        pScreen->UpdateDoneButton();
}

void CUIControlEditSaveName::SetText(const CString& sText)
{
    CUIControlEdit::SetText(sText);
    if (CScreenSave* pScreen = ScreenOf<CScreenSave>())
        pScreen->UpdateDoneButton();
}
