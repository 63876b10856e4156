// VelkaraCGameEffectSpellState.h — the named spell states (the prayer, the recitation, the
// plain states and the state rows of 403-451): one class over a member table, a row per opcode
// (and param2 where the two halves differ). A row sets its spell-state bit, which makes it
// non-cumulative (a second copy in the same pass finds the bit and adds nothing), and shows its
// icon, its line once, its glow and its statistic changes for as long as the effect lives. Rows
// name their end sound, played when the effect ends.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectSpellState : public CGameEffectCopy<VelkaraCGameEffectSpellState, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;

    // Whether the member table has a row for the opcode.
    static BOOL HasRow(DWORD nOpcode);

private:
    void ApplyWeakness(CGameSprite* pSprite);
    void ApplyHeldState(CGameSprite* pSprite);
};
