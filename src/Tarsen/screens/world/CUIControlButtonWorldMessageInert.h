// CUIControlButtonWorldMessageInert.h — a button of the layouts that never acts (control 2 of "GUIW" panel 4): a
// press shows the pressed frame and takes the mouse as on any button, and the release does
// nothing, so it neither clicks nor goes back to its normal frame.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonWorldMessageInert : public CUIControlButton {
public:
    CUIControlButtonWorldMessageInert(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }
    void OnLButtonUp(LONG, LONG) override {}
};
