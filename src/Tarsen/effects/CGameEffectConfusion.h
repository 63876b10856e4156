// CGameEffectConfusion.h — opcode 128: the creature wanders and strikes at
// random.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectConfusion : public CGameEffectCopy<CGameEffectConfusion, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
