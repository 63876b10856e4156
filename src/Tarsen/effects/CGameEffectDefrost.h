// CGameEffectDefrost.h — opcode 14: a frozen creature thaws with 1 hit point. Done at once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectDefrost : public CGameEffectCopy<CGameEffectDefrost> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
