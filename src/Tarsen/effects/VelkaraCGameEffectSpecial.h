// VelkaraCGameEffectSpecial.h — the small one-job effects: ignoring an opcode (261), curing
// confusion (267) and fatigue (292), a line over the creature (283), the story variable of the
// return (296), acid that wanes round by round (281), and the one-use protections given
// (268-274) and taken (275). One class with a member each, since
// every member is a few steps on the creature and none shares state with another.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCGameEffectSpecial : public CGameEffectCopy<VelkaraCGameEffectSpecial, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The waning acid reads the record's dice.
    BOOL UsesDice() const override;

    // Whether the opcode is one of the members.
    static BOOL HasRow(DWORD nOpcode);

private:
    void CureFatigue(CGameSprite* pSprite);
    void SetReturnVariable();
    void WaningAcid(CGameSprite* pSprite);
};
