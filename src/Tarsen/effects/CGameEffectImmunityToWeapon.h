// CGameEffectImmunityToWeapon.h — opcode 120: weapons of the kind param2 names (by enchantment, or by the weapon
// flags) cannot harm the creature while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectImmunityToWeapon : public CGameEffectCopy<CGameEffectImmunityToWeapon, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
