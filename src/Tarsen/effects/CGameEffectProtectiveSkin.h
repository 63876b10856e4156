// CGameEffectProtectiveSkin.h — opcode 218: stone skin (kind 0, a pool of absorbed damage by caster level) or
// barkskin (kind 1, layers and resistances); no second skin is accepted while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectProtectiveSkin : public CGameEffectCopy<CGameEffectProtectiveSkin, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // Its record's bytes 28 and 32 are dice, and no level bounds hold it back.
    BOOL UsesDice() const override { return TRUE; }
};
