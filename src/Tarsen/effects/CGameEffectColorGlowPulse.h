// CGameEffectColorGlowPulse.h — COLORGLOW_PULSE (opcode 9): a glow that pulses with the period in param2's high
// 16 bits on the range in its low 16 bits.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectColorGlowPulse : public CGameEffectCopy<CGameEffectColorGlowPulse> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
