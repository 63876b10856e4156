// VelkaraCGameEffectColorPulse.h — a colour pulse over the creature (opcode 232): the three colour
// bytes of param1 above its low byte, the period in param2's high half. Once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class VelkaraCGameEffectColorPulse : public CGameEffectCopy<VelkaraCGameEffectColorPulse> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
