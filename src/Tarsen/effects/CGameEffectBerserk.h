// CGameEffectBerserk.h — opcode 3: the creature rages and attacks; kind 2 is
// the barbarian's rage with its strength, immunities and speed, and leaves it
// exhausted ("EffBR") when it ends.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectBerserk : public CGameEffectCopy<CGameEffectBerserk, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;

private:
    void ApplyRage(CGameSprite* pSprite);
};
