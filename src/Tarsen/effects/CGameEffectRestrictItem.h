// CGameEffectRestrictItem.h — opcode 180: the creature may not put on the item of the resource while it lives; param1
// is the refusal's text.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRestrictItem : public CGameEffectCopy<CGameEffectRestrictItem, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
