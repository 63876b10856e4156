// CUIControlButtonToggle.h — a two-state button: a click flips it; selected it shows frame 2.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonToggle : public CUIControlButton {
public:
    CUIControlButtonToggle(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BYTE nMouseButtons);
    CUIControlButtonToggle(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonToggle(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }

    void OnLButtonClick(LONG x, LONG y) override;
    // Redraws when it changes.
    void SetSelected(BOOL bSelected);

    WORD m_nSelectedFrame = 2; // the record has no field for it
    WORD m_nUnselectedFrame;
    BOOL m_bSelected = FALSE;

protected:
    BOOL Draw(const RECT& rClip) override;
    WORD RestingFrame() const override;
};
