// CGameEffectHeal.h — opcode 17: gives current hit points back, by amount, up to an amount, by a
// percentage of the maximum or by a class's healing; with the raise flag (param2 0x10000) a
// creature at 0 hit points or below is raised first. The dice are rolled into the amount, the
// creature's luck raising them. Instant: done after one application.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectHeal : public CGameEffectCopy<CGameEffectHeal> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    BOOL UsesDice() const override { return TRUE; }

    // The effect's dice rolled into its param1 (0-255 dice), each 1 to its sides raised by the
    // luck given, the sum held in 32 bits; the dice are then spent, so an effect applied on
    // every pass rolls once.
    static void RollDiceInto(CGameEffect& effect, LONG nLuck);

private:
    // The amount of the class healing modes from the source creature; 1 when it cannot be
    // shared.
    LONG ClassHealPoints(DWORD dwMode) const;
};
