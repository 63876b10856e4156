// CGameEffectSetSequence.h — the creature's animation sequence (opcode 138), once it is alive; a
// dead creature keeps the effect waiting. A sequence byte the animations do not know is reported
// and changes nothing.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectSetSequence : public CGameEffectCopy<CGameEffectSetSequence> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
