// CUIControlButtonCharacterFeatRank.h — a rank pip of a feat row of the level-up's feat step
// (pop-up 56, controls 36-80, five a row); the record screen knows the row's feat.
#pragma once
#include "Tarsen/ui/CUIControlButtonFeatRank.h"

class CUIControlButtonCharacterFeatRank : public CUIControlButtonFeatRank {
public:
    CUIControlButtonCharacterFeatRank(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

protected:
    int GetPip() override;
};
