// VelkaraCGameEffectRemoveOpcode.h — opcode 276: takes every effect of the opcode in param2
// off the creature's equipped and timed lists (their OnRemove runs); POISON takes its
// portrait icon with it. Instant, and asks for another pass so nothing removed still counts.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class VelkaraCGameEffectRemoveOpcode : public CGameEffectCopy<VelkaraCGameEffectRemoveOpcode> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
