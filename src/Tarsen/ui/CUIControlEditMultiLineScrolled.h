// CUIControlEditMultiLineScrolled.h — the multi-line edit that moves the thumb of a scroll bar
// of its panel, named by its record (offset 54); the bar scrolls the edit in turn. The bar is
// looked up by id whenever it is needed: an id the panel lacks counts as none.
#pragma once
#include "Tarsen/ui/CUIControlEditMultiLine.h"

class CUIControlScrollBar;

// The record's scroll bar id that names none.
constexpr DWORD CUICONTROLEDITMULTILINESCROLLED_NO_BAR = 0xFFFF;

class CUIControlEditMultiLineScrolled : public CUIControlEditMultiLine {
public:
    // Restore-on-cancel off.
    CUIControlEditMultiLineScrolled(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    ~CUIControlEditMultiLineScrolled() override = default;

    // The view rule, then the linked thumb, unless it is held.
    void UpdateScroll() override;
    CUIControlScrollBar* GetLinkedScrollBar() const;

    DWORD m_nScrollBarId = CUICONTROLEDITMULTILINESCROLLED_NO_BAR;
    BYTE m_bFlag1 = 0, m_bFlag2 = 0;
    BYTE m_bKeepScrollingUp = 0;   // cleared by the linked bar's arrows
    BYTE m_bKeepScrollingDown = 0;
};
