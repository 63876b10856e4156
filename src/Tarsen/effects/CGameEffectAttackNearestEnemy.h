// CGameEffectAttackNearestEnemy.h — opcode 442: on its first pass the creature starts a new round
// of attacks (param1's low byte its attack count) on its nearest enemy within 50 + 5 x its personal
// space, passing over the object m_special names once. With no enemy the effect ends; otherwise it
// stays for its time without acting again.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CAIObjectType;

class CGameEffectAttackNearestEnemy : public CGameEffectCopy<CGameEffectAttackNearestEnemy> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

private:
    LONG FindTarget(CGameSprite* pSprite, const CAIObjectType& opponents) const;
};
