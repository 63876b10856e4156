// CGameEffectDispelEffects.h — opcode 58: takes the dispellable effects of the timed list away, each against a roll
// by the two caster levels when param2 asks; the equipped list stays. Once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectDispelEffects : public CGameEffectCopy<CGameEffectDispelEffects, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
