// CUIControlButtonCharacterErrorButton.h — a button of the record screen's message and question pop-ups (9, 10, 50); its text
// comes with the question, its id is the answer.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterErrorButton : public CUIControlButton {
public:
    CUIControlButtonCharacterErrorButton(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
