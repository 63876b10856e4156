// CGameEffectMinimumHitPoints.h — opcode 208: damage never leaves the creature below param1 hit points while it
// lives; a second guard ends itself.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectMinimumHitPoints : public CGameEffectCopy<CGameEffectMinimumHitPoints, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
