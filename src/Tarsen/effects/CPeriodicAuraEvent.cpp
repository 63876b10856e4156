/*
 * Fires an aura in two parts, one spell's effects given to the creature itself and another's
 * carried by a burst to its surroundings. The source is shared first and released last, because
 * both builds and the burst use it. Periods skipped at the start are not made up, as Process has
 * already moved the next firing time.
 */
#include "Tarsen/effects/CPeriodicAuraEvent.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"

CPeriodicAuraEvent::CPeriodicAuraEvent(LONG nRadius, LONG nPeriod, DWORD nStart, DWORD nEnd)
    : CPeriodicEvent(nPeriod, nStart, nEnd), m_nRadius(nRadius)
{
}

void CPeriodicAuraEvent::Fire(CGameSprite* pSprite, LONG nPeriods)
{
    if (IsStartTick())
        return;
    CGameSprite* pSource = ShareSource();
    if (pSource == nullptr)
        return;
    std::vector<CGameEffect*> aOwn;
    BuildSpellEffects(pSource, pSprite, CResRef("EffSoF1"), nPeriods, aOwn);
    for (CGameEffect* p : aOwn)
        Give(pSprite, p, FALSE);
    std::vector<CGameEffect*> aSpread;
    BuildSpellEffects(pSource, pSprite, CResRef("EffSoF2"), nPeriods, aSpread);
    const DWORD nNow = Now();
    // Ticks become whole seconds at 15 a tick-second: 100 ticks left give 6. With no end time, or
    // one already reached, the duration is 0.
    for (CGameEffect* p : aSpread)
        p->m_duration = m_nEndTime > nNow ? (m_nEndTime - nNow) / 15 : 0;
    FireBurst(pSource, pSprite, m_nRadius, m_leaveOut, TRUE, aSpread);
    FreeSource();
}
