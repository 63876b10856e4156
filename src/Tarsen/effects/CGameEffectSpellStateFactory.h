// CGameEffectSpellStateFactory.h — the factory of the conditional effect list, the named
// spell states, the repeating, aura and spell-burst effects and the special effects beside
// them (poison slowing, draining, removal by spell, slaying by race, damage reduction,
// restoration): the class of each of their opcodes.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectSpellStateFactory {
public:
    // The effect of the record, the caller's; null for an opcode outside the family.
    static CGameEffect* Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId, LONG nTargetX,
                               LONG nTargetY, BYTE nPlacement);
};
