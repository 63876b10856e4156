// CGameEffectRegeneration.h — opcode 98: hit points come back once a period
// (kinds 2 to 4), the first one period after it starts, never past the maximum.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectRegeneration : public CGameEffectCopy<CGameEffectRegeneration, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The duration cut to param1 seconds (param2 0) or to param1 % of the hit
    // points in seconds (param2 1), as it starts.
    void OnAddSpecific(CGameSprite* pSprite) override;
};
