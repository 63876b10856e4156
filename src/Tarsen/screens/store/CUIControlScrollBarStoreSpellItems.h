// CUIControlScrollBarStoreSpellItems.h — the scroll bar of the temple's spells (panel 5, control 7): moves the list's first row.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarStoreSpellItems : public CUIControlScrollBar {
public:
    CUIControlScrollBarStoreSpellItems(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlScrollBar(pPanel, pControlInfo) {}
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
};
