// CUIControlButtonMapNoteCancel.h — the note pop-up's Cancel: the pop-up closes, nothing changes.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMapNoteCancel : public CUIControlButton {
public:
    CUIControlButtonMapNoteCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
