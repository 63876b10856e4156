// CBurningDeathEvent.h — a burning corpse: the sound "FIRE", its splash, then the darkening.
#pragma once
#include "Tarsen/effects/CDeathVisualEvent.h"

class CBurningDeathEvent : public CDeathVisualEvent {
public:
    void Process(CGameSprite* pSprite, LONG nElapsed) override;
    CEffectEvent* Copy() const override { return new CBurningDeathEvent(*this); }
};
