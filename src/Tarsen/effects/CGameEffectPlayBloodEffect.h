// CGameEffectPlayBloodEffect.h — a blood or element splash on the creature (opcode 170) by kind
// 1-10, every pass it lives.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectPlayBloodEffect : public CGameEffectCopy<CGameEffectPlayBloodEffect> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
