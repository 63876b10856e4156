// CUIControlButtonChapterReplay.h — starts the chapter text again from its first line (text
// 16510; outside a real multiplayer game only).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonChapterReplay : public CUIControlButton {
public:
    CUIControlButtonChapterReplay(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
