// CGameEffectPlaySound.h — a sound at the creature (opcode 174), here and for the peers, once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectPlaySound : public CGameEffectCopy<CGameEffectPlaySound> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
};
