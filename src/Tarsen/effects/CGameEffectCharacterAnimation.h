// CGameEffectCharacterAnimation.h — the character animation an effect gives a creature (opcode 437). It
// remembers the animation it replaced, -1 until it takes one.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectCharacterAnimation : public CGameEffectCopy<CGameEffectCharacterAnimation> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    // FIXME: the change itself comes with the animation effects; until then it changes nothing.
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectCharacterAnimation& source) { m_previousAnimation = source.m_previousAnimation; }

    LONG m_previousAnimation = -1;
};
