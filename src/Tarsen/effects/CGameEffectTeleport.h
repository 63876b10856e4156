// CGameEffectTeleport.h — opcode 124, by param2: 0 the creature jumps to the effect's target point;
// 1 the source object jumps to the creature; 2 the creature goes back to its stored position and
// facing; 3 the creature and the source swap places. Acts once; an unreachable source moves
// nothing, and another mode is reported and moves nothing.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectTeleport : public CGameEffectCopy<CGameEffectTeleport> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

private:
    void Swap(CGameSprite* pSprite, CGameSprite* pSource);
};
