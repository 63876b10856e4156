// CUIControlButtonPortraitBitmap.h — a party member's portrait picture by its own resource name (the
// inventory, record and spellbook screens set it): no button art, no mouse. A picture that is missing, or
// neither 8 nor 24 bits deep, gives way to the default one ("noportsm" for control 1 of panel 19, else
// "noportlg"); the name "NONE" shows nothing.
#pragma once
#include "Tarsen/ui/CUIControlButtonPortrait.h"

constexpr LPCSTR CUICONTROLBUTTONPORTRAITBITMAP_SMALL = "noportsm";
constexpr LPCSTR CUICONTROLBUTTONPORTRAITBITMAP_LARGE = "noportlg";

class CUIControlButtonPortraitBitmap : public CUIControlButtonPortrait {
public:
    CUIControlButtonPortraitBitmap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // The picture drawn for the name held: itself, the default, or empty for none.
    CResRef ChoosePicture();

protected:
    // FALSE when nothing is drawn (no name, "NONE", or no default either).
    BOOL Draw(const RECT& rClip) override;
};
