// CGameEffectCastingGlow.h — the glow of a school of magic at a caster's hand while it casts
// (opcodes 140 and 235), here and for the peers; an unknown school shows nothing. Once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectCastingGlow : public CGameEffectCopy<CGameEffectCastingGlow> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
