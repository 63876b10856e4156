// CUIControlButtonMultiPlayerOptionLabel.h — a caption of the options pop-up (11-13, 17): a
// press shows what its choice means in the description.
#pragma once
#include "Tarsen/screens/multiplayer/CUIControlButtonHotArea.h"

class CUIControlButtonMultiPlayerOptionLabel : public CUIControlButtonHotArea {
public:
    CUIControlButtonMultiPlayerOptionLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonHotArea(pPanel, pControlInfo)
    {
    }
    void OnPress(LONG x, LONG y) override;
};
