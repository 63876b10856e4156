// CUIControlButtonMultiPlayerPortrait.h — the portrait of a character row (controls 6-11): a click opens the character's summary.
#pragma once
#include "Tarsen/ui/CUIControlButtonPortrait.h"

// The control id of the first row's portrait: row n's is this plus n.
constexpr DWORD CUICONTROLBUTTONMULTIPLAYERPORTRAIT_FIRST = 6;

class CUIControlButtonMultiPlayerPortrait : public CUIControlButtonPortrait {
public:
    CUIControlButtonMultiPlayerPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonPortrait(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
