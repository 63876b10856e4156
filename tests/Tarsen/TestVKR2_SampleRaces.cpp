// The sample's races: creation's subrace pop-up offers every subrace a race has, each with its
// own name and help, and the ability tables hold a row for it; the colour pop-ups of creation
// and the inventory offer every subrace hair and skin colours.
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

// SRLIST's colour columns name the tables of the hair (COLORS1) and skin (COLORS2) choices: a
// subrace without them showed bare swatches that a click left as they were.
TEST(VKR2, TheSampleOffersEverySubraceHairAndSkinColours)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    C2daTable list;
    list.Load(CResRef("SRLIST"));
    ASSERT_GT(list.GetHeight(), 0);
    constexpr int SRLIST_KEY = 1, SRLIST_COLORS1 = 5, SRLIST_COLORS2 = 6;
    for (int nEntry = 0; nEntry < list.GetHeight(); ++nEntry)
        for (const int nColumn : {SRLIST_COLORS1, SRLIST_COLORS2}) {
            const CString& sTable = list.GetAt(nColumn, nEntry);
            C2daTable colours;
            colours.Load(CResRef(sTable));
            EXPECT_GT(colours.GetHeight(), 0) << list.GetAt(SRLIST_KEY, nEntry).GetString() << " column " << nColumn
                                               << " names \"" << sTable.GetString() << "\"";
        }
}
