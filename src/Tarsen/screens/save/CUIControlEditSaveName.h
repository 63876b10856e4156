// CUIControlEditSaveName.h — the save name of the name pop-up; every change re-evaluates the accept button.
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

class CUIControlEditSaveName : public CUIControlEdit {
public:
    CUIControlEditSaveName(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlEdit(pPanel, pControlInfo) {}
    void OnKeyDown(SHORT nKey) override;
    void SetText(const CString& sText) override;
};
