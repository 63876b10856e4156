// CUIControlButtonCharacterPage.h — the main panel's page tabs (toggles 60-63): which page of the
// record sheet the text area shows.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharacterPage : public CUIControlButtonToggle {
public:
    CUIControlButtonCharacterPage(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // The page of the tab from its first line; the main panel's refresh selects the tab.
    void OnLButtonClick(LONG x, LONG y) override;
};
