// CGameEffectMovementRate.h — opcodes 126 and 176, and 441 with its portrait icon 41: the
// creature's move scale while the effect lives, by param2: 0 the default plus param1, 1 param1, 2
// the default times param1 percent (each kept to a byte). A creature that cannot move (scale 0)
// keeps 0; another mode is reported and changes nothing. The creature's walk restarts at the new
// rate on the first pass.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

constexpr WORD CGAMEEFFECTMOVEMENTRATE_ICON_OPCODE = 441;

class CGameEffectMovementRate : public CGameEffectCopy<CGameEffectMovementRate> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
