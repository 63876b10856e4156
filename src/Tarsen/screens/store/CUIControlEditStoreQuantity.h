// CUIControlEditStoreQuantity.h — the typed amount of the quantity pop-up (panel 20, control 6):
// leaving it takes a number within 1 .. the row's maximum and writes the amount back.
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

class CUIControlEditStoreQuantity : public CUIControlEdit {
public:
    CUIControlEditStoreQuantity(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlEdit(pPanel, pControlInfo)
    {
    }

    void KillFocus() override;
};
