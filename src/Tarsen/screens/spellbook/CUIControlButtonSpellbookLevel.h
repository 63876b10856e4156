// CUIControlButtonSpellbookLevel.h — a spell-level button (55-63: levels 1 to 9). Its
// selected state is the screen's: a click shows the level, it does not flip the button.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonSpellbookLevel : public CUIControlButtonToggle {
public:
    CUIControlButtonSpellbookLevel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
    void OnLButtonDoubleClick(LONG x, LONG y) override { OnLButtonClick(x, y); }
};
