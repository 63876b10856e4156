// VelkaraCGameEffectSpellState.h — the named spell states (the prayer, the recitation, the
// plain states, the aura of 278 and the state rows of 400-452): one class over a member table,
// a row per opcode (and param2 where the two halves differ), and steps of their own for the
// members a row cannot hold. A row sets its spell-state bit, which makes it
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
    // The steps a table row names after its common ones.
    void ApplyExtra(CGameSprite* pSprite, BYTE nExtra);
    void ApplyAura(CGameSprite* pSprite);
    void ApplyAsleep(CGameSprite* pSprite);
    void LieHelpless(CGameSprite* pSprite);
    void ApplyMarked(CGameSprite* pSprite);
    void ApplyWasting(CGameSprite* pSprite);
    void ApplyState58(CGameSprite* pSprite);
    void ApplyTransformed(CGameSprite* pSprite);
    void ApplySwitches(CGameSprite* pSprite);
};
