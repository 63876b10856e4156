// CElectricDeathEvent.h — an electrocuted corpse: the sound "ELEC2", its splash, then the darkening.
#pragma once
#include "Tarsen/effects/CDeathVisualEvent.h"

class CElectricDeathEvent : public CDeathVisualEvent {
public:
    void Process(CGameSprite* pSprite, LONG nElapsed) override;
    CEffectEvent* Copy() const override { return new CElectricDeathEvent(*this); }
};
