// CGameEffectCharacterAnimation.h — the character animation an effect gives a creature (opcode
// 437): the ordinary one of its race and gender when param1 is 0, else the animation param1
// names. Permanent: the creature's stored animation id changes once (and is saved with it);
// otherwise the effect holds the animation on every pass. The animation object is replaced
// only when the wanted id differs from the one shown. An instance the item code made
// (m_fromItemAppearance) gives the animation it replaced back when it is destroyed.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectCharacterAnimation : public CGameEffectCopy<CGameEffectCharacterAnimation> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    ~CGameEffectCharacterAnimation() override;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectCharacterAnimation& source) { m_previousAnimation = source.m_previousAnimation; }

    // The ordinary character animation of a race and gender.
    static WORD GetCharacterAnimationId(BYTE nRace, BYTE nGender);
    // The creature shows the animation of the id, its footprint lifted and put back.
    static void ReplaceAnimation(CGameSprite* pSprite, WORD nId);

    LONG m_previousAnimation = -1; // the creature's animation before the first change
};
