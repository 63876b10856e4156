// CUIControlButtonCharGenPortrait.h — a portrait bitmap of the creation screen (main panel
// control 12, custom-portrait pop-up 18 controls 0 and 1). It draws the bitmap of its
// reference at its corner, clipped to itself; a bitmap that does not load or is neither 8 nor
// 24 bits deep shows the fallback ("noportsm" for control 1 of panel 18, else "noportlg").
// An empty reference or "NONE" shows nothing. A click does nothing.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenPortrait : public CUIControlButton {
public:
    CUIControlButtonCharGenPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
    }

    // A changed reference is kept and the control redrawn; the same one changes nothing.
    void SetPortrait(const CResRef& portrait);
    const CResRef& GetPortrait() const { return m_portrait; }
    void OnLButtonClick(LONG x, LONG y) override {}
    // The bitmap it would draw now (its own or the fallback); empty when it draws nothing.
    CResRef GetDrawnPortrait(BOOL bDoubleSize);

protected:
    BOOL Draw(const RECT& rClip) override;
    virtual CResRef GetFallback() const;
    // The preview centres a bitmap smaller than itself; this class draws at its corner.
    virtual BOOL CentresBitmap() const { return FALSE; }

private:
    CResRef m_portrait;
};
