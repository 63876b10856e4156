// CUIControlTextDisplayCharGenImport.h — the list of character files of the import pop-up 20 (control 2);
// a click shows the file's summary.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayCharGenImport : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayCharGenImport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemSelected(LONG nValue) override;
};
