// CGameEffectShowArea.h — opcode 117: every tile of the creature's area is explored; once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectShowArea : public CGameEffectCopy<CGameEffectShowArea, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
