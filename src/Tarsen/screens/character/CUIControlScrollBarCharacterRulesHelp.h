// CUIControlScrollBarCharacterRulesHelp.h — the scroll bar of the rules help's topic list (pop-up
// 57, control 4): eleven rows in view; a list of eleven or fewer does not page.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarCharacterRulesHelp : public CUIControlScrollBar {
public:
    CUIControlScrollBarCharacterRulesHelp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
