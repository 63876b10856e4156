// CGameEffectLearnSpell.h — opcode 147: the creature tries to learn a wizard spell (a scroll), by its intelligence,
// luck and school; once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class COrvGame;
class CSpell;

class CGameEffectLearnSpell : public CGameEffectCopy<CGameEffectLearnSpell, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

private:
    // Into the list the game names for the spell, at its wizard level; a class spell only
    // with its file demanded (its type decides).
    void Learn(CGameSprite* pSprite, COrvGame* pGame, CSpell& spell, DWORD nLevel, BOOL bDemanded);
};
