// VelkaraCGameEffectDamageReduction.h — a damage reduction against the physical damage types while the
// effect lives (opcode 436): param1, or five a level of enhancement param2 for a param1 of 0; and
// the missile reduction (443): ten against the two missile types, of enhancement param2.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectDamageReduction : public CGameEffectCopy<VelkaraCGameEffectDamageReduction, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
