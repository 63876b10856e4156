// CGameEffectDaylightPenalty.h — opcode 435: daylight on the creatures of the
// dark: -1 or -2 to every saving throw and skill, once a pass however many
// copies it has.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectDaylightPenalty : public CGameEffectCopy<CGameEffectDaylightPenalty, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
