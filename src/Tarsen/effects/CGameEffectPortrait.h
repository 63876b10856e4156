// CGameEffectPortrait.h — opcode 107: the small (kind 0) or large (kind 1)
// portrait becomes the resource. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectPortrait : public CGameEffectCopy<CGameEffectPortrait, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
