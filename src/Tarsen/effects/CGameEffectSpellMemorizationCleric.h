// CGameEffectSpellMemorizationCleric.h — opcode 62: more uses of the divine
// casters' memorised spells (clerics, druids, paladins, rangers) while it
// lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSpellMemorizationCleric
    : public CGameEffectCopy<CGameEffectSpellMemorizationCleric, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
