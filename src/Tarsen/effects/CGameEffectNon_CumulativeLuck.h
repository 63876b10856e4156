// CGameEffectNon_CumulativeLuck.h — opcode 133: luck changed by the low byte of
// param1; every copy counts.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectNon_CumulativeLuck : public CGameEffectCopy<CGameEffectNon_CumulativeLuck, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
