// CGameEffectRestrictItemType.h — opcode 181: the creature may not put on items of the type param2 while it lives;
// param1 is the refusal's text.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRestrictItemType : public CGameEffectCopy<CGameEffectRestrictItemType, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
