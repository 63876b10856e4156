// CUIControlButtonInventoryAbility.h — a row of the ability pop-up (panel 6, controls 1-3): the
// toggle's frame with the ability's icon; a click chooses that ability. A record without an
// icon draws and clicks as an empty row.
#pragma once
#include "Tarsen/creatures/CQuickButtonData.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonInventoryAbility : public CUIControlButtonToggle {
public:
    CUIControlButtonInventoryAbility(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonToggle(pPanel, pControlInfo)
    {
    }

    void OnLButtonClick(LONG x, LONG y) override;
    // Redraws when the ability differs.
    void SetButtonData(const CQuickButtonData& data);

    CQuickButtonData m_cButtonData;

protected:
    BOOL Draw(const RECT& rClip) override;
};
