// CGameEffectBlur.h — opcode 65: the creature's outline blurs.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectBlur : public CGameEffectCopy<CGameEffectBlur, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
