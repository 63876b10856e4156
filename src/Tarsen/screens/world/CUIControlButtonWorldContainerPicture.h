// CUIControlButtonWorldContainerPicture.h — the container panel's picture (control 50): frame
// 0 of sequence 0 of the cell the world screen names for the container's kind; none drawn
// while the name is empty.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonWorldContainerPicture : public CUIControlButton {
public:
    CUIControlButtonWorldContainerPicture(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, 0)
    {
    }
    void SetPicture(const CResRef& picture);
    const CResRef& GetPicture() const { return m_picture; }

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CResRef m_picture;
};
