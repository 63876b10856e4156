// VelkaraCGameEffectAllSaves.h — the three saving throws changed together (opcode 238): the
// rule of the single-save modifiers, run for fortitude, reflex and will at once, so the three
// keep one range (-40..40) and one meaning of param2 (0 add, 1 set, 2 percentage).
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectAllSaves : public CGameEffectCopy<VelkaraCGameEffectAllSaves, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    // Permanent: the base bytes change, the effect ends and asks for a re-pass; otherwise the
    // derived saves change for as long as it lives. Another param2 changes nothing.
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
