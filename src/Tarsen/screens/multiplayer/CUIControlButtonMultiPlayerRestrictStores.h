// CUIControlButtonMultiPlayerRestrictStores.h — the options pop-up's restrict-stores toggle (18).
#pragma once
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerToggle.h"

// Differs from the other pop-up toggles in its click alone; the frames at rest, disabled ones
// included, come from the base.
class CUIControlButtonMultiPlayerRestrictStores : public CUIControlButtonMultiPlayerToggle {
public:
    CUIControlButtonMultiPlayerRestrictStores(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
