// VelkaraCGameEffectControl.h — control of a creature by the effect's source (opcode 263):
// the creature joins the source's side in the summon table, takes the side's allegiance for
// as long as the effect lives and starts again on the source's orders. The first pass keeps
// its decision in the dice fields (count: the allegiance, sides: whether both are of the
// party), so later passes, copies and saved games reuse it.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectControl : public CGameEffectCopy<VelkaraCGameEffectControl, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The dice fields to -1: every newly accepted control decides its side anew.
    void OnAddSpecific(CGameSprite* pSprite) override;
    // The creature's summon-table entry of kind 1 goes.
    void OnRemove(CGameSprite* pSprite) override;

private:
    // The first decision, from the source; FALSE when the table refuses the creature (the
    // effect is then done).
    BOOL DecideFromSource(CGameSprite* pSprite, BYTE& nSide, BOOL& bParty, BYTE& nOpponent);
};
