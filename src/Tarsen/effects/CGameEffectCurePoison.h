// CGameEffectCurePoison.h — opcode 11: the poison ends. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCurePoison : public CGameEffectCopy<CGameEffectCurePoison, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
