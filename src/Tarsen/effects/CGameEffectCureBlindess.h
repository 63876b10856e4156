// CGameEffectCureBlindess.h — opcode 75: blindness ends. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCureBlindess : public CGameEffectCopy<CGameEffectCureBlindess, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
