// CGameEffectSlay.h — opcode 55: kills the creature when its object type matches param1 in the field param2 names;
// once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSlay : public CGameEffectCopy<CGameEffectSlay, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
