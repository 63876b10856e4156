/*
 * Tallies one creature's record. A kill feeds the chapter and game totals together, party time is
 * banked whenever the timer stops, and spell and weapon uses go through one counting routine over
 * separate fixed tables. Reading the time or a favourite changes nothing stored.
 */
#include "Tarsen/creatures/CGameStatsSprite.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"

void CGameStatsSprite::AddKill(const CGameSprite* pKilled)
{
    if (pKilled == nullptr)
        return;
    const DWORD nValue = pKilled->m_nExperience;
    ++m_chapterKillsNumber;
    ++m_gameKillsNumber;
    m_chapterKillsXPValue += nValue;
    m_gameKillsXPValue += nValue;
    // Strictly greater, so a tie keeps the earlier name and a kill worth 0 never replaces the
    // initial -1.
    if (nValue > m_strongestKillXPValue) {
        m_strongestKillName = pKilled->m_nNameStrref;
        m_strongestKillXPValue = nValue;
    }
}

DWORD CGameStatsSprite::CurrentTick()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0;
}

void CGameStatsSprite::StartTimer()
{
    if (m_partyTimerRunning != 0)
        return;
    m_partyTimeStart = CurrentTick();
    m_partyTimerRunning = 1;
}

void CGameStatsSprite::StopTimer()
{
    if (m_partyTimerRunning == 0)
        return;
    // Started at tick 100 and stopped at 160, the stretch adds 60; being unsigned, the difference
    // survives one wrap of the clock.
    m_partyTime += CurrentTick() - m_partyTimeStart;
    m_partyTimerRunning = 0;
}

void CGameStatsSprite::GetTime(DWORD& nTicks) const
{
    nTicks = m_partyTime;
    if (m_partyTimerRunning != 0)
        nTicks += CurrentTick() - m_partyTimeStart;
}

void CGameStatsSprite::AddUse(CGameStatsFavourite (&aSlots)[CGAMESTATSSPRITE_FAVOURITES], const CResRef& resRef)
{
    int nLeast = 0;
    for (int i = 0; i < CGAMESTATSSPRITE_FAVOURITES; ++i) {
        if (aSlots[i].m_resRef == resRef) {
            ++aSlots[i].m_nUses;
            return;
        }
        // Unused slots hold 0 and so fill first; with counts 5, 2, 2, 7 slot 1 is replaced.
        if (aSlots[i].m_nUses < aSlots[nLeast].m_nUses)
            nLeast = i;
    }
    aSlots[nLeast].m_resRef = resRef;
    // The displaced reference's count is lost.
    aSlots[nLeast].m_nUses = 1;
}

void CGameStatsSprite::GetFavourite(const CGameStatsFavourite (&aSlots)[CGAMESTATSSPRITE_FAVOURITES],
                                    CResRef& resRef)
{
    int nMost = 0;
    for (int i = 1; i < CGAMESTATSSPRITE_FAVOURITES; ++i)
        if (aSlots[i].m_nUses > aSlots[nMost].m_nUses)
            nMost = i;
    resRef = aSlots[nMost].m_nUses != 0 ? aSlots[nMost].m_resRef : CResRef();
}
