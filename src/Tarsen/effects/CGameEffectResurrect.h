// CGameEffectResurrect.h — opcode 32: a dead creature lives again at 1 hit point, where it fell or beside the party's
// leader; every creature it reaches has its worn items put on again.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectResurrect : public CGameEffectCopy<CGameEffectResurrect, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // FALSE for a creature the raise leaves dead: one whose gender, race or best class has
    // no character animation to stand up in.
    static BOOL CanRaise(CGameSprite* pSprite);

private:
    static BOOL CharacterAnimation(CGameSprite* pSprite, WORD* pnId);
    // A dead creature stands up where it is or beside the leader; FALSE, nothing changed,
    // while the leader is held by another thread.
    BOOL Revive(CGameSprite* pSprite, WORD nAnimation, DWORD dwSnapshot);
    // Its new look, front list, stand-up sequence and General 1, and the peers told.
    void StandUp(CGameSprite* pSprite, WORD nAnimation);
};
