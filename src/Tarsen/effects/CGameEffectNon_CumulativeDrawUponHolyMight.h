// CGameEffectNon_CumulativeDrawUponHolyMight.h — opcode 132: strength,
// constitution and dexterity raised to at least param1 over their strongest
// bonus; a smaller second one adds nothing.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectNon_CumulativeDrawUponHolyMight
    : public CGameEffectCopy<CGameEffectNon_CumulativeDrawUponHolyMight, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
