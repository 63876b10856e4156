// CUIControlButtonHotArea.h — an invisible area over a panel's art that acts on the left press: it never
// draws, ignores the release (so a release elsewhere changes nothing) and hands the press to OnPress, which
// the help areas of the screens fill in.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonHotArea : public CUIControlButton {
public:
    CUIControlButtonHotArea(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }

    // FALSE without effect unless active and taking the left button; else OnPress, TRUE.
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override {}
    // Empty here.
    virtual void OnPress(LONG x, LONG y) {}
    BOOL Render(BOOL bForce) override { return FALSE; }
};
