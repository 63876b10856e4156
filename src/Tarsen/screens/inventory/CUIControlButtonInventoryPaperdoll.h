// CUIControlButtonInventoryPaperdoll.h — the member's figure on the inventory's main panel
// (control 50): the paperdoll dressed in what the member wears; a press with an item on the
// cursor puts it on where its type belongs.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonInventoryPaperdoll : public CUIControlButton {
public:
    CUIControlButtonInventoryPaperdoll(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
        m_bPressSound = FALSE;
    }

    BOOL OnLButtonDown(LONG x, LONG y) override;

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    BOOL m_bReported = FALSE; // a paperdoll that cannot be drawn is told once
};
