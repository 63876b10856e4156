// CUIControlButtonWorldContainerDone.h — the container panel's close button (control 51).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonWorldContainerDone : public CUIControlButton {
public:
    CUIControlButtonWorldContainerDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
    }
    // Closes the panel under the world screen's manager lock.
    void OnLButtonClick(LONG x, LONG y) override;
};
