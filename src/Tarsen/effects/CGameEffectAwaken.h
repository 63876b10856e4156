// CGameEffectAwaken.h — opcode 2: the creature wakes. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectAwaken : public CGameEffectCopy<CGameEffectAwaken, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
