// CUIControlButtonLoadLoad.h — the load button of a row (text 15590).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonLoadLoad : public CUIControlButton {
public:
    CUIControlButtonLoadLoad(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
