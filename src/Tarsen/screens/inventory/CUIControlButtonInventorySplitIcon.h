// CUIControlButtonInventorySplitIcon.h — the item's icon on the split pop-up (panel 4, control
// 0): draws the icon of the stack being split, centred, and nothing else.
#pragma once
#include "Tarsen/ui/CUIControlButtonIconPicture.h"

class CUIControlButtonInventorySplitIcon : public CUIControlButtonIconPicture {
public:
    CUIControlButtonInventorySplitIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonIconPicture(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }
};
