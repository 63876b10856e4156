// CGameEffectCureFeebleMindedness.h — opcode 77: feeblemindedness ends. Done at
// once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCureFeebleMindedness
    : public CGameEffectCopy<CGameEffectCureFeebleMindedness, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
