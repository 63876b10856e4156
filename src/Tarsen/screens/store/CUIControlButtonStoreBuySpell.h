// CUIControlButtonStoreBuySpell.h — the Buy button of the temple panel (text 13703).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreBuySpell : public CUIControlButton {
public:
    CUIControlButtonStoreBuySpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
