// CUIControlButtonConnectionExit.h — asks whether to quit; the choices of a session are dropped and the connection released before the question opens.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonConnectionExit : public CUIControlButton {
public:
    CUIControlButtonConnectionExit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
