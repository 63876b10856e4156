// CPeriodicSpellEvent.h — a spell's effects on the creature once a period, cast by the source;
// a catch-up of 100 periods or more casts the second spell once instead.
#pragma once
#include "Tarsen/effects/CPeriodicEvent.h"

class CPeriodicSpellEvent : public CPeriodicEvent {
public:
    CPeriodicSpellEvent(const CResRef& spell, LONG nPeriod, DWORD nStart, DWORD nEnd);
    void Fire(CGameSprite* pSprite, LONG nPeriods) override;
    CEffectEvent* Copy() const override { return new CPeriodicSpellEvent(*this); }

    CResRef m_spell;
    CResRef m_longSpell; // empty: a long catch-up casts nothing
};
