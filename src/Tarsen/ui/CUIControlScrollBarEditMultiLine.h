// CUIControlScrollBarEditMultiLine.h — the scroll bar that scrolls the multi-line edit of its
// panel named by its link; the edit places the thumb.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlEditMultiLineScrolled;

class CUIControlScrollBarEditMultiLine : public CUIControlScrollBar {
public:
    CUIControlScrollBarEditMultiLine(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    ~CUIControlScrollBarEditMultiLine() override = default;

    // As the bar's release; a held thumb goes back to 0 while the edit shows its first line.
    void OnLButtonUp(LONG x, LONG y) override;
    // The top line at the thumb's share of the lines that can scroll.
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnArrowRelease(BYTE nDirection) override;
    // At most a page (the edit's visible lines) and the low 15 bits of nLines.
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;

    // The linked edit of the bar's panel, or null.
    CUIControlEditMultiLineScrolled* GetLinkedEdit() const;

private:
    // The edit's new top, its thumb and its redraw.
    void ScrollEditTo(CUIControlEditMultiLineScrolled* pEdit, LONG nTop);
};
