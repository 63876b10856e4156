// CPeriodicDamageEvent.h — a DAMAGE effect of its kind once a period (poison, disease).
#pragma once
#include "Tarsen/effects/CPeriodicEvent.h"

class CPeriodicDamageEvent : public CPeriodicEvent {
public:
    CPeriodicDamageEvent(DWORD dwDamageKind, LONG nAmount, LONG nPeriod, DWORD nStart, DWORD nEnd);
    void Fire(CGameSprite* pSprite, LONG nPeriods) override;
    CEffectEvent* Copy() const override { return new CPeriodicDamageEvent(*this); }

    DWORD m_dwDamageKind; // the DAMAGE effect's param2
    LONG m_nAmount;       // per period
};
