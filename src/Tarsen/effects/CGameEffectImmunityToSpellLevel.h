// CGameEffectImmunityToSpellLevel.h — opcode 102: no effect of spells of level param1 (0-9) is accepted while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectImmunityToSpellLevel : public CGameEffectCopy<CGameEffectImmunityToSpellLevel, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
