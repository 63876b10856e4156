// CGameEffectGiveSpell.h — opcode 171: an innate ability, song or shape for the creature, with the song uses
// restored; once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectGiveSpell : public CGameEffectCopy<CGameEffectGiveSpell, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
