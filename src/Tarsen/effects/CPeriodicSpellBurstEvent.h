// CPeriodicSpellBurstEvent.h — once a period a burst from the source at the creature carrying
// a spell's effects (the second spell once for a catch-up of 100 periods or more).
#pragma once
#include "Tarsen/effects/CPeriodicEvent.h"

class CPeriodicSpellBurstEvent : public CPeriodicEvent {
public:
    CPeriodicSpellBurstEvent(const CResRef& spell, LONG nRadius, LONG nPeriod, DWORD nStart, DWORD nEnd);
    void Fire(CGameSprite* pSprite, LONG nPeriods) override;
    CEffectEvent* Copy() const override { return new CPeriodicSpellBurstEvent(*this); }

    CResRef m_spell;
    CResRef m_longSpell;
    LONG m_nRadius;
    std::set<LONG> m_leaveOut; // ids the burst passes over
};
