// CGameEffectNonDetection.h — opcode 69: the creature cannot be found by
// divination.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectNonDetection : public CGameEffectCopy<CGameEffectNonDetection, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
