// CUIControlButtonCharacterBiographyClear.h — the biography edit's clear button (pop-up 51, control 5): empties the text and types into it.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterBiographyClear : public CUIControlButton {
public:
    CUIControlButtonCharacterBiographyClear(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // A disabled button takes no press, release or click.
    BOOL OnLButtonDown(LONG x, LONG y) override { return m_bEnabled ? CUIControlButton::OnLButtonDown(x, y) : FALSE; }
    void OnLButtonUp(LONG x, LONG y) override
    {
        if (m_bEnabled)
            CUIControlButton::OnLButtonUp(x, y);
    }
    void OnLButtonClick(LONG x, LONG y) override;
};
