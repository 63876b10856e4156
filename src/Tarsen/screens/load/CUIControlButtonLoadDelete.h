// CUIControlButtonLoadDelete.h — the delete button of a row (text 13957): asks before it deletes.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonLoadDelete : public CUIControlButton {
public:
    CUIControlButtonLoadDelete(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
