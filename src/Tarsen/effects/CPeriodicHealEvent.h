// CPeriodicHealEvent.h — a HEAL effect once a period while the creature is hurt (regeneration).
#pragma once
#include "Tarsen/effects/CPeriodicEvent.h"

class CPeriodicHealEvent : public CPeriodicEvent {
public:
    CPeriodicHealEvent(LONG nAmount, LONG nPeriod, DWORD nStart, DWORD nEnd);
    void Fire(CGameSprite* pSprite, LONG nPeriods) override;
    CEffectEvent* Copy() const override { return new CPeriodicHealEvent(*this); }

    LONG m_nAmount; // per period
};
