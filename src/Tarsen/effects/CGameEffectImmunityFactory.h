// CGameEffectImmunityFactory.h — the factory of the dispel, immunity, weapon, resurrection,
// casting, spell-list and conditional-protection effects: the class of each of their opcodes.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectImmunityFactory {
public:
    // The effect of the record, the caller's; null for an opcode outside the family.
    static CGameEffect* Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId, LONG nTargetX,
                               LONG nTargetY, BYTE nPlacement);
};
