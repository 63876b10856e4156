// Spell resistance by effect: raised or set, for a pass or for good, held to 0-50.
#include "Tarsen/effects/CGameEffectSpellResistance.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/EffectWorld.h"

namespace {

// Runs opcode 166 through the creature's effect pass and compares derived statistic 18 with the
// base byte it starts from. A timed effect may change just the derived value, while a permanent
// one rewrites the base byte and leaves the list. Both ways hold the result to 0-50.
constexpr DWORD SPELLRESISTANCE_TEST_BASE = CCreatureFileBaseStats::STATS_14 + 4;

} // namespace

TEST(CGameEffectSpellResistance, RaisesOrSetsWithinZeroToFifty)
{
    struct Case {
        const char* pszName;
        LONG nParam1;
        DWORD dwParam2;
        BYTE nTiming;
        BYTE nBase;
        LONG nStatAfter;
        BYTE nBaseAfter;
        bool bDone;
    };
    // Set to 70 is cut to 50, and 5 - 10 = -5 is stored as 0. With param2 at 2 the statistic keeps
    // its 5, yet the effect stays on the list.
    const Case aCases[] = {
        {"set 70 for a while reads 50", 70, 1, 0, 0, 50, 0, false},
        {"raise by 10 for a while", 10, 0, 0, 5, 15, 5, false},
        {"permanent raise by -10 on 5 stores 0", -10, 0, 1, 5, 0, 0, true},
        {"permanent set to 30", 30, 1, 1, 5, 30, 30, true},
        {"another mode changes nothing", 10, 2, 0, 5, 5, 5, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.pTarget->m_baseStats.SetU8(SPELLRESISTANCE_TEST_BASE, c.nBase);
        w.pTarget->ApplyEffectPass();
        ASSERT_EQ(w.pTarget->m_derivedStats.GetStat(18), c.nBase);
        CGameEffect* pEffect = CEffectWorld::Make(166, c.nParam1, c.dwParam2, c.nTiming);
        pEffect->m_duration = 60;
        w.pTarget->AddEffect(pEffect, 1, FALSE, TRUE);
        w.pTarget->ApplyEffectPass();
        EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(18), c.nStatAfter);
        EXPECT_EQ(w.pTarget->m_baseStats.U8(SPELLRESISTANCE_TEST_BASE), c.nBaseAfter);
        EXPECT_EQ(w.CountTimed(166) == 0, c.bDone);
        const bool bIcon = std::find(w.pTarget->m_portraitIcons.begin(), w.pTarget->m_portraitIcons.end(), 28) !=
                           w.pTarget->m_portraitIcons.end();
        // The icon depends on the sign of param1 and not on the mode: the row that changes nothing
        // still expects it, since its param1 is 10.
        if (!c.bDone) {
            EXPECT_EQ(bIcon, c.nParam1 > 0);
        }
    }
}
