// CUIControlButtonItemPicture.h — the item's description picture on an item information pop-up
// (the inventory's panel 5 and the store's item pop-up, control 7), drawn centred in the
// control; it takes no clicks.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"
#include "sarnic/res/CResRef.h"

class CUIControlButtonItemPicture : public CUIControlButton {
public:
    CUIControlButtonItemPicture(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, 0)
    {
    }

    // The picture's name, redrawn when it differs.
    void SetPicture(const CResRef& picture);
    const CResRef& GetPicture() const { return m_picture; }

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CResRef m_picture;
};
