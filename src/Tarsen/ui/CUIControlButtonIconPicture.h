// CUIControlButtonIconPicture.h — a button that shows the icon cell it is given in its own
// rectangle and nothing else; none while the name is empty. The pop-ups' item icons and
// pictures are this one control under their own names.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"
#include "sarnic/res/CResRef.h"

class CUIControlButtonIconPicture : public CUIControlButton {
public:
    CUIControlButtonIconPicture(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BYTE nMouseButtons)
        : CUIControlButton(pPanel, pControlInfo, nMouseButtons)
    {
    }

    // The cell's name, redrawn when it differs.
    void SetIcon(const CResRef& icon);
    const CResRef& GetIcon() const { return m_icon; }

protected:
    // A cell that cannot be had draws nothing; the icon cell's own loader says so.
    BOOL Draw(const RECT& rClip) override;

private:
    CResRef m_icon;
};
