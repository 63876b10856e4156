// CGameEffectForceVisible.h — opcode 136: an improved invisibility can be
// targeted, a plain one ends. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectForceVisible : public CGameEffectCopy<CGameEffectForceVisible, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
