// CGameEffectCastSpell.h — opcode 146: the source object is told to cast the spell at the creature, through a queued
// action; once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCastSpell : public CGameEffectCopy<CGameEffectCastSpell, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
