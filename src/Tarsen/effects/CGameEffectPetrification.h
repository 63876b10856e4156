// CGameEffectPetrification.h — opcode 134: the creature dies turned to stone (a death of kind 0x10
// sent to it as from itself, carrying this effect's source). Nothing while the game is in its end
// state. Acts once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectPetrification : public CGameEffectCopy<CGameEffectPetrification> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
