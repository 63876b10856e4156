// CUIControlButtonChapterDone.h — ends the chapter screen (text 11973; the host's alone).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonChapterDone : public CUIControlButton {
public:
    CUIControlButtonChapterDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
