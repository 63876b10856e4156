// CUIControlButtonCharacterBiographyRevert.h — the biography edit's revert button (pop-up 51, control 6): the default biography of the member's class, and the edit closes.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterBiographyRevert : public CUIControlButton {
public:
    CUIControlButtonCharacterBiographyRevert(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // A disabled button takes no press, release or click.
    BOOL OnLButtonDown(LONG x, LONG y) override { return m_bEnabled ? CUIControlButton::OnLButtonDown(x, y) : FALSE; }
    void OnLButtonUp(LONG x, LONG y) override
    {
        if (m_bEnabled)
            CUIControlButton::OnLButtonUp(x, y);
    }
    void OnLButtonClick(LONG x, LONG y) override;
};
