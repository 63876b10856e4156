// CUIControlTextDisplayCharacterSounds.h — the sound-set list (pop-up 20, control 5): a set chosen becomes the selection.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayCharacterSounds : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayCharacterSounds(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemSelected(LONG nValue) override;
};
