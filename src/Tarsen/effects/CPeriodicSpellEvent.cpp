/*
 * Casts a spell from the source onto the creature for the periods due and gives it each effect
 * directly. If the source can't be shared, nothing is cast and those periods are lost.
 */
#include "Tarsen/effects/CPeriodicSpellEvent.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"

CPeriodicSpellEvent::CPeriodicSpellEvent(const CResRef& spell, LONG nPeriod, DWORD nStart, DWORD nEnd)
    : CPeriodicEvent(nPeriod, nStart, nEnd), m_spell(spell)
{
}

void CPeriodicSpellEvent::Fire(CGameSprite* pSprite, LONG nPeriods)
{
    CGameSprite* pSource = ShareSource();
    if (pSource == nullptr)
        return;
    std::vector<CGameEffect*> aEffects;
    BuildCaughtUpEffects(pSource, pSprite, m_spell, m_longSpell, nPeriods, aEffects);
    for (CGameEffect* p : aEffects)
        Give(pSprite, p, FALSE);
    FreeSource();
}
