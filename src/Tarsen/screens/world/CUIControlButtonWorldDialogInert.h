// CUIControlButtonWorldDialogInert.h — a button of the layouts that never acts (control 0 of "GUIW" panel 7): a
// press shows the pressed frame and takes the mouse as on any button, and the release does
// nothing, so it neither clicks nor goes back to its normal frame.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonWorldDialogInert : public CUIControlButton {
public:
    CUIControlButtonWorldDialogInert(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }
    void OnLButtonUp(LONG, LONG) override {}
};
