// VelkaraCGameEffectTurnUndead.h — the outcome of a turning attempt on the creature
// (opcode 280), the turner's id in the dice count: controlled by the turner (param2 0),
// rebuked (1), destroyed (2) or frightened (3); param2 4 decides now by the creature's level
// against the turner's roll. Spell state 67 marks it while the effect lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectTurnUndead
    : public CGameEffectCopy<VelkaraCGameEffectTurnUndead, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // Spell state 67 goes.
    void OnRemove(CGameSprite* pSprite) override;

    // The turner's turning level for one attempt: its turning base plus (M + R - 9) / 3
    // rounded down, M its charisma modifier and R a d20 less 1 raised by its luck and held to
    // 0-19. nRoll -1 rolls; another value stands for the roll (the tests).
    static int RollTurningLevel(CGameSprite* pTurner, int nRoll = -1);
};
