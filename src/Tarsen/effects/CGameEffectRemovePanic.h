// CGameEffectRemovePanic.h — opcode 161: panic ends, a permanent one too. Done
// at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRemovePanic : public CGameEffectCopy<CGameEffectRemovePanic, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
