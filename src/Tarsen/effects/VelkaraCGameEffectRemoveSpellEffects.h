// VelkaraCGameEffectRemoveSpellEffects.h — every effect of the creature whose parent is the resource
// spell goes (opcode 254): from the equipped list (param2 0 or 1) and the timed one (0 or 2),
// without their end steps. Safe under a pass, also when this effect is one of them. Once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectRemoveSpellEffects : public CGameEffectCopy<VelkaraCGameEffectRemoveSpellEffects, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
