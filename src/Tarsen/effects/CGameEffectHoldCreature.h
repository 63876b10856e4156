// CGameEffectHoldCreature.h — opcodes 109 and 424: the creature is held where
// it stands.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectHoldCreature : public CGameEffectCopy<CGameEffectHoldCreature, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
