// CGameEffectChangeFactory.h — the factory of the item, movement, shape, familiar, setter and
// unsupported effects: the class of each of their opcodes.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectChangeFactory {
public:
    // The effect of the record, the caller's; null for an opcode outside the family.
    static CGameEffect* Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId, LONG nTargetX,
                               LONG nTargetY, BYTE nPlacement);
    // Whether the opcode is one of the family's.
    static BOOL HasOpcode(DWORD nOpcode);
};
