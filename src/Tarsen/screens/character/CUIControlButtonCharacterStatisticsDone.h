// CUIControlButtonCharacterStatisticsDone.h — the done button of the record screen's statistics
// pop-up (panel 4): "done", and the pop-up closes as every other record pop-up's done closes it.
#pragma once
#include "Tarsen/screens/character/CUIControlButtonCharacterPopupDone.h"

class CUIControlButtonCharacterStatisticsDone : public CUIControlButtonCharacterPopupDone {
public:
    CUIControlButtonCharacterStatisticsDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
