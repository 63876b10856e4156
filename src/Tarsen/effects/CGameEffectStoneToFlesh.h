// CGameEffectStoneToFlesh.h — opcode 43: a petrified creature turns back to flesh at 1 hit point, through a
// resurrection of kind 43; once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectStoneToFlesh : public CGameEffectCopy<CGameEffectStoneToFlesh, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
