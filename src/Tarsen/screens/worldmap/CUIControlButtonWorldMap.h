// CUIControlButtonWorldMap.h — the world map screen's map (control 4 of its main panel): it
// forwards the mouse and its drawing to the screen, which holds every state of the map.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonWorldMap : public CUIControlButton {
public:
    CUIControlButtonWorldMap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    void OnMouseMove(LONG x, LONG y) override;
    // Takes the mouse (left capture) when active, then the screen's press.
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    // The dirty part of the control, in control coordinates, drawn by the screen.
    BOOL Draw(const RECT& rClip) override;
};
