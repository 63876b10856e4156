// CUIControlButtonWorldMapDone.h — the world map's Done (text 11973): the return of Enter and Esc.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonWorldMapDone : public CUIControlButton {
public:
    CUIControlButtonWorldMapDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
