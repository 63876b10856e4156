// CPeriodicEvent.h — an event that acts once a period from an absolute start: its firing
// times follow from the start and the period alone, so an event that its effect builds again
// on every pass fires at the same instants as one that lives on. It stops firing after its
// end time (0 none) and names what made it for the effects it builds.
#pragma once
#include <set>
#include <vector>

#include "Tarsen/effects/CEffectEvent.h"
#include "sarnic/res/CResRef.h"

class CGameEffect;

// Periods caught up at once from which a spell event casts its second spell once instead.
constexpr LONG CPERIODICEVENT_LONG_CATCH_UP = 100;

class CPeriodicEvent : public CEffectEvent {
public:
    // A period of 0 or less is no period: IsValid answers FALSE and the maker drops the event.
    CPeriodicEvent(LONG nPeriod, DWORD nStart, DWORD nEnd);

    void Process(CGameSprite* pSprite, LONG nElapsed) override;
    // Acts for nPeriods periods at once.
    virtual void Fire(CGameSprite* pSprite, LONG nPeriods) = 0;
    BOOL IsValid() const { return m_nPeriod > 0; }

    DWORD m_nStartTime;
    DWORD m_nEndTime;
    DWORD m_nNextTime = 0;
    DWORD m_nPeriod;
    CResRef m_sName; // the spell or item that made the owning effect

protected:
    static DWORD Now();
    // Now equals the start or exceeds it by 1: the tick the owning effect was made in.
    BOOL IsStartTick() const;
    // The effect handed to the creature: the timed list, applied at once.
    static void Give(CGameSprite* pSprite, CGameEffect* pEffect, BOOL bForced);
    // The source shared for one firing; null (nothing to release) when it cannot be had or
    // is no creature.
    CGameSprite* ShareSource() const;
    void FreeSource() const;
    // nTimes the effects of the spell cast by the source at level 1, each with this event's
    // name as parent resource and the creature's position as target point.
    void BuildSpellEffects(CGameSprite* pSource, CGameSprite* pSprite, const CResRef& spell, LONG nTimes,
                           std::vector<CGameEffect*>& aEffects) const;
    // The spell's effects nPeriods times, or, for a long catch-up, the second spell's once.
    void BuildCaughtUpEffects(CGameSprite* pSource, CGameSprite* pSprite, const CResRef& spell,
                              const CResRef& longSpell, LONG nPeriods, std::vector<CGameEffect*>& aEffects) const;
    // The effects carried by a burst from the source toward the creature; the creature itself
    // is left out when bLeaveOutTarget. The effects are the projectile's or deleted.
    void FireBurst(CGameSprite* pSource, CGameSprite* pSprite, LONG nRadius, const std::set<LONG>& leaveOut,
                   BOOL bLeaveOutTarget, std::vector<CGameEffect*>& aEffects) const;
};
