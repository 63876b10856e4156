/*
 * Keeps the schedule of periodic events and offers the steps their Fire methods share. Process
 * decides whether an instant is due, moves the next one on and calls Fire with the number of
 * periods. A Fire that casts a spell shares the source, builds the effects, gives them away or
 * bursts them, then frees the source. Built effects are raw pointers that must be passed on or
 * deleted.
 */
#include "Tarsen/effects/CPeriodicEvent.h"

#include <algorithm>
#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"
#include "sarnic/core/SnUtil.h"

CPeriodicEvent::CPeriodicEvent(LONG nPeriod, DWORD nStart, DWORD nEnd)
    : m_nStartTime(nStart), m_nEndTime(nEnd), m_nPeriod(nPeriod > 0 ? (DWORD)nPeriod : 0)
{
    // Returning here also keeps the zero period out of the division below.
    if (nPeriod <= 0) {
        static BOOL s_bReported = FALSE;
        if (!s_bReported) {
            s_bReported = TRUE;
            SnReport(__LINE__, __FILE__, "periodic event: a period of 0 or less makes no event");
        }
        return;
    }
    // An event fires on the first tick past each of its instants. One made again in the tick
    // after an instant (its effect's pass runs before the events step) still owes that
    // instant; any earlier one was fired by the event it replaces.
    const DWORD nNow = Now();
    // This branch also covers a clock at or before the start, where the unsigned subtraction below
    // would wrap. Otherwise the elapsed time is rounded up to a period: with start 100 and period
    // 10, tick 111 gives 110, still owed, and tick 112 gives 120.
    if (nNow <= nStart + 1)
        m_nNextTime = nStart;
    else
        m_nNextTime = nStart + m_nPeriod * ((nNow - 1 - nStart + m_nPeriod - 1) / m_nPeriod);
}

DWORD CPeriodicEvent::Now()
{
    COrvGame* pGame = ::Game();
    return pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0;
}

// Process can't fire an event before the tick after its start, so the second comparison catches
// that first firing.
BOOL CPeriodicEvent::IsStartTick() const
{
    const DWORD nNow = Now();
    return nNow == m_nStartTime || nNow == m_nStartTime + 1;
}

// Null is accepted, so a caller can pass on the result of a failed creation.
void CPeriodicEvent::Give(CGameSprite* pSprite, CGameEffect* pEffect, BOOL bForced)
{
    if (pEffect != nullptr)
        pSprite->AddEffect(pEffect, 1, bForced, TRUE);
}

void CPeriodicEvent::Process(CGameSprite* pSprite, LONG nElapsed)
{
    if (m_nPeriod == 0)
        return;
    const DWORD nNow = Now();
    // The instant itself is too early: an event due at 110 fires at 111. The end tick, by
    // contrast, still fires.
    if (nNow <= m_nNextTime)
        return;
    if (m_nEndTime != 0 && nNow > m_nEndTime)
        return;
    // The periods that cover the elapsed ticks, in one division: a span of a year of ticks
    // must not walk the period.
    const int64_t nSpan = std::max<LONG>(nElapsed, 0);
    // Rounds up: 25 ticks at a period of 10 make 3 periods and move the next time by 30. The
    // 64-bit span keeps the sum from overflowing.
    const LONG nPeriods = (LONG)((nSpan + m_nPeriod - 1) / m_nPeriod);
    // Moved before Fire, so a Fire that returns early loses those periods instead of owing them.
    m_nNextTime += m_nPeriod * (DWORD)nPeriods;
    Fire(pSprite, nPeriods);
}

// Each non-null result needs one FreeSource after its last use.
CGameSprite* CPeriodicEvent::ShareSource() const
{
    COrvGame* pGame = ::Game();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr || m_nSourceId == -1 ||
        pGame->GetObjectArray().GetShareWaiting(m_nSourceId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return nullptr;
    CGameSprite* pSource = dynamic_cast<CGameSprite*>(pObject);
    // The caller gets null and won't free anything, so the share of an object that is no creature
    // is released here.
    if (pSource == nullptr)
        pGame->GetObjectArray().FreeShare(m_nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    return pSource;
}

void CPeriodicEvent::FreeSource() const
{
    if (COrvGame* pGame = ::Game())
        pGame->GetObjectArray().FreeShare(m_nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CPeriodicEvent::BuildCaughtUpEffects(CGameSprite* pSource, CGameSprite* pSprite, const CResRef& spell,
                                          const CResRef& longSpell, LONG nPeriods,
                                          std::vector<CGameEffect*>& aEffects) const
{
    // 99 periods cast the spell 99 times; 100 cast the long one once, or nothing if its name is
    // empty.
    if (nPeriods < CPERIODICEVENT_LONG_CATCH_UP)
        BuildSpellEffects(pSource, pSprite, spell, nPeriods, aEffects);
    else
        BuildSpellEffects(pSource, pSprite, longSpell, 1, aEffects);
}

void CPeriodicEvent::BuildSpellEffects(CGameSprite* pSource, CGameSprite* pSprite, const CResRef& spell, LONG nTimes,
                                       std::vector<CGameEffect*>& aEffects) const
{
    if (spell.IsEmpty())
        return;
    for (LONG n = 0; n < nTimes; ++n) {
        // Remembers where this cast's effects begin, so that those already in the vector aren't
        // stamped again.
        const size_t nFirst = aEffects.size();
        ApplySpellToTarget(aEffects, pSource, spell, 1);
        for (size_t i = nFirst; i < aEffects.size(); ++i) {
            aEffects[i]->m_parentResource = m_sName;
            aEffects[i]->m_targetX = pSprite->m_pos.x;
            aEffects[i]->m_targetY = pSprite->m_pos.y;
        }
    }
}

void CPeriodicEvent::FireBurst(CGameSprite* pSource, CGameSprite* pSprite, LONG nRadius, const std::set<LONG>& leaveOut,
                               BOOL bLeaveOutTarget, std::vector<CGameEffect*>& aEffects) const
{
    CGameArea* pArea = pSprite->GetArea();
    // With no area there is nowhere to burst, so the effects are deleted here.
    if (pArea == nullptr) {
        for (CGameEffect* p : aEffects)
            delete p;
        aEffects.clear();
        return;
    }
    // Placed on the creature: it bursts there at once and carries the effects to everyone in
    // the circle but those left out.
    auto* pBurst = new VelkaraCProjectileArea((WORD)std::clamp<LONG>(nRadius, 0, 0xFFFF));
    pBurst->itsExcludedIds.insert(leaveOut.begin(), leaveOut.end());
    if (bLeaveOutTarget)
        pBurst->itsExcludedIds.insert(pSprite->GetId());
    for (CGameEffect* p : aEffects)
        pBurst->AddEffect(p);
    // The projectile has the pointers now; emptying the vector leaves the caller none to reuse or
    // delete.
    aEffects.clear();
    pBurst->Fire(pArea, pSource->GetId(), pSprite->GetId(), pSprite->m_pos.x, pSprite->m_pos.y, 0, 0);
}
