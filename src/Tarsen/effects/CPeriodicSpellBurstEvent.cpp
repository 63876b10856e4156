/*
 * Sends a spell's effects out in a burst centred on the creature, which is itself among those it
 * can reach. The source stays shared until FireBurst has read its id. FireBurst empties the
 * vector, so nothing is left to delete here.
 */
#include "Tarsen/effects/CPeriodicSpellBurstEvent.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CPeriodicSpellEvent.h"

CPeriodicSpellBurstEvent::CPeriodicSpellBurstEvent(const CResRef& spell, LONG nRadius, LONG nPeriod, DWORD nStart,
                                                   DWORD nEnd)
    : CPeriodicEvent(nPeriod, nStart, nEnd), m_spell(spell), m_nRadius(nRadius)
{
}

void CPeriodicSpellBurstEvent::Fire(CGameSprite* pSprite, LONG nPeriods)
{
    CGameSprite* pSource = ShareSource();
    if (pSource == nullptr)
        return;
    std::vector<CGameEffect*> aEffects;
    BuildCaughtUpEffects(pSource, pSprite, m_spell, m_longSpell, nPeriods, aEffects);
    FireBurst(pSource, pSprite, m_nRadius, m_leaveOut, FALSE, aEffects);
    FreeSource();
}
