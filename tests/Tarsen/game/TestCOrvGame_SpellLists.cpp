// The spell master lists the game object builds from its five tables, their look-ups and
// the class conversions.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

// LISTSPLL: seven caster columns (bard, cleric, druid, paladin, ranger, sorcerer, wizard), the
// name in column 7.
CRuleTableSet SpellTables(CTestWorld& world)
{
    // Each row's key is its place in the list. A level in the table counts from 1 and the game
    // hands it out from 0, so the 3 in SPWI301's wizard column becomes level 2.
    CRuleTableSet tables = world.Rules();
    tables.Row("LISTSPLL", "0", {"0", "1", "0", "0", "0", "1", "1", "SPWI101"})
        .Row("LISTSPLL", "1", {"0", "0", "0", "0", "0", "4", "3", "SPWI301"})
        .Row("LISTSPLL", "2", {"2", "**", "-", "0", "0", "2", "2", "**DEAD"})
        .Row("LISTSPLL", "3", {"0", "12", "0", "0", "0", "0", "0", "SPTOOHI"})
        .Row("LISTSPLL", "4", {"0", "0", "0", "0", "0", "0", "9", "SPWI901"})
        .Row("LISTDOMN", "0", {"0", "0", "0", "2", "0", "0", "0", "0", "0", "SPWI301"})
        .Row("LISTDOMN", "1", {"0", "0", "0", "3", "0", "0", "0", "0", "0", "SPNOWHERE"})
        .Row("LISTINNT", "0", {"SPIN101"})
        .Row("LISTINNT", "1", {"SPSONG"})
        .Row("LISTSONG", "0", {"SPSONG"})
        .Row("LISTSHAP", "0", {"SPSHAPE"});
    return tables;
}

} // namespace

// The look-up is checked by class alone and by class with a domain. The answer 9 means the spell
// is not on the list asked for, since the real levels run from 0 to 8.
TEST(COrvGame_SpellLists, LevelsByCasterAndDomain)
{
    CTestWorld world;
    world.UseRules(SpellTables(world));
    const COrvGame& game = world.Game();
    // All five LISTSPLL rows count, also "**DEAD" and SPTOOHI, whose levels are dropped. An index
    // into m_spells thus stays equal to the row number.
    EXPECT_EQ(game.m_spells.GetCount(), 5u);
    struct Case {
        const char* pszSpell;
        BYTE nClass;
        DWORD dwDomain;
        int nLevel;
    };
    // With a domain given, the domain's list replaces the class's own. SPWI101 is level 0 for
    // class 3 alone but 9 with 0x40000, while SPWI301 goes the other way, from 9 to 1.
    const Case aCases[] = {
        {"SPWI301", 11, 0, 2},     {"SPWI301", 10, 0, 3},     {"SPWI101", 3, 0, 0},
        {"SPWI301", 3, 0, 9},      // not a cleric spell
        {"**DEAD", 11, 0, 9},      // "**" rows keep their place but no level
        {"SPTOOHI", 3, 0, 9},      // a level above 9 is left out
        {"SPWI901", 11, 0, 8},     {"SPWI301", 3, 0x40000, 1}, // domain 3: bit 18
        {"SPWI101", 3, 0x40000, 9}, {"SPUNKNOWN", 11, 0, 9},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszSpell);
        EXPECT_EQ(game.GetSpellLevel(CResRef(c.pszSpell), c.nClass, c.dwDomain), c.nLevel);
    }
    // m_nHighestLevel counts from 1, unlike GetSpellLevel: SPWI901 gives the wizard 9 here and 8
    // there.
    EXPECT_EQ(game.m_aCasterSpellLevels[6].m_nHighestLevel, 9u);
    EXPECT_EQ(game.m_aCasterSpellLevels[5].m_nHighestLevel, 4u);
    EXPECT_EQ(game.m_aCasterSpellLevels[0].m_nHighestLevel, 0u); // its one spell is a "**" row
    // The domain spell missing from LISTSPLL is left out of its domain.
    EXPECT_EQ(game.m_aDomainSpellLevels[3].m_aLevels[2].GetCount(), 0u);
    // The start value differs from the expected 2, so Find must really write the index.
    DWORD nIndex = 5;
    EXPECT_TRUE(game.m_spells.Find(CResRef("**DEAD"), &nIndex));
    EXPECT_EQ(nIndex, 2u);
}

