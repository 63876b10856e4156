// CUIControlButtonSavePopupCancel.h — closes the name pop-up (text 13727).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSavePopupCancel : public CUIControlButton {
public:
    CUIControlButtonSavePopupCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // The click position is not used: a click on the button simply calls the screen's
    // OnPopupCancel.
    void OnLButtonClick(LONG x, LONG y) override;
};
