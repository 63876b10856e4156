// CGameEffectImmunityToEffect.h — opcode 101: no effect of the opcode param2 (low 16 bits) is accepted while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectImmunityToEffect : public CGameEffectCopy<CGameEffectImmunityToEffect, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
