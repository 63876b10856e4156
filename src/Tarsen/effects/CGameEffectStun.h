// CGameEffectStun.h — opcode 45: the creature is stunned; kind 2 is the power
// word, which stuns for a time its hit points decide and then ends.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectStun : public CGameEffectCopy<CGameEffectStun, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

private:
    LONG ApplyPowerWord(CGameSprite* pSprite);
};
