// CUIControlButtonKeymaps.h — the key map screen's buttons: page, default, Done and Cancel on
// the main panel, the answers on the question panel.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonKeymaps : public CUIControlButton {
public:
    CUIControlButtonKeymaps(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
    }
    void OnLButtonClick(LONG x, LONG y) override;
};
