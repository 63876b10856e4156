// CContagionEvent.h — a spreading disease: a weakening DAMAGE of (strength - periods passed)
// six-sided dice on the creature, and from the second period on a burst that spreads the
// disease spell "EffMT1" to those around it.
#pragma once
#include "Tarsen/effects/CPeriodicSpellBurstEvent.h"

class CContagionEvent : public CPeriodicSpellBurstEvent {
public:
    CContagionEvent(LONG nStrength, LONG nRadius, LONG nPeriod, DWORD nStart, DWORD nEnd);
    void Fire(CGameSprite* pSprite, LONG nPeriods) override;
    CEffectEvent* Copy() const override { return new CContagionEvent(*this); }

    LONG m_nStrength;
};
