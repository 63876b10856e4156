// CGameEffectSleep.h — opcodes 39 and 285: the creature sleeps, lying down; a
// timed sleep brings the effect that stands it up again when it runs out.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSleep : public CGameEffectCopy<CGameEffectSleep, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
