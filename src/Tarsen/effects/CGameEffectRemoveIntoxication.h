// CGameEffectRemoveIntoxication.h — opcode 164: the creature is sober. Done at
// once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRemoveIntoxication : public CGameEffectCopy<CGameEffectRemoveIntoxication, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
