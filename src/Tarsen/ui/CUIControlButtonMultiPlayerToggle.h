// CUIControlButtonMultiPlayerToggle.h — the toggles of the multiplayer screen's pop-ups
// (permissions, allow joining, import choices, restrict stores): a disabled toggle still shows
// whether it is selected, in a frame of its own.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonMultiPlayerToggle : public CUIControlButtonToggle {
public:
    CUIControlButtonMultiPlayerToggle(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonToggle(pPanel, pControlInfo)
    {
    }

    WORD m_nDisabledSelectedFrame = 0;

protected:
    // Unless pressed: enabled, the selected or unselected frame; disabled, the
    // disabled-selected or disabled frame.
    WORD RestingFrame() const override;
};
