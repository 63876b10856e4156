// CGameEffectDisableSpellType.h — opcode 145: forbids casting the spell types param2 selects while it lives.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectDisableSpellType : public CGameEffectCopy<CGameEffectDisableSpellType, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
