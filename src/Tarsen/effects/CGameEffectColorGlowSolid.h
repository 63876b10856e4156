// CGameEffectColorGlowSolid.h — COLORGLOW_SOLID (opcode 8): a steady glow of a colour on a range or the whole
// creature, again on every pass while the effect lasts.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectColorGlowSolid : public CGameEffectCopy<CGameEffectColorGlowSolid> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
