// CUIControlButtonMapNoteColor.h — a colour of the note pop-up (controls 4-11): sequence id - 4 of "FLAG1". A colour the cell lacks is blank and cannot be chosen.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonMapNoteColor : public CUIControlButtonToggle {
public:
    CUIControlButtonMapNoteColor(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
    BOOL OnLButtonDown(LONG x, LONG y) override;
    // Whether FLAG1 has this button's sequence.
    BOOL IsValid();

protected:
    BOOL Draw(const RECT& rClip) override;
};
