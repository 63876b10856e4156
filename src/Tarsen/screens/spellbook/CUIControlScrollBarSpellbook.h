// CUIControlScrollBarSpellbook.h — the scroll bar of the spellbook's known list (8 rows): its
// steps move the screen's top row, which places the thumb again.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarSpellbook : public CUIControlScrollBar {
public:
    CUIControlScrollBarSpellbook(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlScrollBar(pPanel, pControlInfo)
    {
    }
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
