// CUIControlButtonStoreQuantityIcon.h — the item's icon on the quantity pop-up (panel 20, control
// 0): draws the icon the pop-up's refresh names, centred, and nothing else.
#pragma once
#include "Tarsen/ui/CUIControlButtonIconPicture.h"

class CUIControlButtonStoreQuantityIcon : public CUIControlButtonIconPicture {
public:
    CUIControlButtonStoreQuantityIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonIconPicture(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }
};
