// CUIControlButtonMapWorld.h — the area map's world map button: the world map screen in its viewing mode.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMapWorld : public CUIControlButton {
public:
    CUIControlButtonMapWorld(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
