// CUIControlButtonMapNoteDone.h — the note pop-up's Done: the note is kept as typed.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMapNoteDone : public CUIControlButton {
public:
    CUIControlButtonMapNoteDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
