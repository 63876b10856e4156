// CUIControlButtonItemPicture.h — the item's description picture on an item information pop-up
// (the inventory's panel 5 and the store's item pop-up, control 7), drawn centred in the
// control; it takes no clicks.
#pragma once
#include "Tarsen/ui/CUIControlButtonIconPicture.h"

class CUIControlButtonItemPicture : public CUIControlButtonIconPicture {
public:
    CUIControlButtonItemPicture(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonIconPicture(pPanel, pControlInfo, 0)
    {
    }

    void SetPicture(const CResRef& picture) { SetIcon(picture); }
    const CResRef& GetPicture() const { return GetIcon(); }
};
