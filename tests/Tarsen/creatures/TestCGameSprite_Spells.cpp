// A creature's spell lists through its own operations: names turned into master-lookup
// indices, the search orders of HasSpell and CheckSpellMemorized, the divine casters' gift of
// their whole list, and the refusals of levels and classes that data can carry.
#include <gtest/gtest.h>

#include "Tarsen/creatures/CGameSprite.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// Class numbers. The masks used below set bit (number - 1), so bard 2 is 0x002, cleric 3 is 0x004
// and wizard 11 is 0x400.
constexpr BYTE SPELLS_CLASS_CLERIC = 3;
constexpr BYTE SPELLS_CLASS_WIZARD = 11;
constexpr BYTE SPELLS_CLASS_BARD = 2;

fixtures::AbilityFile SpellOfLevel(uint16_t nLevel, uint32_t dwExclusion)
{
    // The level set here is the one in the spell's own file; the level at which a class gets the
    // spell comes from LISTSPLL. SPPR201 shows the difference: level 1 in its file, level 2 in the
    // cleric's column.
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.spell.nLevel = nLevel;
    file.spell.dwExclusion = dwExclusion;
    return file;
}

// LISTSPLL: bard, cleric, druid, paladin, ranger, sorcerer, wizard, name; a spell's master
// index is its row.
struct CSpellsWorld {
    CTestWorld world;
    CGameSprite* pSprite = nullptr;

    // The default mask 0x406 is 0x400 + 0x004 + 0x002, so the creature counts as wizard, cleric
    // and bard. The alignment is read as two hex digits, which the exclusion bits below refer to.
    explicit CSpellsWorld(BYTE nAlignment = 0x11, DWORD dwClassMask = 0x406)
    {
        const struct {
            const char* pszSpell;
            uint32_t dwExclusion;
        } aFiles[] = {
            {"SPPR101", 0x01},              // not for high digit 3
            {"SPPR102", 0x10},              // not for high digit 1
            {"SPPR103", 0x40000000 | 0x10}, // the cleric's own bit skips the alignment tests
            {"SPPR201", 0x02},              // not for low digit 3
            {"SPPR401", 0},
            {"SPWI101", 0},
        };
        for (const auto& file : aFiles)
            EXPECT_TRUE(world.Resources().Add(std::string(file.pszSpell) + ".SPL",
                                              fixtures::WriteAbilityFile(SpellOfLevel(1, file.dwExclusion))));
        CRuleTableSet tables = world.Rules();
        // A class cell holds the level, counted from 1, at which that class gets the spell, and 0
        // keeps it out of that class's list. The row numbers must stay as they are because the
        // tests compare them directly: SPWI101 is 6 and SPPR201 is 3.
        tables.Row("LISTSPLL", "0", {"0", "1", "0", "0", "0", "0", "0", "SPPR101"})
            .Row("LISTSPLL", "1", {"0", "1", "0", "0", "0", "0", "0", "SPPR102"})
            .Row("LISTSPLL", "2", {"0", "1", "0", "0", "0", "0", "0", "SPPR103"})
            .Row("LISTSPLL", "3", {"0", "2", "0", "0", "0", "0", "0", "SPPR201"})
            .Row("LISTSPLL", "4", {"0", "4", "0", "0", "0", "0", "0", "SPPR401"})
            .Row("LISTSPLL", "5", {"0", "1", "0", "0", "0", "0", "0", "**SPPR"})
            .Row("LISTSPLL", "6", {"1", "0", "0", "0", "0", "1", "1", "SPWI101"})
            .Row("LISTSPLL", "7", {"0", "1", "0", "0", "0", "0", "0", "SPPR104"}) // no file
            .Row("LISTINNT", "0", {"SPIN101"})
            .Row("LISTSONG", "0", {"SPSONG1"})
            .Row("LISTSHAP", "0", {"SPSHAP1"})
            .Row("LISTSHAP", "1", {"SPSHAP2"})
            .Columns("MxSplClr", {"1", "2", "3"})
            .Row("MxSplClr", "5", {"3", "2", "1"});
        world.UseRules(tables);
        CAIObjectType type(2, 2, 1);
        type.m_nAlignment = nAlignment;
        type.m_dwClassMask = dwClassMask;
        pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}, type));
        // Level 5 selects row 5 of MxSplClr, whose three columns cover spells of levels 1 to 3.
        // SPPR401, at level 4, is therefore beyond this cleric.
        pSprite->m_derivedStats.SetClassLevel(SPELLS_CLASS_CLERIC, 5);
    }
};

} // namespace

