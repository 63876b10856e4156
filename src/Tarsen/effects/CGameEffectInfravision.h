// CGameEffectInfravision.h — opcode 63: the creature sees in the dark.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectInfravision : public CGameEffectCopy<CGameEffectInfravision, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
