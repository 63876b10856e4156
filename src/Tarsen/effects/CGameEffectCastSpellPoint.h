// CGameEffectCastSpellPoint.h — opcode 148: the source object is told to cast the spell at the effect's target point,
// through a queued action; once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCastSpellPoint : public CGameEffectCopy<CGameEffectCastSpellPoint, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
