// CGameEffectSparkle.h — opcode 41: a cloud of particles at the creature, an explosion (kind 1) or a burst that lasts
// the effect's time (kind 3); once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSparkle : public CGameEffectCopy<CGameEffectSparkle, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
