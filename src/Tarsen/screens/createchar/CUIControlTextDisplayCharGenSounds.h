// CUIControlTextDisplayCharGenSounds.h — the list of sound sets of pop-up 19 (control 45).
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayCharGenSounds : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayCharGenSounds(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemSelected(LONG nValue) override;
};
