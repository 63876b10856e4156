// CUIControlTextDisplayCharGenExport.h — the list of character files of the export pop-up 21 (control 2);
// a click copies the name into the name edit.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayCharGenExport : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayCharGenExport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemSelected(LONG nValue) override;
};
