// CUIControlButtonPortrait.h — a button that shows a character's small portrait over its
// frame, clipped to a 42 x 42 box (84 x 84 at double size); a portrait that is missing or
// neither 8 nor 24 bits deep shows "noportsm" instead. The party screens' portrait buttons
// derive from it.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

constexpr LONG CUICONTROLBUTTONPORTRAIT_SIDE = 42;
constexpr LPCSTR CUICONTROLBUTTONPORTRAIT_MISSING = "noportsm";

class CUIControlButtonPortrait : public CUIControlButton {
public:
    CUIControlButtonPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
    }

    // A changed name is kept and the button redrawn; an empty name shows no portrait.
    void SetPortrait(const CResRef& portrait);
    const CResRef& GetPortrait() const { return m_portrait; }

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CResRef m_portrait;
};
