// CUIControlButtonInventoryColor.h — a colour button beside the inventory's paperdoll (panel 2:
// 62 colour 2, 63 colour 1, 82 colour 6, 83 colour 3): its frame with a swatch of the member's
// current value of that colour; a click opens the colour pop-up for it.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

class CUIControlButtonInventoryColor : public CUIControlButton {
public:
    CUIControlButtonInventoryColor(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    void OnLButtonClick(LONG x, LONG y) override;
    // The colour of a control id, 0 for none.
    static int GetColor(DWORD nId);

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CVidCell m_cSwatch;
    CVidPalette m_cPalette{CVidPalette::TYPE_RANGE};
};
