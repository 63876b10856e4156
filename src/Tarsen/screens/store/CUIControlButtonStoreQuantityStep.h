// CUIControlButtonStoreQuantityStep.h — plus (control 3) and minus (control 4) of the quantity
// pop-up: while held, each repeat moves the amount by one within 1 .. the row's maximum.
#pragma once
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

class CUIControlButtonStoreQuantityStep : public CUIControlButtonAutoRepeat {
public:
    CUIControlButtonStoreQuantityStep(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
    {
    }

    void OnAutoRepeat() override;
};
