// CUIControlButtonInventorySplitStep.h — plus (control 3) and minus (control 4) of the split
// pop-up: while held, each repeat moves the amount by one within 1 .. the stack's count.
#pragma once
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

class CUIControlButtonInventorySplitStep : public CUIControlButtonAutoRepeat {
public:
    CUIControlButtonInventorySplitStep(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
    {
    }

    void OnAutoRepeat() override;
};
