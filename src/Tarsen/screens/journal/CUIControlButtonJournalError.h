// CUIControlButtonJournalError.h — a button of the journal's message pop-ups: button index =
// control id.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonJournalError : public CUIControlButton {
public:
    CUIControlButtonJournalError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
