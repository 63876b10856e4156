// CUIControlButtonStoreQuantityIcon.h — the item's icon on the quantity pop-up (panel 20, control
// 0): draws the icon the pop-up's refresh names, centred, and nothing else.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"
#include "sarnic/res/CResRef.h"

class CUIControlButtonStoreQuantityIcon : public CUIControlButton {
public:
    CUIControlButtonStoreQuantityIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
    }

    void SetIcon(const CResRef& icon);
    const CResRef& GetIcon() const { return m_icon; }

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CResRef m_icon;
};
