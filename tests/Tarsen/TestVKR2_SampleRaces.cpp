// The sample's races: creation's subrace pop-up offers every subrace a race has, each with its
// own name and help, and the ability tables hold a row for it.
#include <gtest/gtest.h>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "sarnic/res/C2daTable.h"
#include "support/TestWorld.h"

TEST(VKR2, TheSampleOffersEverySubraceOfEachRace)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    const CRuleTables& rules = world.Game().m_cRuleTables;
    C2daTable races, list, minima, modifiers;
    races.Load(CResRef("SRTABLE"));
    list.Load(CResRef("SRLIST"));
    minima.Load(CResRef("ABRACERQ"));
    modifiers.Load(CResRef("ABRACEAD"));
    ASSERT_GT(list.GetHeight(), 0);
    constexpr int SRLIST_KEY = 1, SRLIST_NAME = 2, SRLIST_HELP = 3, SRLIST_SUBRACE = 4;
    for (BYTE nRace = 1; nRace <= 7; ++nRace) {
        // A race of one kind has no pop-up, so no table of its own.
        if (!rules.IsValidSubrace(nRace, 1))
            continue;
        const CString sFile = races.GetAt(CString("SRFILE"), rules.GetRaceString(nRace, 0));
        C2daTable subraces;
        subraces.Load(CResRef(sFile));
        for (BYTE nSubRace = 0; nSubRace <= 2 && rules.IsValidSubrace(nRace, nSubRace); ++nSubRace) {
            const CString sKey = rules.GetRaceString(nRace, nSubRace);
            SCOPED_TRACE(sKey.GetString());
            ASSERT_GT(subraces.GetHeight(), nSubRace) << sFile.GetString() << " has no row for it";
            const int nEntry = subraces.GetInt(0, nSubRace);
            EXPECT_STREQ(list.GetAt(SRLIST_KEY, nEntry).GetString(), sKey.GetString());
            EXPECT_EQ(list.GetInt(SRLIST_SUBRACE, nEntry), nSubRace);
            if (nSubRace > 0) {
                EXPECT_GT(list.GetInt(SRLIST_NAME, nEntry), 0);
                EXPECT_GT(list.GetInt(SRLIST_HELP, nEntry), 0);
            }
            EXPECT_GE(minima.FindRowIndex(sKey), 0);
            EXPECT_GE(modifiers.FindRowIndex(sKey), 0);
        }
    }
}
