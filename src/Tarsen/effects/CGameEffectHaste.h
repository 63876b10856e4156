// CGameEffectHaste.h — opcode 16: one more attack (at most 5), 4 better armour
// class and twice the pace; a second haste adds nothing.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectHaste : public CGameEffectCopy<CGameEffectHaste, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
