// A creature's statistics: favourite spells and weapons, party time and the strongest kill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameStatsSprite.h"
#include "support/TestWorld.h"

// The same names go to the spell and weapon counters, so both favourites must agree; the slot of
// SPE is read from the spells only. A new name that finds the slots full takes over the least used
// one, and a tie goes to the lowest slot: after A, B, C and D once each, E lands in slot 0. With A
// used twice, the lowest count is first met at slot 1, so E replaces B and A stays the favourite.
TEST(CGameStatsSprite, FavouritesCountUsesInFourSlots)
{
    struct Case { const char* pszName; std::vector<const char*> aUses; const char* pszFavourite; int nSlotOfE; };
    const Case aCases[] = {
        {"nothing used", {}, "", -1},
        {"five spells once each: E replaces A", {"SPA", "SPB", "SPC", "SPD", "SPE"}, "SPE", 0},
        {"one cast twice", {"SPA", "SPB", "SPB", "SPC", "SPD"}, "SPB", -1},
        {"all equal: slot 0", {"SPA", "SPB", "SPC", "SPD"}, "SPA", -1},
        {"the least used slot goes", {"SPA", "SPA", "SPB", "SPC", "SPD", "SPE"}, "SPA", 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameStatsSprite stats;
        for (const char* pszUse : c.aUses) {
            stats.AddSpellUse(CResRef(pszUse));
            stats.AddWeaponUse(CResRef(pszUse));
        }
        CResRef spell;
        CResRef weapon;
        stats.GetFavouriteSpell(spell);
        stats.GetFavouriteWeapon(weapon);
        EXPECT_TRUE(spell == c.pszFavourite);
        EXPECT_TRUE(weapon == c.pszFavourite);
        // Stays -1 when no slot holds SPE, which the rows that never use it expect.
        int nSlotOfE = -1;
        for (int i = 0; i < CGAMESTATSSPRITE_FAVOURITES; ++i)
            if (stats.m_favouriteSpells[i].m_resRef == "SPE")
                nSlotOfE = i;
        EXPECT_EQ(nSlotOfE, c.nSlotOfE);
    }
}

TEST(CGameStatsSprite, PartyTimeAddsTheRunningStretches)
{
    CTestWorld world;
    CGameStatsSprite stats;
    world.SetClock(1000);
    stats.StartTimer();
    world.SetClock(1100);
    stats.StopTimer();
    stats.StopTimer(); // already stopped
    world.SetClock(5000);
    stats.StartTimer();
    world.SetClock(5030);
    stats.StartTimer(); // already running: the stretch goes on from 5000
    world.SetClock(5050);
    DWORD nTicks = 0;
    // Read while the timer runs: 100 ticks from the closed stretch (1000 to 1100) plus 50 from the
    // open one (5000 to 5050).
    stats.GetTime(nTicks);
    EXPECT_EQ(nTicks, 150u);
    stats.StopTimer();
    world.SetClock(9000);
    stats.GetTime(nTicks);
    EXPECT_EQ(nTicks, 150u);
}

TEST(CGameStatsSprite, StrongestKillNeedsMoreThanTheLast)
{
    CGameStatsSprite stats;
    DWORD nStrref = 0;
    stats.GetStrongestKill(nStrref);
    EXPECT_EQ(nStrref, (DWORD)-1);
    struct Kill { DWORD nExperience; DWORD nName; DWORD nStrongest; };
    // A kill must beat the stored value, which starts at 0, so the first row leaves the name at -1
    // and the second 300 does not displace name 11. The totals still take in every row: five kills
    // worth 1200.
    const Kill aKills[] = {{0, 10, (DWORD)-1}, {300, 11, 11}, {300, 12, 11}, {299, 13, 11}, {301, 14, 14}};
    DWORD nSum = 0;
    for (const Kill& k : aKills) {
        CGameSprite killed;
        killed.m_nExperience = k.nExperience;
        killed.m_nNameStrref = k.nName;
        stats.AddKill(&killed);
        nSum += k.nExperience;
        stats.GetStrongestKill(nStrref);
        EXPECT_EQ(nStrref, k.nStrongest);
    }
    EXPECT_EQ(stats.m_gameKillsNumber, 5u);
    EXPECT_EQ(stats.m_chapterKillsNumber, 5u);
    EXPECT_EQ(stats.m_gameKillsXPValue, nSum);
    EXPECT_EQ(stats.m_strongestKillXPValue, 301u);
}
