// Healing as spells and potions give it: through the creature's intake, applied at once.
#include "Tarsen/effects/CGameEffectHeal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/EffectWorld.h"

namespace {

// String reference under which the test worlds are given the healing line, with a token where the
// amount goes.
constexpr DWORD HEALED_LINE = 8666;

} // namespace

// Gives one healing effect per case to a party member and compares hit points and line. The amount
// shown is what was really gained, and a gain of nothing shows no line.
TEST(CGameEffectHeal, ModesHealAndShowTheAmount)
{
    struct Case {
        const char* pszName;
        SHORT nCurrent;
        SHORT nMaximum;
        LONG nParam1;
        // The low part picks the mode: 0 adds, 1 raises to a value, 2 takes a percentage of the
        // maximum. 0x10000 beside it allows healing at 0 hit points.
        DWORD dwParam2;
        LONG nDiceCount;
        SHORT nExpected;
        const char* pszLine; // null: no line
        // -2 stands for the world's source creature, whose id is not known until the world exists;
        // -1 means no source.
        LONG nSourceId = -1;
    };
    // 50 % of 30 is 15, but only 5 are missing, so 5 is shown. 300 dice of one side count as 255,
    // and 1 + 255 gives 256.
    const Case aCases[] = {
        {"add 10 at 25 of 30", 25, 30, 10, 0, 0, 30, "Healed 5"},
        {"dead without the raise flag", 0, 30, 10, 0, 0, 0, nullptr},
        {"dead with the raise flag", 0, 30, 10, 0x10000, 0, 10, "Healed 10"},
        {"raise to 20 at 25", 25, 30, 20, 1, 0, 25, nullptr},
        {"raise to 20 at 5", 5, 30, 20, 1, 0, 20, "Healed 15"},
        {"50 % at 25 of 30 shows what it gives", 25, 30, 50, 2, 0, 30, "Healed 5"},
        {"lay on hands from no paladin heals the amount", 10, 30, 10, 3, 0, 20, nullptr, -2},
        {"an amount past 32 bits of hit points holds", 25, 30, 0x7FFFFFFF, 0, 0, 30, "Healed 5"},
        {"300 dice of 1 roll 255", 1, 1000, 0, 0, 300, 256, "Healed 255"},
        {"mode 9 heals nothing", 25, 30, 10, 9, 0, 25, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w({{HEALED_LINE, "Healed <HIT_POINTS>"}});
        w.world.AddPartyMember(w.nTarget);
        CGameSprite* pSprite = w.pTarget;
        pSprite->m_nHitPoints = c.nCurrent;
        pSprite->m_derivedStats.m_nMaxHitPoints = c.nMaximum;
        // The maximum is kept in two places; both get the case's value so that they agree.
        pSprite->m_derivedStatsSnapshot.m_nMaxHitPoints = c.nMaximum;
        CGameEffect* pEffect = CEffectWorld::Make(17, c.nParam1, c.dwParam2, 1, c.nSourceId == -2 ? w.nSource : -1);
        pEffect->m_diceCount = c.nDiceCount;
        // One-sided dice make the roll fixed, so the result depends on the count alone.
        pEffect->m_diceSides = 1;
        w.world.ClearMessages();
        pSprite->AddEffect(pEffect, 1, FALSE, TRUE);
        EXPECT_EQ(pSprite->m_nHitPoints, c.nExpected);
        EXPECT_TRUE(pSprite->m_aEffects.IsEmpty()) << "instant";
        const std::vector<std::string> asLines = w.Lines();
        if (c.pszLine == nullptr)
            EXPECT_TRUE(asLines.empty());
        else
            EXPECT_EQ(asLines, std::vector<std::string>{c.pszLine});
    }
}

// Hit points healed outside the party change as much, but show no line.
TEST(CGameEffectHeal, OnlyPartyMembersShowTheLine)
{
    // The line's text is supplied here too, so its absence comes from the target being outside the
    // party and not from a missing string.
    CEffectWorld w({{HEALED_LINE, "Healed <HIT_POINTS>"}});
    w.pTarget->m_nHitPoints = 10;
    w.world.ClearMessages();
    w.pTarget->AddEffect(CEffectWorld::Make(17, 10), 1, FALSE, TRUE);
    EXPECT_EQ(w.pTarget->m_nHitPoints, 20);
    EXPECT_TRUE(w.Lines().empty());
}
