// CUIControlButtonSPPartyRow.h — a row of the pre-made parties' list: a click selects its row.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonSPPartyRow : public CUIControlButtonToggle {
public:
    CUIControlButtonSPPartyRow(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonToggle(pPanel, pControlInfo)
    {
    }
    void OnLButtonClick(LONG x, LONG y) override;
};
