// CUIControlButtonCharGenFeatRank.h — a rank pip of a feat row of creation pop-up 55 (controls
// 36-90, five a row); the creation screen knows the row's feat.
#pragma once
#include "Tarsen/ui/CUIControlButtonFeatRank.h"

class CUIControlButtonCharGenFeatRank : public CUIControlButtonFeatRank {
public:
    CUIControlButtonCharGenFeatRank(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

protected:
    int GetPip() override;
};
