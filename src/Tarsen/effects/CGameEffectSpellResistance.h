// CGameEffectSpellResistance.h — opcode 166: spell resistance (statistic 18) raised by (param2 0)
// or set to (param2 1) param1 while the effect lives, or the base value once when permanent; held
// to 0-50 either way, with portrait icon 28 while param1 is above 0.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectSpellResistance : public CGameEffectCopy<CGameEffectSpellResistance> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
