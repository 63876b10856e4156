// CUIControlButtonCharGenColor.h — a choice of the colour choice pop-up (panel 14): ids 0-33 a
// swatch of the value that choice gives the current colour part (none: no swatch), id 35 the
// default button that gives the part the portrait's own colour.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

class C2daTable;

constexpr DWORD CUICONTROLBUTTONCHARGENCOLOR_LAST_COLOR = 33;
constexpr DWORD CUICONTROLBUTTONCHARGENCOLOR_DEFAULT = 35;

class CUIControlButtonCharGenColor : public CUIControlButton {
public:
    CUIControlButtonCharGenColor(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
    // The colour swatch nControlId gives part 1 or 2 (fixed choices) or part 3 or 6 (row
    // nControlId of the part's table); -1 for none: a row the table lacks, an id past the
    // swatches, another part.
    static LONG GetColor(DWORD nControlId, BYTE nPart, const C2daTable& partTable);

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CVidCell m_cSwatch;
    CVidPalette m_cPalette{CVidPalette::TYPE_RANGE};
};
