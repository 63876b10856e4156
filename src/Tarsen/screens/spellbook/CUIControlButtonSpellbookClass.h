// CUIControlButtonSpellbookClass.h — a class-tab button (88-91) or a tab page button (92
// back, 93 forward). Its selected state is the screen's; the tooltip names the class.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonSpellbookClass : public CUIControlButtonToggle {
public:
    CUIControlButtonSpellbookClass(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
    void OnLButtonDoubleClick(LONG x, LONG y) override { OnLButtonClick(x, y); }
};
