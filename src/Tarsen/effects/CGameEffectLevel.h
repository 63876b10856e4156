// CGameEffectLevel.h — opcode 96: a class level raised, set or lowered (special
// names the class, 1-11; param2 0 adds, 1 sets, 2 the unsupported percentage),
// the total held to 0-30.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectLevel : public CGameEffectCopy<CGameEffectLevel, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
