// The maximum hit points by effect, and the thaw; laid through the creature's intake and read
// from the statistics its effect passes rebuild.
#include "Tarsen/effects/CGameEffectHitPoints.h"

#include <gtest/gtest.h>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/EffectWorld.h"

namespace {

// Lays hit point effects on a creature in a fresh world and checks its current hit points, its
// derived maximum and its effect list. Stand comes first, because the effects work on statistics
// that a pass has rebuilt. AddEffect with a last argument of TRUE applies the effect at once, and
// the later ApplyEffectPass calls show that nothing is counted twice. Timed builds the effects
// that run out by the clock.
constexpr DWORD STATE_FROZEN = 0x40;

// A creature at nCurrent of nMaximum, its statistics rebuilt.
void Stand(CGameSprite* pSprite, SHORT nCurrent, WORD nMaximum, DWORD dwState = 0)
{
    pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, nMaximum);
    pSprite->m_baseStats.SetStateFlags(dwState);
    pSprite->m_nHitPoints = nCurrent;
    // The base values go in before the pass because it rebuilds the derived statistics from them;
    // the snapshot is then copied so that both agree when an effect is laid.
    pSprite->ApplyEffectPass();
    pSprite->m_derivedStatsSnapshot = pSprite->m_derivedStats;
}

CGameEffect* Timed(WORD nOpcode, LONG nParam1, DWORD dwParam2, DWORD nSeconds)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.effectAmount = nParam1;
    record.dwFlags = dwParam2;
    record.durationType = 0;
    record.duration = nSeconds;
    record.targetType = 2;
    return CGameEffect::CreateFromItemEffect(&record, POINT{140, 100}, -1, POINT{140, 100});
}

} // namespace

TEST(CGameEffectHitPoints, MaximumFollowsTheModes)
{
    struct Case {
        const char* pszName;
        SHORT nCurrent;
        WORD nMaximum;
        LONG nParam1;
        DWORD dwParam2;
        SHORT nCurrentAfter;
        SHORT nMaximumAfter;
    };
    // A rise in the maximum also raises the current hit points, except in modes 1, 3 and 5. 150 %
    // of 20 is 30, so both gain 10. 1 % of 20 truncates to 0 and is held at 1, with the current 5
    // left above it. 20 + 40000 stops at 32767.
    const Case aCases[] = {
        {"+10", 20, 20, 10, 0, 30, 30},
        {"+10 leaving the current", 20, 20, 10, 3, 20, 30},
        {"set to 45", 20, 20, 45, 1, 20, 45},
        {"150 %", 20, 20, 150, 2, 30, 30},
        {"150 % leaving the current", 20, 20, 150, 5, 20, 30},
        {"1 % never below 1", 5, 20, 1, 2, 5, 1},
        {"+40000 holds in 16 bits", 20, 20, 40000, 0, 32767, 32767},
        {"mode 8 changes nothing", 20, 20, 10, 8, 20, 20},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        Stand(pSprite, c.nCurrent, c.nMaximum);
        pSprite->AddEffect(CEffectWorld::Make(18, c.nParam1, c.dwParam2, 1), 1, FALSE, TRUE);
        pSprite->ApplyEffectPass();
        EXPECT_EQ(pSprite->m_nHitPoints, c.nCurrentAfter);
        EXPECT_EQ(pSprite->m_derivedStats.m_nMaxHitPoints, c.nMaximumAfter);
        EXPECT_EQ(pSprite->m_aEffects.IsEmpty(), c.dwParam2 <= 5) << "permanent: done, unless no mode applied";
    }
}

TEST(CGameEffectHitPoints, TimedMaximumEndsWithItsTime)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    Stand(pSprite, 20, 20);
    CGameEffect* pEffect = Timed(18, 10, 0, 60);
    // One die with one side can roll nothing but 1, so the total is fixed: 20 + 10 + 1 = 31.
    pEffect->m_diceCount = 1;
    pEffect->m_diceSides = 1;
    pSprite->AddEffect(pEffect, 1, FALSE, TRUE);
    EXPECT_EQ(pSprite->m_nHitPoints, 31);
    EXPECT_EQ(pSprite->m_derivedStats.m_nMaxHitPoints, 31);
    for (int n = 0; n < 3; ++n) {
        pSprite->ApplyEffectPass();
        EXPECT_EQ(pSprite->m_derivedStats.m_nMaxHitPoints, 31) << "the dice were rolled once";
        EXPECT_EQ(pSprite->m_nHitPoints, 31) << "current hit points only on the first application";
    }
    // Sixty seconds at 15 ticks each make 900 ticks, counted from a clock of 1000.
    w.world.SetClock(1000 + 60 * 15);
    pSprite->ApplyEffectPass();
    EXPECT_TRUE(pSprite->m_aEffects.IsEmpty());
    EXPECT_EQ(pSprite->m_derivedStats.m_nMaxHitPoints, 20);
}

TEST(CGameEffectHitPoints, FrozenCreatureDropsTheEffect)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    Stand(pSprite, 20, 20, STATE_FROZEN);
    pSprite->AddEffect(Timed(18, 10, 0, 60), 1, FALSE, TRUE);
    EXPECT_TRUE(pSprite->m_aEffects.IsEmpty());
    EXPECT_EQ(pSprite->m_derivedStats.m_nMaxHitPoints, 20);
    EXPECT_EQ(pSprite->m_nHitPoints, 20);
}

TEST(CGameEffectDefrost, ThawsOnlyTheFrozen)
{
    // Both elements need the same type for the braced list to deduce, hence 0u. A frozen creature
    // goes from 7 hit points to 1; the other keeps its 7.
    for (const DWORD dwState : {STATE_FROZEN, 0u}) {
        SCOPED_TRACE(dwState);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        Stand(pSprite, 7, 20, dwState);
        pSprite->AddEffect(CEffectWorld::Make(14), 1, FALSE, TRUE);
        EXPECT_EQ(pSprite->m_nHitPoints, dwState != 0 ? 1 : 7);
        EXPECT_EQ(pSprite->m_derivedStats.m_generalState & STATE_FROZEN, 0u);
        EXPECT_TRUE(pSprite->m_aEffects.IsEmpty());
    }
}
