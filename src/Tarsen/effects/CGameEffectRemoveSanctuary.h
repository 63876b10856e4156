// CGameEffectRemoveSanctuary.h — opcode 160: sanctuary ends. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRemoveSanctuary : public CGameEffectCopy<CGameEffectRemoveSanctuary, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
