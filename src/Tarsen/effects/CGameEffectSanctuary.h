// CGameEffectSanctuary.h — opcode 153: no enemy takes the creature as its
// target.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSanctuary : public CGameEffectCopy<CGameEffectSanctuary, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
