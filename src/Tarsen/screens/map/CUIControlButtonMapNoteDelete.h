// CUIControlButtonMapNoteDelete.h — the note pop-up's Delete: the open note goes, then the pop-up closes.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMapNoteDelete : public CUIControlButton {
public:
    CUIControlButtonMapNoteDelete(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
