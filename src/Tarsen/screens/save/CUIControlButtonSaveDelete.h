// CUIControlButtonSaveDelete.h — the delete button of a row (text 13957): the delete question.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSaveDelete : public CUIControlButton {
public:
    CUIControlButtonSaveDelete(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
