// CGameEffectCharmRecheck.h — opcode 445: after a charm of a creature with the
// feat of will, its saving throw is tried again when this ends; on a save the
// charm and its side go.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectCharmRecheck : public CGameEffectCopy<CGameEffectCharmRecheck, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
