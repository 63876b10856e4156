// CUIControlButtonCharacterPlaySound.h — the sound-set pop-up's play button (pop-up 20, control 7): the next sample of the selected set.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterPlaySound : public CUIControlButton {
public:
    CUIControlButtonCharacterPlaySound(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
