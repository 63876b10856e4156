// CGameEffectSlow.h — opcode 40: the creature is slowed.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSlow : public CGameEffectCopy<CGameEffectSlow, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
