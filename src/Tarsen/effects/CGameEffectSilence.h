// CGameEffectSilence.h — opcode 38: the creature cannot cast spells with a
// voice.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSilence : public CGameEffectCopy<CGameEffectSilence, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
