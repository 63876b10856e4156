// VelkaraCGameEffectVampiricTouch.h — hit points drained from the creature to the source (opcode 241,
// param2 0) or from the source to the creature (1): param1 plus the dice, never more than the
// drained one has. Once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectVampiricTouch : public CGameEffectCopy<VelkaraCGameEffectVampiricTouch, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    BOOL UsesDice() const override { return TRUE; }
};
