// CGameEffectImmunityToProjectile.h — opcode 83: the creature cannot be reached by projectiles of the type param2
// while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectImmunityToProjectile : public CGameEffectCopy<CGameEffectImmunityToProjectile, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
