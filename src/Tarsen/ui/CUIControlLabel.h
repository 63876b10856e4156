// CUIControlLabel.h — a text label: its text and its colours.
#pragma once
#include "platform/CString.h"
#include "Tarsen/ui/CUIControlBase.h"

class CUIControlLabel : public CUIControlBase {
public:
    CUIControlLabel(CUIPanel* pPanel, DWORD nId) : CUIControlBase(pPanel, nId) {}

    // Sets the text and asks for a redraw.
    void SetText(const CString& sText);
    // The text colour; the background colour stays. A redraw only when the colour changes.
    void SetForegroundColor(COLORREF rgbColor);

    CString m_sText;
    COLORREF m_rgbForegroundColor = 0xFFFFFF;
    COLORREF m_rgbBackgroundColor = 0;
};
