// CUIControlButtonStoreDone.h — the store's Done (text 11973): back to the world, or to the inventory from a bag; nothing for a player who does not control the customer.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreDone : public CUIControlButton {
public:
    CUIControlButtonStoreDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
