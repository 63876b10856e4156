// CUIControlScrollBarWorldContainer.h — the container panel's two row bars: 52 the
// container's rows of five items, 53 the opener's backpack rows of two (top rows 0..10). The
// world screen keeps both top rows.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarWorldContainer : public CUIControlScrollBar {
public:
    CUIControlScrollBarWorldContainer(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlScrollBar(pPanel, pControlInfo)
    {
    }
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
    // The row a thumb at nPosition of a track of nTrack shows out of nRows; 0 for a track of
    // no length.
    static LONG ThumbRow(LONG nPosition, LONG nTrack, LONG nRows);
};
