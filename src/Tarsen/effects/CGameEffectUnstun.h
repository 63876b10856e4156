// CGameEffectUnstun.h — opcode 46: the stun and the hold end. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectUnstun : public CGameEffectCopy<CGameEffectUnstun, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
