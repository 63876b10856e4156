// CUIControlTextDisplayCharGenPortraits.h — the custom portrait lists of pop-up 18: a click on a name of
// control 2 picks the large portrait, of control 4 the small one.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayCharGenPortraits : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayCharGenPortraits(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemSelected(LONG nValue) override;
};
