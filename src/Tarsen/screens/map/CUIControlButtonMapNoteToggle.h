// CUIControlButtonMapNoteToggle.h — the area map's notes toggle: hides or shows every flag; hidden, no note can be added.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonMapNoteToggle : public CUIControlButtonToggle {
public:
    CUIControlButtonMapNoteToggle(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
