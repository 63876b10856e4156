// CGameEffectInvisible.h — opcode 20: invisibility (kinds 0 and 2) or improved
// invisibility (kind 1).
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectInvisible : public CGameEffectCopy<CGameEffectInvisible, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
