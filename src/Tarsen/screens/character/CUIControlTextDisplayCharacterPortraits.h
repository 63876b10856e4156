// CUIControlTextDisplayCharacterPortraits.h — the custom portrait lists (pop-up 19): control 2 picks the large picture, control 3 the small one.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayCharacterPortraits : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayCharacterPortraits(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemSelected(LONG nValue) override;
};
