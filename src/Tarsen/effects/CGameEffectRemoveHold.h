// CGameEffectRemoveHold.h — opcode 162: the hold ends. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRemoveHold : public CGameEffectCopy<CGameEffectRemoveHold, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