TEST(COrvGame_SpellLists, ListTypesAndLookups)
{
    CTestWorld world;
    world.UseRules(SpellTables(world));
    const COrvGame& game = world.Game();
    EXPECT_EQ(game.GetSpellListType(CResRef("SPSONG")), 3); // also innate: the song wins
    EXPECT_EQ(game.GetSpellListType(CResRef("SPSHAPE")), 4);
    EXPECT_EQ(game.GetSpellListType(CResRef("SPIN101")), 2);
    // The name matches in lower case too.
    EXPECT_EQ(game.GetSpellListType(CResRef("spwi101")), 1);
    EXPECT_EQ(game.GetSpellListType(CResRef("NONE")), 0);

    CResRefLookup pairs;
    // The value 7 stands at indexes 0 and 2, and the first one is found.
    pairs.Assign({{7, 1}, {3, 1}, {7, 2}, {9, 1}});
    struct Case {
        DWORD nValue;
        BOOL bFound;
        DWORD nIndex;
    };
    for (const Case& c : {Case{7, TRUE, 0}, Case{9, TRUE, 3}, Case{3, TRUE, 1}, Case{4, FALSE, 0}}) {
        // 99 is no valid index here, so the missing value 4 shows that a failed search writes 0.
        DWORD nIndex = 99;
        EXPECT_EQ(pairs.FindValue(c.nValue, &nIndex), c.bFound);
        EXPECT_EQ(nIndex, c.nIndex);
    }
    // Assigning an empty list keeps the four pairs already held.
    pairs.Assign({});
    EXPECT_EQ(pairs.GetCount(), 4u);
}

TEST(COrvGame_SpellLists, ClassConversions)
{
    // The mask is 1 << (class - 1), so class 11 gives 0x400. Classes 0 and 12 lie outside the
    // range and give no bit.
    EXPECT_EQ(COrvGame::GetClassMask(11), 0x400u);
    EXPECT_EQ(COrvGame::GetClassMask(1), 0x1u);
    EXPECT_EQ(COrvGame::GetClassMask(12), 0u);
    EXPECT_EQ(COrvGame::GetClassMask(0), 0u);
    // The classes stand in the order of the LISTSPLL columns, from bard to wizard, and the two
    // conversions must undo each other.
    const BYTE aClasses[] = {2, 3, 4, 7, 8, 10, 11};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(COrvGame::GetSpellCasterIndex(aClasses[n]), n);
        EXPECT_EQ(COrvGame::GetSpellCasterClass(n), aClasses[n]);
        EXPECT_EQ(COrvGame::GetSpellCasterClassMask(n), 1u << (aClasses[n] - 1));
    }
    // A class without a column gives 8, which is itself past the last caster index, 6.
    EXPECT_EQ(COrvGame::GetSpellCasterIndex(1), 8);
    EXPECT_EQ(COrvGame::GetSpellCasterClass(7), 0);
    EXPECT_EQ(COrvGame::GetSpellCasterClassMask(-1), 0u);
    // Domains start at bit 15. In 0x840000 bits 18 and 23 are set and the lower one decides: 18 -
    // 15 = 3. Bit 10 lies below the domains and gives 10, past the nine domain columns.
    EXPECT_EQ(COrvGame::GetSpellCasterDomainIndex(0x8000), 0);
    EXPECT_EQ(COrvGame::GetSpellCasterDomainIndex(0x840000), 3);
    EXPECT_EQ(COrvGame::GetSpellCasterDomainIndex(0x400), 10);
}
