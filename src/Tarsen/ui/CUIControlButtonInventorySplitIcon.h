// CUIControlButtonInventorySplitIcon.h — the item's icon on the split pop-up (panel 4, control
// 0): draws the icon of the stack being split, centred, and nothing else.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"
#include "sarnic/res/CResRef.h"

class CUIControlButtonInventorySplitIcon : public CUIControlButton {
public:
    CUIControlButtonInventorySplitIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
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
