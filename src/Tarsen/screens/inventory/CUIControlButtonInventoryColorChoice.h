// CUIControlButtonInventoryColorChoice.h — a choice of the colour pop-up (panel 3): ids 0-33 a
// swatch of the value that choice gives the colour being edited (none: an empty swatch), id 35
// the default button that restores the portrait's own colour.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

class CUIControlButtonInventoryColorChoice : public CUIControlButton {
public:
    CUIControlButtonInventoryColorChoice(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    void OnLButtonClick(LONG x, LONG y) override;

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CVidCell m_cSwatch;
    CVidPalette m_cPalette{CVidPalette::TYPE_RANGE};
};
