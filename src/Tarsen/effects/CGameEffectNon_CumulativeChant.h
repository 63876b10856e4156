// CGameEffectNon_CumulativeChant.h — opcode 131: +1 (kind 0) or -1 (kind 1, the
// hostile chant) to damage, to-hit and saves; each kind counts once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectNon_CumulativeChant
    : public CGameEffectCopy<CGameEffectNon_CumulativeChant, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
