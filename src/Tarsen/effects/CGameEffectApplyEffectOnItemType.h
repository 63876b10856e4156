// CGameEffectApplyEffectOnItemType.h — opcode 183: while it lives, items of the type param2
// carry the effect of the effect file resource onto the creature that wears them.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectApplyEffectOnItemType
    : public CGameEffectCopy<CGameEffectApplyEffectOnItemType, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
