// CGameEffectAiChange.h — opcode 72: one field of the creature's object type
// (param2: 0 side, 1 general, 2 race, 3 class, 4 specific, 5 gender, 6
// alignment) becomes the low byte of param1.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectAiChange : public CGameEffectCopy<CGameEffectAiChange, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
