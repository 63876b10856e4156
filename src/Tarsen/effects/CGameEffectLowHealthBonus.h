// CGameEffectLowHealthBonus.h — opcode 438: while the creature stands at or below half its
// maximum hit points, +1 to to-hit, damage and the three saving throws, with icon 138; it ends
// by itself, with its sound, on the first pass above half.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectLowHealthBonus : public CGameEffectCopy<CGameEffectLowHealthBonus> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
