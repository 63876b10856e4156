// CUIControlButtonLoadPortrait.h — one party portrait of a row on the load screen; it takes no click.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonLoadPortrait : public CUIControlButton {
public:
    CUIControlButtonLoadPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
protected:
    // Portrait (id - 25) mod 6 of row (id - 25) / 6, drawn by the load screen.
    BOOL Draw(const RECT& rClip) override;
};
