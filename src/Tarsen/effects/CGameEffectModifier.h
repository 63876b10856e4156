// CGameEffectModifier.h — the effects that raise, lower, set or scale one numeric statistic of
// a creature: resistances, saving throws, abilities, to-hit, armour class, attacks, luck,
// fatigue, morale, experience, gold, reputation, skills and the casting, duration and damage
// modifiers. One class for all of them: its opcode picks its row of one member table (base
// field, statistic, range, the way it departs from the common rule), and the catalogue names
// each row by its own class name.
//
// The common rule, by param2: 0 increment, 1 set, 2 percentage. A permanent effect (timing 1)
// writes the base field once, is done and asks for another pass; any other timing writes the
// derived statistics (set, percentage) or the bonus statistics (increment) on every pass.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectModifier : public CGameEffectCopy<CGameEffectModifier> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    // Always 1. A param2 that no branch of the row handles is reported once per opcode and
    // changes nothing; the effect stays.
    LONG ApplyEffect(CGameSprite* pSprite) override;

    // Whether the opcode has a row of the member table.
    static BOOL HasRow(DWORD nOpcode);
    // The rule of the opcode's row run on an effect's parameters and timing, writing its done
    // and re-pass flags, as ApplyEffect runs its own; FALSE for an opcode without a row.
    static BOOL ApplyRow(CGameEffect& effect, DWORD nOpcode, CGameSprite* pSprite);
};
