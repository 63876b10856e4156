// CGameEffectVisualFactory.h — the factory of the display, sound and visual effects, the
// casting glows and colour pulses, and the control and turning effects: the class of each of
// their opcodes.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectVisualFactory {
public:
    // The effect of the record, the caller's; null for an opcode outside the family.
    static CGameEffect* Create(const ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId, LONG nTargetX,
                               LONG nTargetY, BYTE nPlacement);
};
