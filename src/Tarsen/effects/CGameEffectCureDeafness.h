// CGameEffectCureDeafness.h — opcode 81: deafness ends. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCureDeafness : public CGameEffectCopy<CGameEffectCureDeafness, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
