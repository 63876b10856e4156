// CGameEffectFeebleMindedness.h — opcode 76: the creature's intelligence falls
// to 3.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectFeebleMindedness : public CGameEffectCopy<CGameEffectFeebleMindedness, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
