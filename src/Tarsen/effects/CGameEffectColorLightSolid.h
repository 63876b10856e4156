// CGameEffectColorLightSolid.h — COLORLIGHT_SOLID (opcode 52): a light of a colour; the whole creature stands for its
// seventeen ranges, one entry each.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectColorLightSolid : public CGameEffectCopy<CGameEffectColorLightSolid> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
