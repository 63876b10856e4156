// CGameEffectInfravisionOff.h — opcode 64: infravision ends. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectInfravisionOff : public CGameEffectCopy<CGameEffectInfravisionOff, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
