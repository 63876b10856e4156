// CGameEffectDamageBonusVsType.h — opcode 179: the creature's blows against objects of a type do param3 more damage
// while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectDamageBonusVsType : public CGameEffectCopy<CGameEffectDamageBonusVsType, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
