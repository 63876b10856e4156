// CUIControlTextDisplayChapter.h — the chapter screen's text: it rises by itself, a little
// each hover pass, at the pace the screen worked out from the narration.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayChapter : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayChapter(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnMouseHover(BYTE bOver) override;
};
