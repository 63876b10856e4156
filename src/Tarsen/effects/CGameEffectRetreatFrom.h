// CGameEffectRetreatFrom.h — opcode 110: not part of this game; it keeps its place and changes nothing.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRetreatFrom : public CGameEffectCopy<CGameEffectRetreatFrom, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
