// CPeriodicAuraEvent.h — an aura: once a period the spell "EffSoF1" on the creature and a burst
// of "EffSoF2", lasting the rest of the aura's life, to those around it. Nothing in the tick it
// was made in nor the next.
#pragma once
#include "Tarsen/effects/CPeriodicEvent.h"

class CPeriodicAuraEvent : public CPeriodicEvent {
public:
    CPeriodicAuraEvent(LONG nRadius, LONG nPeriod, DWORD nStart, DWORD nEnd);
    void Fire(CGameSprite* pSprite, LONG nPeriods) override;
    CEffectEvent* Copy() const override { return new CPeriodicAuraEvent(*this); }

    LONG m_nRadius;
    std::set<LONG> m_leaveOut;
};
