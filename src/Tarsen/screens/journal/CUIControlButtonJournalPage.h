// CUIControlButtonJournalPage.h — the journal's previous (3) and next (4) chapter buttons; a
// double click turns one more page.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonJournalPage : public CUIControlButton {
public:
    CUIControlButtonJournalPage(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
    void OnLButtonDoubleClick(LONG x, LONG y) override { OnLButtonClick(x, y); }
};
