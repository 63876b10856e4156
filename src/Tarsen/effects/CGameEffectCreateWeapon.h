// CGameEffectCreateWeapon.h — opcode 111: the weapon of the resource in the summoned-weapon slot (42), selected, with
// a delayed destroy-weapon effect that takes it away when this one's time is up.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCreateWeapon : public CGameEffectCopy<CGameEffectCreateWeapon, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
