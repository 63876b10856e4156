/*
 * Heals through a periodic event that is built anew on each application and added to the
 * creature's list. The start time is stored on the first application, so all these events count
 * from one moment. Kinds 0 and 1 serve another purpose: they shorten the effect's duration when it
 * is added, and ApplyEffect heals nothing for them.
 */
#include "Tarsen/effects/CGameEffectRegeneration.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CPeriodicHealEvent.h"

namespace {

std::atomic<BOOL> s_bRegenerationKindReported{FALSE};

// param1 seconds as ticks, without wrapping; 0 or less stays a period the event
// refuses.
LONG RegenerationPeriodOfSeconds(LONG nSeconds)
{
    // Widened to 64 bits before multiplying: 143165577 seconds or more would pass the largest LONG
    // and are held there, while a negative value becomes -1.
    return (LONG)std::clamp<int64_t>((int64_t)nSeconds * 15, -1, 0x7FFFFFFF);
}

} // namespace

LONG CGameEffectRegeneration::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 11006);
    AddPortraitIcon(pSprite, 42);
    if (m_firstApplication)
        m_special = (LONG)Now();
    // A permanent effect passes 0 as its end.
    const DWORD nEnd = IsPermanent() ? 0 : m_duration;
    LONG nPeriod = 0;
    LONG nAmount = 0;
    switch (m_param2) {
    case 2:
        nPeriod = (LONG)TICKS_PER_SECOND;
        nAmount = m_param1;
        break;
    case 3:
        // For this kind param1 is the time between heals, each of 1 point; for kinds 2 and 4 it is
        // the amount healed.
        nPeriod = RegenerationPeriodOfSeconds(m_param1);
        nAmount = 1;
        break;
    case 4:
        nPeriod = 7 * (LONG)TICKS_PER_SECOND;
        nAmount = m_param1;
        break;
    default:
        ReportOnce(s_bRegenerationKindReported, "regeneration: a kind other than 2-4 heals nothing");
        return 1;
    }
    CPeriodicHealEvent* pEvent = new CPeriodicHealEvent(nAmount, nPeriod, (DWORD)m_special, nEnd);
    // The list has not received the event yet, so a refused one must be deleted here.
    if (!pEvent->IsValid()) {
        delete pEvent;
        return 1;
    }
    // Puts the first heal one period after the start. An event whose next time is already later is
    // not moved.
    if (pEvent->m_nNextTime == pEvent->m_nStartTime)
        pEvent->m_nNextTime += pEvent->m_nPeriod;
    pEvent->m_nSourceId = m_sourceId;
    pEvent->m_sName = m_parentResource;
    pSprite->m_periodicEvents.Add(pEvent);
    return 1;
}

void CGameEffectRegeneration::OnAddSpecific(CGameSprite* pSprite)
{
    const WORD nKind = (WORD)(m_param2 & 0xFFFF);
    // Kinds from 2 up keep their full duration.
    if (nKind > 1)
        return;
    const int64_t nCut =
        nKind == 0 ? (int64_t)m_param1 * TICKS_PER_SECOND : (int64_t)pSprite->m_nHitPoints * m_param1 / 100;
    // A negative param1 cuts the duration to 0; without this it would turn into a huge unsigned
    // number below.
    const int64_t nLimit = std::max<int64_t>(nCut, 0);
    // A timed effect that has not run yet still counts its duration in seconds.
    if (m_timing == CGAMEEFFECT_TIMING_LIMITED) {
        // The limit is divided back into seconds to match the duration: param1 10 with kind 0 cuts
        // 30 seconds to 10, and leaves 6 as it is.
        m_duration = (DWORD)std::min<int64_t>((int64_t)m_duration, nLimit / TICKS_PER_SECOND);
    } else if (m_timing == CGAMEEFFECT_TIMING_RUNNING) {
        const DWORD nNow = Now();
        // For a running effect m_duration is the tick at which it ends. At tick 1000 with an end
        // of 1600 and a limit of 150, the new end is 1150. An end already past counts as 0 left,
        // which avoids unsigned wrap.
        const int64_t nLeft = m_duration > nNow ? (int64_t)(m_duration - nNow) : 0;
        m_duration = nNow + (DWORD)std::min(nLeft, nLimit);
    }
}
