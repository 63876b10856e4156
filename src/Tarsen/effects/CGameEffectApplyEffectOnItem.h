// CGameEffectApplyEffectOnItem.h — opcode 182: while it lives, the item of the resource
// carries the effect of the effect file resource2 onto the creature that wears it.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectApplyEffectOnItem : public CGameEffectCopy<CGameEffectApplyEffectOnItem, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
