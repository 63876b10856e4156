// CGameEffectRemoveMovementRate.h — opcode 163: the creature walks at its own
// pace again. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRemoveMovementRate : public CGameEffectCopy<CGameEffectRemoveMovementRate, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
