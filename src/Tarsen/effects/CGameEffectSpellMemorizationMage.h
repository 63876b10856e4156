// CGameEffectSpellMemorizationMage.h — opcode 42: more uses of the arcane
// casters' memorised spells (bards, sorcerers, wizards) while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSpellMemorizationMage
    : public CGameEffectCopy<CGameEffectSpellMemorizationMage, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
