// CGameEffectVisible.h — opcode 47: the creature becomes visible, unless
// nondetection hides it. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectVisible : public CGameEffectCopy<CGameEffectVisible, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
