// VelkaraCGameEffectSpecial.h — the small one-job effects: ignoring a spell (258) or an opcode
// (261), lifting the footprint (260), a walking speed (266), curing confusion (267) and fatigue
// (292), goading into a frenzy (279), a line over the creature (283), tracking (286), the bane
// of two races (291), the story variable of the return (296), acid that wanes round by round
// (281), the record of a spell laid on the creature (429), and the one-use protections given
// (268-274) and taken (275). One class with a member each, since every member is a few steps
// on the creature and none shares state with another.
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
    void MarkSpellName(CGameSprite* pSprite);
    void LiftFootprint(CGameSprite* pSprite);
    void ScaleMovement(CGameSprite* pSprite);
    void Frenzy(CGameSprite* pSprite);
    void Track(CGameSprite* pSprite);
    void RaceBane(CGameSprite* pSprite);
    void CureFatigue(CGameSprite* pSprite);
    void SetReturnVariable();
    void WaningAcid(CGameSprite* pSprite);
};
