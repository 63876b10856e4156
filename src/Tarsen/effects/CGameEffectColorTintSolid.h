// CGameEffectColorTintSolid.h — COLORTINT_SOLID (opcode 51): a tint of a colour; the whole creature stands for its
// seventeen tintable ranges, one entry each.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectColorTintSolid : public CGameEffectCopy<CGameEffectColorTintSolid> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
