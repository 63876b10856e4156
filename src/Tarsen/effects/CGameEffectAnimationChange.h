// CGameEffectAnimationChange.h — a creature's animation changed for a while (opcode 53). It
// remembers the animation it replaced, -1 until it takes one.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectAnimationChange : public CGameEffectCopy<CGameEffectAnimationChange> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    // FIXME: the change itself comes with the animation effects; until then it changes nothing.
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectAnimationChange& source) { m_previousAnimation = source.m_previousAnimation; }

    LONG m_previousAnimation = -1;
};
