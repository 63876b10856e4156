// CColorSwatch.h — the swatch of a colour button: a frame of the colour gradient's cell in one
// colour of the character palette, drawn in a square at the button's corner. It needs no
// object of its own.
#pragma once
#include "platform/WinTypes.h"

class CUIControlButton;
class CVidCell;
class CVidPalette;

class CColorSwatch {
public:
    // Frame nFrame of the "COLGRAD" cell at the control with range 0 in colour nValue, clipped
    // to the dirty rectangle and a square of 42 pixels (84 doubled). A cell that cannot be
    // drawn is logged and skipped.
    static void Draw(CUIControlButton& control, CVidCell& cell, CVidPalette& palette, WORD nFrame, LONG nValue,
                     const RECT& rClip);
};
