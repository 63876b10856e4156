// CUIControlScrollBarSPParty.h — the pre-made parties' list scroll bar: its steps move the
// screen's top party, held to the list, and the pop-up on top is shown again.
#pragma once
#include "Tarsen/ui/CUIControlScrollBar.h"

class CUIControlScrollBarSPParty : public CUIControlScrollBar {
public:
    CUIControlScrollBarSPParty(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlScrollBar(pPanel, pControlInfo)
    {
    }
    void OnThumbDrag() override;
    void OnScrollUp() override;
    void OnScrollDown() override;
    void OnPageUp(DWORD nLines) override;
    void OnPageDown(DWORD nLines) override;
    // The top for a thumb at nPosition of a track of nTrackLength: position x count / length,
    // 0 for a negative product or a track of no length.
    static LONG ThumbTop(LONG nPosition, LONG nCount, LONG nTrackLength);
};
