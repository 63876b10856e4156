// CGameEffectPanic.h — opcodes 24 and 236: the creature flees in panic; kind 1
// also leaves it unable to act.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectPanic : public CGameEffectCopy<CGameEffectPanic, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
