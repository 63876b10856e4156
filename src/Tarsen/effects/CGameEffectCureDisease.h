// CGameEffectCureDisease.h — opcode 79: the disease ends. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCureDisease : public CGameEffectCopy<CGameEffectCureDisease, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
