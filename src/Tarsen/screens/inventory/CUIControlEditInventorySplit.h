// CUIControlEditInventorySplit.h — the typed amount of the split pop-up (panel 4, control 6):
// leaving it takes a whole number within 1 .. the stack's count; letters and overflow are refused.
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

class CUIControlEditInventorySplit : public CUIControlEdit {
public:
    CUIControlEditInventorySplit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlEdit(pPanel, pControlInfo)
    {
    }

    void KillFocus() override;
};
