// VelkaraCGameEffectSlayRaceChance.h — the slaying of the creatures of a few races by a chance that
// falls with their level (opcode 284). Once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectSlayRaceChance : public CGameEffectCopy<VelkaraCGameEffectSlayRaceChance, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The chance in 100 for the creature: by race and base total level.
    static int GetChance(CGameSprite* pSprite);
};
