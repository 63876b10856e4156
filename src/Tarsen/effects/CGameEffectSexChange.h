// CGameEffectSexChange.h — opcode 71: the other sex (kind 0) or the given one
// (kind 1, param1 1 male, 2 female), animation and object type both.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectSexChange : public CGameEffectCopy<CGameEffectSexChange, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void OnRemove(CGameSprite* pSprite) override;
};
