// CGameEffectVocalize.h — opcode 48: spells are cast without a voice.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameEffectVocalize : public CGameEffectCopy<CGameEffectVocalize, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
