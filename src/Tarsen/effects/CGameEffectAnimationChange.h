// CGameEffectAnimationChange.h — a creature's animation changed for a while, or
// for good when permanent (opcode 53). It remembers the animation it replaced,
// -1 until it takes one; one that a worn item's appearance laid on gives that
// animation back when it is destroyed.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectAnimationChange : public CGameEffectCopy<CGameEffectAnimationChange, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    ~CGameEffectAnimationChange() override;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectAnimationChange& source) { m_previousAnimation = source.m_previousAnimation; }

    LONG m_previousAnimation = -1;
};