TEST(CGameSprite_Spells, NamesBecomeMasterIndicesAndDataLimitsAreRefused)
{
    CSpellsWorld w;
    CGameSprite& sprite = *w.pSprite;
    ASSERT_TRUE(sprite.AddSpell(SPELLS_CLASS_WIZARD, 0, CResRef("SPWI101"), 1, 1, 0x7));
    // The list index follows the class columns of LISTSPLL from 0, which makes the wizard 6. The
    // id is also 6, but for another reason: it is the row of SPWI101.
    EXPECT_EQ(sprite.m_spells[6].m_aLevels[0].m_List[0].m_nId, 6u);
    EXPECT_EQ(sprite.m_spells[6].m_aLevels[0].m_List[0].m_nExtra, 0x7u);
    EXPECT_FALSE(sprite.AddSpell(SPELLS_CLASS_WIZARD, 0, CResRef("SPNONE"), 1, 1, 0)); // another kind of spell
    EXPECT_FALSE(sprite.AddSpell(5, 0, CResRef("SPWI101"), 1, 1, 0));      // casts no spells
    EXPECT_FALSE(sprite.AddSpell(SPELLS_CLASS_WIZARD, 9, CResRef("SPWI101"), 1, 1, 0)); // no tenth level
    EXPECT_FALSE(sprite.ExpendSpell(200, 0, CResRef("SPWI101"), 1, FALSE));
    // The one accepted add is all there is: the three refused adds and the refused expenditure
    // left no entry behind.
    EXPECT_EQ(sprite.CountAllSpells(), 1u);

    // A refused domain add answers so.
    EXPECT_TRUE(sprite.AddDomainSpell(1, CResRef("SPPR201"), 1, 1, 0));
    // The two numbers after the name are the maximum and the uses left. This call would add three
    // uses without raising the maximum, which stands at 1 with 1 left, and it is refused.
    EXPECT_FALSE(sprite.AddDomainSpell(1, CResRef("SPPR201"), 0, 3, 0));
    EXPECT_FALSE(sprite.AddInnateSpell(CResRef("SPWI101"), 1, 1, 0)); // not an innate ability
    EXPECT_TRUE(sprite.AddInnateSpell(CResRef("SPIN101"), 2, 2, 0));
    // Two uses are spent one at a time. After the first the ability is still usable; after the
    // second it is known but has nothing left, a difference that the last argument of
    // HasInnateSpell brings out.
    EXPECT_TRUE(sprite.ExpendInnateSpell(CResRef("SPIN101"), 1, FALSE));
    EXPECT_TRUE(sprite.HasInnateSpell(CResRef("SPIN101"), TRUE));
    EXPECT_TRUE(sprite.ExpendInnateSpell(CResRef("SPIN101"), 1, FALSE));
    EXPECT_FALSE(sprite.HasInnateSpell(CResRef("SPIN101"), TRUE));
    EXPECT_TRUE(sprite.HasInnateSpell(CResRef("SPIN101"), FALSE));
    // SPSONG9 has no row in LISTSONG, so there is no index to store it under.
    EXPECT_FALSE(sprite.AddSong(CResRef("SPSONG9"), 1, 1, 0));
    EXPECT_TRUE(sprite.AddSong(CResRef("SPSONG1"), 1, 1, 0));

    // Shapes take their uses from the pool.
    EXPECT_TRUE(sprite.AddShape(CResRef("SPSHAP1"), 0));
    EXPECT_TRUE(sprite.AddShape(CResRef("SPSHAP2"), 0));
    // Each call raises the maximum by 2 and leaves the uses at 0, so two calls end at 4 and 0, in
    // the pool and in both shapes alike. The answer is FALSE even though the maximum went up.
    EXPECT_FALSE(sprite.AddShapeUses(2));
    EXPECT_FALSE(sprite.AddShapeUses(2));
    for (const CSpellListEntry& entry : sprite.m_shapes.m_List) {
        EXPECT_EQ(entry.m_nMax, 4u);
        EXPECT_EQ(entry.m_nRemaining, 0u);
    }
    EXPECT_EQ(sprite.m_shapes.m_nPool, 0u);
    EXPECT_EQ(sprite.m_shapes.m_nPoolMax, 4u);
    EXPECT_TRUE(sprite.RemoveShape(CResRef("SPSHAP1")));
    EXPECT_EQ(sprite.m_shapes.GetCount(), 1u);
}

