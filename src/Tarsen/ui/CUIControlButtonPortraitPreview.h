// CUIControlButtonPortraitPreview.h — the large portrait of the creation screen's portrait
// pop-up (panel 11 control 1) and of the record screen's (panel 18 control 0 of "GUIREC"):
// drawn as the creation portrait is, centred when smaller than the control, with "noportlg"
// as its only fallback. It takes no mouse button.
#pragma once
#include "Tarsen/ui/CUIControlButtonCharGenPortrait.h"

class CUIControlButtonPortraitPreview : public CUIControlButtonCharGenPortrait {
public:
    CUIControlButtonPortraitPreview(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

protected:
    CResRef GetFallback() const override { return CResRef("noportlg"); }
    BOOL CentresBitmap() const override { return TRUE; }
};
