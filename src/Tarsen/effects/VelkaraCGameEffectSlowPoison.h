// VelkaraCGameEffectSlowPoison.h — the slowing of the creature's running poisons (opcode 239): the
// weaker kinds take the next, each lasts eight times what it had left. A permanent poison is
// left alone. Once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectSlowPoison : public CGameEffectCopy<VelkaraCGameEffectSlowPoison, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
