// CGameEffectBlindness.h — opcode 74: the creature is blind; a second blindness
// changes nothing more.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectBlindness : public CGameEffectCopy<CGameEffectBlindness, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
