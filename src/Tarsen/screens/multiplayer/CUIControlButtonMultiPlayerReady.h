// CUIControlButtonMultiPlayerReady.h — the ready mark of a character row (controls 0-5 of the main panel): a click flips the
// row's ready flag; the row's refresh then shows it.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonMultiPlayerReady : public CUIControlButtonToggle {
public:
    CUIControlButtonMultiPlayerReady(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
