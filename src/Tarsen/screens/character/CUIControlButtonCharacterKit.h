// CUIControlButtonCharacterKit.h — a deity, order or school of the level-up's kit step (pop-up 6, controls 2-10).
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharacterKit : public CUIControlButtonToggle {
public:
    CUIControlButtonCharacterKit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
