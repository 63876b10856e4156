// CGameEffectRemoveInnateAbility.h — opcode 172: one use of an innate ability, song or shape taken away; once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRemoveInnateAbility : public CGameEffectCopy<CGameEffectRemoveInnateAbility, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
