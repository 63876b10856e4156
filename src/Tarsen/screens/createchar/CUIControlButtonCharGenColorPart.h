// CUIControlButtonCharGenColorPart.h — a colour part button of the colour pop-up (panel 13:
// control 2 part 6, 3 part 3, 4 part 2, 5 part 1): a swatch of the creature's current colour
// of its part; a click opens the colour choice pop-up 14 for that part.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

class CUIControlButtonCharGenColorPart : public CUIControlButton {
public:
    CUIControlButtonCharGenColorPart(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
    // The colour part of control 2-5; 0 for another id.
    static BYTE GetPart(DWORD nControlId);

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CVidCell m_cSwatch;
    CVidPalette m_cPalette{CVidPalette::TYPE_RANGE};
};
