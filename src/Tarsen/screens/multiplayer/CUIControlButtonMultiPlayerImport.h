// CUIControlButtonMultiPlayerImport.h — a character-import choice of the options pop-up (2-4: import all, items and
// statistics, statistics only).
#pragma once
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerToggle.h"

class CUIControlButtonMultiPlayerImport : public CUIControlButtonMultiPlayerToggle {
public:
    CUIControlButtonMultiPlayerImport(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
