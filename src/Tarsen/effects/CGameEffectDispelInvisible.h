// CGameEffectDispelInvisible.h — opcode 116: as VISIBLE. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectDispelInvisible : public CGameEffectCopy<CGameEffectDispelInvisible, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