TEST(CGameSprite_Spells, HasSpellSearchesClassListsThenTheDomainList)
{
    CSpellsWorld w;
    CGameSprite& sprite = *w.pSprite;
    // The bard's copy lies on the first level with no uses, the wizard's on the third with one.
    // The rows can so tell one class from another, one level from another, and a known spell from
    // a usable one.
    ASSERT_TRUE(sprite.AddSpell(SPELLS_CLASS_BARD, 0, CResRef("SPWI101"), 1, 0, 0)); // known, nothing left
    ASSERT_TRUE(sprite.AddSpell(SPELLS_CLASS_WIZARD, 2, CResRef("SPWI101"), 1, 1, 0));
    ASSERT_TRUE(sprite.AddDomainSpell(1, CResRef("SPPR201"), 1, 1, 0));
    struct Case {
        const char* pszName;
        const char* pszSpell;
        DWORD dwMask;
        DWORD nLevel;
        BOOL bNeedUses;
        BOOL bHas;
    };
    // The mask 0x6CE in the last row sets the bits of classes 2, 3, 4, 7, 8, 10 and 11, as many as
    // LISTSPLL has class columns, so the name fails even in a wide search.
    const Case aCases[] = {
        {"the bard knows it", "SPWI101", 0x002, 9, FALSE, TRUE},
        {"but has no use of it", "SPWI101", 0x002, 9, TRUE, FALSE},
        {"a use-less first hit does not stop the search", "SPWI101", 0x402, 9, TRUE, TRUE},
        {"level 9 means every level", "SPWI101", 0x400, 9, FALSE, TRUE},
        {"a level below 9 is that level", "SPWI101", 0x400, 2, FALSE, TRUE},
        {"level 0 is only the first level", "SPWI101", 0x400, 0, FALSE, FALSE},
        {"the cleric bit reaches the domain list", "SPPR201", 0x004, 9, TRUE, TRUE},
        {"without it the domain list is not searched", "SPPR201", 0x400, 9, FALSE, FALSE},
        {"a name no lookup holds", "SPNONE", 0x6CE, 9, FALSE, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The rows share one creature, so HasSpell must not spend or change what it finds.
        EXPECT_EQ(sprite.HasSpell(CResRef(c.pszSpell), c.dwMask, c.nLevel, c.bNeedUses), c.bHas);
    }
    // The level counts from 0 here, so the spell added at 1 is found there and not at 0.
    EXPECT_TRUE(sprite.HasDomainSpell(CResRef("SPPR201"), 1, TRUE));
    EXPECT_FALSE(sprite.HasDomainSpell(CResRef("SPPR201"), 0, FALSE));
}

TEST(CGameSprite_Spells, CheckSpellMemorizedSearchesFromTheClassOn)
{
    // Fields ending in In and Out pair up, because CheckSpellMemorized takes class, domain and
    // level by reference and writes its find into them. After a failed search they still hold what
    // was passed in.
    struct Case {
        const char* pszName;
        const char* pszSpell;
        BYTE nClassIn;
        DWORD nLevelIn;
        BOOL bFound;
        BYTE nClassOut;
        DWORD nLevelOut;
        DWORD dwDomainOut;
    };
    // These levels count from 1, with 0 for no limit, unlike the levels AddSpell takes. A find at
    // list level 0 comes back as 1, and the domain spell added at 1 comes back as 2.
    const Case aCases[] = {
        {"from the cleric on it reaches the wizard", "SPWI101", SPELLS_CLASS_CLERIC, 0, TRUE, SPELLS_CLASS_WIZARD, 1, 0},
        {"from the wizard it never looks at the bard", "SPWI101", SPELLS_CLASS_WIZARD, 0, TRUE, SPELLS_CLASS_WIZARD, 1, 0},
        {"without a class it starts at the bard", "SPWI101", 0, 0, TRUE, SPELLS_CLASS_BARD, 1, 0},
        {"a class that casts nothing searches the domain only", "SPWI101", 5, 0, FALSE, 5, 0, 0},
        {"a level input limits the search", "SPWI101", 0, 2, FALSE, 0, 2, 0},
        {"a domain hit gives the cleric and the kit", "SPPR201", 0, 0, TRUE, SPELLS_CLASS_CLERIC, 2, 0x8000},
        {"a name no lookup holds", "SPNONE", 0, 0, FALSE, 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpellsWorld w;
        CGameSprite& sprite = *w.pSprite;
        // The kit is what comes back in dwDomain when the domain list holds the spell; a find in a
        // class list leaves dwDomain at 0.
        sprite.m_derivedStats.m_nKit = 0x8000;
        ASSERT_TRUE(sprite.AddSpell(SPELLS_CLASS_BARD, 0, CResRef("SPWI101"), 1, 1, 0));
        ASSERT_TRUE(sprite.AddSpell(SPELLS_CLASS_WIZARD, 0, CResRef("SPWI101"), 2, 1, 0));
        ASSERT_TRUE(sprite.AddDomainSpell(1, CResRef("SPPR201"), 1, 1, 0));
        BYTE nClass = c.nClassIn;
        DWORD dwDomain = 0;
        DWORD nLevel = c.nLevelIn;
        EXPECT_EQ(sprite.CheckSpellMemorized(CResRef(c.pszSpell), nClass, dwDomain, nLevel), c.bFound);
        EXPECT_EQ(nClass, c.nClassOut);
        EXPECT_EQ(nLevel, c.nLevelOut);
        EXPECT_EQ(dwDomain, c.dwDomainOut);
    }
}

TEST(CGameSprite_Spells, DivineCastersLearnTheirListByExclusions)
{
    struct Case {
        const char* pszName;
        BYTE nAlignment;
        DWORD dwClassMask;
        std::vector<DWORD> aLevel0;
        std::vector<DWORD> aLevel1;
    };
    // Traced for 0x11: SPPR101 bars high digit 3 and passes, SPPR102 bars high digit 1 and is left
    // out, and SPPR103 has the same bar but its 0x40000000 bit lets it in. With SPPR104 that gives
    // rows 0, 2 and 7 on the first level, and row 3 on the second.
    const Case aCases[] = {
        // Level 5 casts levels 1-3; SPPR401 and the "**" row stay out, the spell without a
        // file comes in, and the own class bit overrides the alignment test.
        {"lawful good", 0x11, 0x004, {0, 2, 7}, {3}},
        {"chaotic evil", 0x33, 0x004, {1, 2, 7}, {}},
        {"neutral", 0x22, 0x004, {0, 1, 2, 7}, {3}},
        {"not a cleric by its selector", 0x11, 0x400, {}, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpellsWorld w(c.nAlignment, c.dwClassMask);
        // With the mask 0x400 nothing is given, although the creature has cleric level 5 and the
        // call names the cleric: the class mask decides.
        w.pSprite->AddAllClassSpells(SPELLS_CLASS_CLERIC);
        w.pSprite->AddAllClassSpells(SPELLS_CLASS_CLERIC); // a second gift adds nothing
        const CSpellList& list = w.pSprite->m_spells[1];
        std::vector<DWORD> aLevel0, aLevel1;
        for (const CSpellListEntry& entry : list.m_aLevels[0].m_List) {
            aLevel0.push_back(entry.m_nId);
            // A sum of 0 means both are 0: the gift makes the spells known but grants no uses.
            EXPECT_EQ(entry.m_nMax + entry.m_nRemaining, 0u);
        }
        for (const CSpellListEntry& entry : list.m_aLevels[1].m_List)
            aLevel1.push_back(entry.m_nId);
        // Vectors compare in order, so the ids have to follow the rows of LISTSPLL, and a
        // duplicate from the second gift would show as an extra id.
        EXPECT_EQ(aLevel0, c.aLevel0);
        EXPECT_EQ(aLevel1, c.aLevel1);
        // Index 3 is spell level 4, where SPPR401 would land if the limit from MxSplClr were not
        // kept.
        EXPECT_EQ(list.m_aLevels[3].GetCount(), 0u);
    }
}
