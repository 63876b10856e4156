// CUIControlTextDisplayCharacterFiles.h — the export pop-up's list of character files (pop-up 13, control 0): a file chosen puts its name in the edit.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayCharacterFiles : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayCharacterFiles(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemSelected(LONG nValue) override;
};
