// The rule tables loaded by the game object from an override folder, and their look-ups.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "fixtures/TlkWriter.h"
#include "platform/Random.h"
#include "support/OverrideFolder.h"
#include "support/RuleTableSet.h"
#include "sarnic/sound/CSoundEAX.h"
#include "support/TestApplication.h"

namespace {

// An application whose game object is built over the rule tables a test writes.
class CRulesFixture {
public:
    // Takes the path and cDimm from the already constructed test application, then hands the
    // folder to the table set. Nothing is written or loaded until Build() runs, so a test can
    // still fill Tables() after construction.
    CRulesFixture() : m_folder(m_app.Folder().Path(), m_app.App().cDimm), m_tables(m_folder) {}
    // The body runs before the members are destroyed, so the game object goes while the
    // application and the override folder still exist. Clearing the global's pointer keeps later
    // code from reaching a deleted game.
    ~CRulesFixture()
    {
        delete App().m_pObjectGame;
        App().m_pObjectGame = nullptr;
    }
    // Must be filled before Build(): the game object reads the tables while it is being
    // constructed, so a later change would not reach it.
    CRuleTableSet& Tables() { return m_tables; }
    // Writes the tables and builds the game object, which reads them.
    COrvGame& Build()
    {
        // The order is fixed: files on disk, folder loaded, then the game constructed over them.
        // EXPECT is used because a fatal ASSERT needs a function that returns void. Call this once
        // per fixture, since the assignment below does not free an earlier game.
        EXPECT_TRUE(m_tables.Write());
        EXPECT_TRUE(m_folder.Load());
        App().m_pObjectGame = new COrvGame;
        return *App().m_pObjectGame;
    }
    // Valid only after Build(), because it goes through the game pointer without a check.
    const CRuleTables& Rules() { return App().m_pObjectGame->m_cRuleTables; }
    static CTarsenSarnic& App() { return *g_pTarsenSarnic; }
    const CTempFolder& Folder() const { return m_app.Folder(); }

private:
    // Declaration order is construction order: the folder needs the application's path and cDimm,
    // and the table set needs the folder. Destruction runs the other way, so the application goes
    // last.
    CTestApplication m_app;
    COverrideFolder m_folder;
    CRuleTableSet m_tables;
};

// Takes pairs of class code and level. The tests use 1 for barbarian, 3 cleric, 4 druid, 5
// fighter, 6 monk, 7 paladin, 10 sorcerer and 11 wizard. An empty CDerivedStats serves as a
// creature with no levels yet.
CDerivedStats Levels(std::initializer_list<std::pair<BYTE, BYTE>> aLevels)
{
    CDerivedStats stats;
    for (const auto& level : aLevels)
        stats.SetClassLevel(level.first, level.second);
    return stats;
}

// The mask holds one bit per class, at position code - 1: fighter 5 is 0x10, monk 6 is 0x20,
// paladin 7 is 0x40 and wizard 11 is 0x400. A fighter/wizard is therefore 0x410. The mask is
// separate from the levels, so a test can make the two disagree.
CAIObjectType Selector(DWORD dwClassMask, BYTE nRace = 1, BYTE nSubRace = 0)
{
    return CAIObjectType(0, 0, nRace, nSubRace, 0, 0, 0, 0, -1, 0, dwClassMask);
}

} // namespace

TEST(CRuleTables, BuildsAndAnswersWithEveryTableMissing)
{
    CRulesFixture fixture;
    // No table was written, so every look-up below has to fall back to its neutral answer.
    COrvGame& game = fixture.Build();
    const CRuleTables& rules = game.m_cRuleTables;
    CDerivedStats stats = Levels({{5, 3}});
    EXPECT_EQ(rules.GetSavingThrow(Selector(0x10), stats, 0, CRuleTables::FORTITUDE), 0);

    CGameSprite sprite;
    sprite.SetAIType(Selector(0x10));
    sprite.m_derivedStats = stats;
    // Starting at -1 makes the 0 and the 1 below proof that the call wrote its outputs, not that
    // they were left alone.
    int nBonus = -1, nAttacks = -1, nStep = -1;
    rules.GetBaseAttackBonus(&sprite, nBonus, nAttacks, nStep, FALSE);
    EXPECT_EQ(nBonus, 0);
    EXPECT_EQ(nAttacks, 1);

    // Both outputs start with a value, so the checks show that a missing table clears them instead
    // of leaving the caller's area and point.
    CResRef area("SOMEWHERE");
    POINT pt{5, 5};
    EXPECT_EQ(rules.GetStartArea(area, pt), 0);
    EXPECT_TRUE(area.IsEmpty());
    EXPECT_EQ(pt.x, 0);
    EXPECT_EQ(pt.y, 0);

    // The gain is measured from the first stats to the second. From no levels to fighter 4 is four
    // levels with no dice, so 4 points.
    EXPECT_EQ(rules.GetHitPointGain(CDerivedStats(), Levels({{5, 4}})), 4); // at least 1 a level
    EXPECT_EQ(rules.RollStartingGold(&sprite), 0);

    CDerivedStats rich = Levels({{5, 1}});
    // High enough to pass an ordinary threshold, so an unchanged level can only come from the
    // absence of thresholds.
    rich.m_nXP = 1000000;
    rules.UpdateLevelFromXP(5, rich, &sprite); // no thresholds: it ends where it stands
    EXPECT_EQ(rich.GetClassLevel(5), 1);

    CReverbSettings settings;
    // The reverse of the start area: without a row the caller's settings must stay as they were,
    // and 0.5 would reveal a write.
    settings.m_fVolume = 0.5f;
    EXPECT_EQ(rules.GetReverbSettings(settings, 3), 0);
    EXPECT_EQ(settings.m_fVolume, 0.5f);
    EXPECT_EQ(rules.GetLoadingHintCount(), -1);
    EXPECT_EQ(rules.LoadChapterRow(CResRef("CHAPTERS"), 2), (std::vector<LONG>{0, 0}));
}

TEST(CRuleTables, BuildsKeysFromCodes)
{
    CRulesFixture fixture;
    // The arguments of Set are table, column, row and value. Alignment 0x32, chaotic neutral,
    // reads row C_N, and 300 cut to 8 bits is 300 - 256 = 44.
    fixture.Tables().Set("repstart", "VALUE", "C_N", "300");
    fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    CCreatureFileBaseStats races;
    // The bonus takes 255 as the end of the list, leaving 5, 3, 5. It is the length less the index
    // of the last match: race 3 at index 1 gives 3 - 1 = 2, race 5 at index 2 gives 3 - 2 = 1. The
    // plain byte search does not stop there and finds 255 itself.
    const BYTE aList[] = {5, 3, 5, 255, 5, 5, 5, 5};
    std::copy(std::begin(aList), std::end(aList), races.GetHatedRaces());
    // The look-up is held as a function and run inside the loop, so a failure within it is
    // reported under the case's name. The lambdas capture by reference, so rules and races must
    // outlive the array.
    struct Case {
        const char* pszName;
        std::function<std::string()> read;
        std::string sExpected;
    };
    // Kits are bit masks. 0x18000 sets both 0x8000 and 0x10000, so no single deity can be named
    // and the plain class key is returned. Mage schools count up from bit 0x40, which makes 0x400
    // the fifth; its kit number is 6, one higher. The two alignment masks differ only in 0x1000,
    // the bit that turns the chaotic creature away.
    const Case aCases[] = {
        {"two deity bits give the plain cleric", [&] { return std::string(rules.GetClassString(3, 0x18000)); }, "CLERIC"},
        {"the generalist has no kit key", [&] { return std::string(rules.GetClassString(11, 0x4000)); }, "WIZARD"},
        {"one deity bit", [&] { return std::string(rules.GetClassString(3, 0x400000)); }, "CLERIC_NIELLO"},
        {"the fighter ignores kits", [&] { return std::string(rules.GetClassString(5, 0x1)); }, "FIGHTER"},
        {"no class", [&] { return std::string(rules.GetClassString(12, 0)); }, ""},
        {"illusionist kit number", [&] { return std::to_string(rules.GetKitIndex(11, 0x400)); }, "6"},
        {"illusionist school", [&] { return std::to_string(rules.GetMageSchool(0x400)); }, "5"},
        {"paladin kit 2", [&] { return std::to_string(rules.GetKitMask(7, 2)); }, "4"},
        {"race list first of three", [&] { return std::to_string(rules.GetRaceListBonus(3, races)); }, "2"},
        {"race list last match", [&] { return std::to_string(rules.GetRaceListBonus(5, races)); }, "1"},
        {"race list no match", [&] { return std::to_string(rules.GetRaceListBonus(7, races)); }, "0"},
        {"race search passes 255", [&] { return std::to_string(rules.IsRaceByteInCreatureList(255, races)); }, "1"},
        {"chaotic refused", [&] { return std::to_string(rules.IsUsableByAlignment(0x5000, 0x32)); }, "0"},
        {"not for good only", [&] { return std::to_string(rules.IsUsableByAlignment(0x4000, 0x32)); }, "1"},
        {"reputation cut to 8 bits", [&] { return std::to_string(rules.GetStartingReputation(0x32)); }, "44"},
        {"subrace key", [&] { return std::string(rules.GetRaceString(4, 2)); }, "DWARF_GRAY"},
        // Codes from creature data that no table holds: reported, answered neutrally.
        {"half-elf subrace", [&] { return std::string(rules.GetRaceString(3, 1)); }, ""},
        {"subrace 9", [&] { return std::string(rules.GetRaceString(1, 9)); }, ""},
        {"alignment 0x44", [&] { return std::string(rules.GetAlignmentString(0x44)); }, ""},
        {"no casting class", [&] { int n = 9; return std::to_string(rules.GetMaxSpells(5, Selector(0x10), CDerivedStats(), 0, 1, n)); }, "0"},
        {"spell level of class 12", [&] { return std::to_string(rules.GetMaxSpellLevel(12, 1)); }, "0"},
        {"ability table of class 0", [&] { return std::to_string(rules.GetClassAbilityTable(0, 0) == nullptr); }, "1"},
        {"hit point bonus without a class", [&] { return std::to_string(rules.GetAbilityHitPointBonus(CDerivedStats(), 18)); }, "0"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.read(), c.sExpected);
    }
}

TEST(CRuleTables, ReadsNumericKeysByNameAndKeysWithoutCase)
{
    CRulesFixture fixture;
    // Column "10" is deliberately put first. A look-up by name finds 45000 for level 10, while one
    // by zero-based position 10 would land on column "11" and return 55000.
    fixture.Tables()
        .Columns("XPLevel", {"10", "1", "2", "3", "4", "5", "6", "7", "8", "9", "11"})
        .Set("XPLevel", "10", "FIGHTER", "45000")
        .Set("XPLevel", "11", "FIGHTER", "55000")
        .Set("SaveWar", "FORTITUDE", "3", "4");
    fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    EXPECT_EQ(rules.GetExperienceForLevel(10), 45000);
    // The column was written as FORTITUDE and is asked for in lower case; the row is the fighter's
    // level, 3.
    EXPECT_EQ(rules.GetClassSavingThrow(Levels({{5, 3}}), "fortitude"), 4);
}

TEST(CRuleTables, CountsAttacks)
{
    CRulesFixture fixture;
    // Each table follows its own formula, so the total shows which ones were read. At level 7 the
    // monk's own table gives 7 and BAATNFG gives 6.
    for (int i = 1; i <= 10; ++i) {
        std::string sRow = std::to_string(i);
        fixture.Tables().Row("BAATFGT", sRow, {std::to_string(i)});
        fixture.Tables().Row("BAATMAG", sRow, {std::to_string(i / 2)});
        fixture.Tables().Row("BAATNFG", sRow, {std::to_string(i - 1)});
        fixture.Tables().Row("BAATMKU", sRow, {std::to_string(i)});
    }
    for (int i = 11; i <= 21; ++i) // read by position: row level - 1
        fixture.Tables().Row("BAATFGT", std::to_string(i), {std::to_string(i)});
    fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    CItem* pArmor = reinterpret_cast<CItem*>(&fixture); // only held, never read
    struct Case {
        const char* pszName;
        DWORD dwMask;
        std::initializer_list<std::pair<BYTE, BYTE>> aLevels;
        BOOL bArmed;
        int nBonus, nAttacks, nStep;
    };
    // Attacks are (bonus - 1) / step + 1, at most 4. Fighter 3 / wizard 2 adds 3 + 1 = 4, one
    // attack; bonus 6 gives two; 21 would give five and is cut. The unarmed monk has step 3, so 7
    // gives three. Armour, or a second class that brings a bonus, sends the monk to BAATNFG and
    // step 5: 2 + 6 = 8, two attacks.
    const Case aCases[] = {
        {"fighter 3 / wizard 2", 0x410, {{5, 3}, {11, 2}}, FALSE, 4, 1, 5},
        {"fighter 6", 0x10, {{5, 6}}, FALSE, 6, 2, 5},
        {"fighter 21 cut to 4", 0x10, {{5, 21}}, FALSE, 21, 4, 5},
        {"unarmed monk", 0x20, {{6, 7}}, FALSE, 7, 3, 3},
        {"armoured monk", 0x20, {{6, 7}}, TRUE, 6, 2, 5},
        {"monk with a fighter's bonus", 0x30, {{5, 2}, {6, 7}}, FALSE, 8, 2, 5},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite sprite;
        sprite.SetAIType(Selector(c.dwMask));
        sprite.m_derivedStats = Levels(c.aLevels);
        // A pointer that is not null in this slot is what makes the monk count as armoured.
        sprite.GetEquipment()->m_items[CGameSpriteEquipment::SLOT_ARMOR] = c.bArmed ? pArmor : nullptr;
        int nBonus = 0, nAttacks = 0, nStep = 0;
        rules.GetBaseAttackBonus(&sprite, nBonus, nAttacks, nStep, FALSE);
        EXPECT_EQ(nBonus, c.nBonus);
        EXPECT_EQ(nAttacks, c.nAttacks);
        EXPECT_EQ(nStep, c.nStep);
        // A creature owns what its slots hold; this stand-in is not an item to destroy.
        sprite.GetEquipment()->m_items[CGameSpriteEquipment::SLOT_ARMOR] = nullptr;
    }
}

TEST(CRuleTables, ClampsSavesAndSizesClassPools)
{
    CRulesFixture fixture;
    // Each sum lands outside the range of -40 to 40 once the human's 5 is added: 50 + 5 = 55 is
    // held at 40, and -46 + 5 = -41, one past the lower limit, is held at -40.
    fixture.Tables()
        .Set("SaveWar", "WILL", "5", "50")
        .Set("SaveWar", "WILL", "1", "-46")
        .Set("SaveRace", "WILL", "HUMAN", "5");
    fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    EXPECT_EQ(rules.GetSavingThrow(Selector(0x10), Levels({{5, 5}}), 0, CRuleTables::WILL), 40);
    EXPECT_EQ(rules.GetSavingThrow(Selector(0x10), Levels({{5, 1}}), 0, CRuleTables::WILL), -40);

    struct Case {
        const char* pszName;
        DWORD dwMask;
        BYTE nClass, nLevel;
        SHORT nCharisma;
        int nLayOnHands, nMonk;
    };
    // Lay on hands is the paladin's level times the charisma modifier, with a factor of at least
    // 1: charisma 14 gives 4 * 2 = 8, charisma 8 has modifier -1 and still gives 4. The class bit
    // is required as well as the level. The monk's pool is empty at level 6 and twice the level at
    // 7.
    const Case aCases[] = {
        {"paladin 4, charisma 8", 0x40, 7, 4, 8, 4, 0},
        {"paladin 4, charisma 14", 0x40, 7, 4, 14, 8, 0},
        {"paladin without the bit", 0x10, 7, 4, 14, 0, 0},
        {"monk 6", 0x20, 6, 6, 10, 0, 0},
        {"monk 7", 0x20, 6, 7, 10, 0, 14},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDerivedStats stats = Levels({{c.nClass, c.nLevel}});
        stats.m_nCHR = c.nCharisma;
        EXPECT_EQ(rules.GetLayOnHandsPoints(Selector(c.dwMask), stats), c.nLayOnHands);
        EXPECT_EQ(rules.GetMonkHealPoints(Selector(c.dwMask), stats), c.nMonk);
    }
}

TEST(CRuleTables, CountsSpellsADay)
{
    CRulesFixture fixture;
    // Columns are spell levels; rows are class levels, or ability scores in MxSplBon. The bonus
    // table holds 1 for spell level 2 although the wizard table holds 0 there, so the test can
    // tell whether a bonus is granted without base spells.
    fixture.Tables()
        .Set("MxSplWiz", "1", "3", "2")
        .Set("MxSplWiz", "2", "3", "0")
        .Set("MxSplBon", "1", "16", "1")
        .Set("MxSplBon", "2", "16", "1")
        .Set("MxSplClr", "1", "4", "1")
        .Set("MxSplClr", "2", "4", "1")
        .Set("MxSplClr", "3", "4", "0")
        .Set("MxSplClr", "4", "4", "2");
    fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    CDerivedStats wizard = Levels({{11, 3}});
    wizard.m_nINT = 16;
    struct Case {
        const char* pszName;
        DWORD dwClassMask, dwKit;
        int nSpellLevel, nSpells, nBonus;
    };
    // A specialist's extra spell is in the returned count, 2 + 1 = 3, while the bonus for
    // intelligence 16 comes back separately. Where the base count is 0, or the selector lacks the
    // class bit, both are 0.
    const Case aCases[] = {
        {"specialist", 0x400, 0x800, 1, 3, 1},
        {"generalist", 0x400, 0x4000, 1, 2, 1},
        {"a level with none reads no bonus", 0x400, 0x800, 2, 0, 0},
        {"the selector lacks the class", 0x10, 0x4000, 1, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Starts at -1 so that the refused cases must actively write 0.
        int nBonus = -1;
        EXPECT_EQ(rules.GetMaxSpells(11, Selector(c.dwClassMask), wizard, c.dwKit, c.nSpellLevel, nBonus), c.nSpells);
        EXPECT_EQ(nBonus, c.nBonus);
    }
    // The search climbs from spell level 1 and stops at the first 0. At cleric level 4 that is
    // spell level 3, so the answer is 2 although spell level 4 holds 2 again.
    EXPECT_EQ(rules.GetMaxSpellLevel(3, 4), 2);
    // A fighter has no spell table, so the answer is 0.
    EXPECT_EQ(rules.GetMaxSpellLevel(5, 4), 0);
}

TEST(CRuleTables, RollsHitPointsAndLevels)
{
    CRulesFixture fixture;
    // The level is the row. HPPrs covers both forms: level 2 rolls 2d8, while level 3 rolls
    // nothing and adds a flat 3. The XPLevel row is read by position, from 0 for its first cell to
    // 8 for the -1.
    fixture.Tables()
        .Set("HPWiz", "SIDES", "1", "4").Set("HPWiz", "ROLLS", "1", "1")
        .Set("HPWiz", "SIDES", "2", "4").Set("HPWiz", "ROLLS", "2", "1")
        .Set("HPWiz", "SIDES", "3", "4").Set("HPWiz", "ROLLS", "3", "1")
        .Set("HPWar", "SIDES", "2", "10").Set("HPWar", "ROLLS", "2", "1")
        .Set("HPPrs", "SIDES", "2", "8").Set("HPPrs", "ROLLS", "2", "2")
        .Set("HPPrs", "SIDES", "3", "8").Set("HPPrs", "ROLLS", "3", "0").Set("HPPrs", "MODIFIER", "3", "3")
        .Set("StrtGold", "SIDES", "FIGHTER", "0").Set("StrtGold", "ROLLS", "FIGHTER", "3")
        .Set("StrtGold", "MODIFIER", "FIGHTER", "1").Set("StrtGold", "MULTIPLIER", "FIGHTER", "10")
        .Set("StrtGold", "BONUS_PER_LEVEL", "FIGHTER", "7")
        .Row("XPLevel", "FIGHTER", {"0", "1", "2", "3", "4", "5", "6", "100", "-1"});
    COrvGame& game = fixture.Build();
    const CRuleTables& rules = fixture.Rules();

    // The first level gives the dice's maximum; later ones draw from the shared generator.
    CrtSrand(7);
    // Predicts the two draws for wizard levels 2 and 3, each a remainder by the four sides plus 1.
    int nFirst = CrtRand() % 4 + 1, nSecond = CrtRand() % 4 + 1;
    // Seeding again makes the method see the same sequence. A draw spent on the first level would
    // shift it and break the sum.
    CrtSrand(7);
    EXPECT_EQ(rules.GetHitPointGain(CDerivedStats(), Levels({{11, 3}})), 4 + nFirst + nSecond);

    CrtSrand(3);
    int nTwelve = CrtRand() % 12 + 1;
    CrtSrand(3);
    // HPWar gives level 2 a ten-sided die, so the barbarian's twelve sides do not come from a cell
    // written above.
    EXPECT_EQ(rules.GetHitPointGain(Levels({{1, 1}}), Levels({{1, 2}})), nTwelve); // the barbarian's d12

    // With this option later levels also take the dice's maximum, so no seed is needed.
    game.m_cOptions.m_bMaxHP = 1;
    EXPECT_EQ(rules.GetHitPointGain(Levels({{1, 1}}), Levels({{1, 2}})), 12);
    // Level 2 gives 2 * 8 = 16. Level 3 has no rolls and gives only its modifier of 3.
    EXPECT_EQ(rules.GetHitPointGain(Levels({{3, 1}}), Levels({{3, 3}})), 16 + 3); // 2d8, then the modifier
    game.m_cOptions.m_bMaxHP = 0;

    // A die of no sides rolls 0, the modifier and one still count.
    CGameSprite fighter;
    fighter.m_derivedStats = Levels({{5, 3}});
    // Each of the three rolls is worth 0 + 1 + 1 = 2, so 6 * 10 = 60. The level bonus counts the
    // two levels after the first, 7 * 2 = 14, for 74 in all.
    EXPECT_EQ(rules.RollStartingGold(&fighter), 3 * 2 * 10 + 7 * 2);

    struct Case {
        const char* pszName;
        BYTE nLevel;
        int nAdjustment;
        DWORD nXP;
        BYTE nExpected;
    };
    // To leave level n the method reads position n plus the race adjustment. With 5 XP, position 5
    // is met and position 6 is not, so level 6. An adjustment of 2 reads position 7, which needs
    // 100. With 100000 XP positions 5, 6 and 7 are met, and the -1 at position 8 stops the climb
    // at level 8.
    const Case aCases[] = {
        {"level 5 needs position 5", 5, 0, 5, 6},
        {"a race adjustment of 2 reads position 7", 5, 2, 6, 5},
        {"position 7 met", 5, 2, 100, 6},
        {"-1 ends the search", 5, 0, 100000, 8},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite sprite;
        sprite.m_nLevelAdjustment = c.nAdjustment;
        CDerivedStats stats = Levels({{5, c.nLevel}});
        stats.m_nXP = c.nXP;
        sprite.m_derivedStats = stats;
        rules.UpdateLevelFromXP(5, stats, &sprite);
        EXPECT_EQ(stats.GetClassLevel(5), c.nExpected);
    }
}

TEST(CRuleTables, StopsLevelsAtTheTablesEndWithoutAnEndMark)
{
    CRulesFixture fixture;
    // No -1 closes this row. Position 1 needs 10 and position 2 needs 20, both met by 1000 XP;
    // position 3 does not exist, so the climb ends at level 3.
    fixture.Tables().Row("XPLevel", "FIGHTER", {"0", "10", "20"});
    fixture.Build();
    CDerivedStats stats = Levels({{5, 1}});
    stats.m_nXP = 1000;
    // A null creature is accepted and counts as having no level adjustment.
    fixture.Rules().UpdateLevelFromXP(5, stats, nullptr);
    EXPECT_EQ(stats.GetClassLevel(5), 3);
}

TEST(CRuleTables, ComputesModifiersPricesAndSounds)
{
    CRulesFixture fixture;
    // The store tables are read at position score - 1, so a score of 10 finds 110 and 5, and a
    // reputation of 11 finds -500. Only R2 has an environment other than GENERIC, which makes a
    // hit on the wrong reverb row visible.
    fixture.Tables()
        .Row("REPMODST", "0", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "110", "-500"})
        .Row("CHRMODST", "0", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "5"})
        .Row("REVERB", "R0", {"GENERIC", "0.1", "0.2", "0.3", "1"})
        .Row("REVERB", "R1", {"GENERIC", "1.1", "1.2", "1.3", "1"})
        .Row("REVERB", "R2", {"CAVE", "2.5", "2.25", "2.125", "0.5"})
        .Row("REVERB", "R3", {"GENERIC", "3", "3", "3", "1"})
        .Row("REVERB", "R4", {"GENERIC", "4", "4", "4", "1"})
        .Row("SNDCHANN", "0", {"X", "90", "2"})
        .Ids("EAXENVIR", {{0, "GENERIC"}, {8, "CAVE"}});
    fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    struct Modifier {
        int nScore, nModifier;
    };
    // Half of score - 10, rounded down. The low odd scores matter: 7 gives -1.5 and must become
    // -2, where plain integer division would stop at -1.
    for (const Modifier& m : {Modifier{1, -5}, {7, -2}, {8, -1}, {9, -1}, {10, 0}, {11, 0}, {25, 7}}) {
        SCOPED_TRACE(m.nScore);
        EXPECT_EQ(rules.GetAbilityModifier(m.nScore), m.nModifier);
    }

    LONG nPrice = 250;
    // The percentages add up, 110 + 5 = 115, and 250 * 115 / 100 = 287.5 loses its fraction.
    rules.AdjustStoreMarkup(10, 10, nPrice);
    EXPECT_EQ(nPrice, 287);
    nPrice = 250;
    rules.AdjustStoreMarkup(10, 11, nPrice); // a negative percentage sells for nothing
    EXPECT_EQ(nPrice, 0);
    nPrice = INT32_MAX;
    // 115 percent of the largest price no longer fits in 32 bits, so it is held at the limit
    // instead of wrapping to a negative price.
    rules.AdjustStoreMarkup(10, 10, nPrice);
    EXPECT_EQ(nPrice, INT32_MAX);

    CString sSuffix;
    // The suffix is the index plus one, padded to two digits; 8 and 9 lie on either side of the
    // padding.
    rules.GetSoundSetEntry(sSuffix, 8);
    EXPECT_EQ(sSuffix, "09");
    rules.GetSoundSetEntry(sSuffix, 9);
    EXPECT_EQ(sSuffix, "10");

    CReverbSettings settings;
    // There are five reverb rows and 7 modulo 5 is 2, so row R2 answers. Its environment name CAVE
    // becomes 8 through the EAXENVIR ids.
    EXPECT_EQ(rules.GetReverbSettings(settings, 7), 2);
    EXPECT_EQ(settings.m_nEnvironment, 8);
    EXPECT_FLOAT_EQ(settings.m_fVolume, 2.5f);
    EXPECT_FLOAT_EQ(settings.m_fDamping, 2.125f);
    // Channel 0 has a factor of 2 and row R2 ends in 0.5, so the product is 1. The other rows
    // would give 2.
    EXPECT_FLOAT_EQ(rules.GetReverbScale(0, 2), 1.0f);
    EXPECT_EQ(rules.GetSoundChannelValue(0), 90);

    // The sound layer asks the application, which answers from these tables.
    CSoundEAXPreset preset{};
    // Returns the preset asked for, 7, although the values come from row 2.
    EXPECT_EQ(CRulesFixture::App().GetEAXPreset(&preset, 7), 7);
    EXPECT_EQ(preset.nEnvironment, 8u);
    EXPECT_FLOAT_EQ(preset.fVolume, 2.5f);
    EXPECT_FLOAT_EQ(preset.fDecayTime, 2.25f);
    EXPECT_FLOAT_EQ(preset.fDamping, 2.125f);
    EXPECT_TRUE(CRulesFixture::App().IsChannelReverberant(0));
    EXPECT_FALSE(CRulesFixture::App().IsChannelReverberant(1)); // no row
    EXPECT_FLOAT_EQ(CRulesFixture::App().GetChannelReverbMix(0, 2), 1.0f);
}

TEST(CRuleTables, ReadsStartsAndChapters)
{
    CRulesFixture fixture;
    // The expansion has rows of its own beside the ordinary ones, with different numbers
    // throughout, so one shared table shows which set was read.
    fixture.Tables()
        .Set("STARTARE", "VALUE", "START_AREA", "ar0100x")
        .Set("STARTARE", "VALUE", "START_XPOS", "300")
        .Set("STARTARE", "VALUE", "START_YPOS", "400")
        .Set("STARTARE", "VALUE", "START_AREA_EXPANSION", "AR9000")
        .Set("STARTARE", "VALUE", "START_XPOS_EXPANSION", "30")
        .Set("STARTARE", "VALUE", "START_YPOS_EXPANSION", "40")
        .Set("STARTPOS", "6", "START_XPOS", "61")
        .Set("STARTPOS", "6", "START_YPOS", "62")
        .Set("STARTPOS", "6", "START_ROT", "12")
        .Set("STARTPOS", "6", "START_ROT_EXPANSION", "4")
        .Row("CHAPTERS", "HEADER", {"1", "2"})
        .Row("CHAPTERS", "ZERO", {"100", "101"})
        .Row("CHAPTERS", "ONE", {"110", "111"});
    // Fills the table through chapter 255, so that 255 would exist as a real row holding 2650 and
    // 0. The checks below can then prove that 255 is not used as a row number.
    for (int i = 2; i <= 255; ++i)
        fixture.Tables().Row("CHAPTERS", "C" + std::to_string(i), {std::to_string(100 + i * 10), "0"});
    COrvGame& game = fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    CResRef area;
    POINT pt{0, 0};
    // The return value is the start's y, 400, and the area is found equal whatever its case.
    EXPECT_EQ(rules.GetStartArea(area, pt), 400);
    EXPECT_EQ(area, CResRef("AR0100X"));
    EXPECT_EQ(pt.x, 300);
    // Start 5 reads column "6": the index counts from 0, the column names from 1.
    rules.GetStartPosition(pt, 5);
    EXPECT_EQ(pt.x, 61);
    EXPECT_EQ(pt.y, 62);
    EXPECT_EQ(rules.GetStartOrientation(5), 12);

    // The flag is looked at on each call, so the same game object switches rows without being
    // built again.
    game.m_bExpansion = 1;
    EXPECT_EQ(rules.GetStartArea(area, pt), 40);
    EXPECT_EQ(area, CResRef("AR9000"));
    EXPECT_EQ(pt.x, 30);
    EXPECT_EQ(rules.GetStartOrientation(5), 4);
    game.m_bExpansion = 0;

    // The HEADER row is not a chapter: chapter 0 reads the row after it, ZERO.
    EXPECT_EQ(rules.LoadChapterRow(CResRef("CHAPTERS"), 0), (std::vector<LONG>{100, 101}));
    // 255 asks for the current chapter, taken from the game variable CHAPTER. This check must come
    // before the variable is added below; without it the chapter is 0.
    EXPECT_EQ(rules.LoadChapterRow(CResRef("CHAPTERS"), 255), (std::vector<LONG>{100, 101})); // no "CHAPTER"
    CVariable chapter;
    chapter.SetName("CHAPTER");
    chapter.m_intValue = 0x101; // cut to 8 bits
    game.GetVariables()->Add(&chapter);
    // 0x101 is 257, which leaves 1 in 8 bits, so row ONE answers.
    EXPECT_EQ(rules.LoadChapterRow(CResRef("CHAPTERS"), 255), (std::vector<LONG>{110, 111}));
}

namespace {

// A talk table whose entry N reads "tN" for every id the class and race texts use.
void OpenNumberedTalkTable(const CTempFolder& folder)
{
    // The highest id checked below is 40352, the female sorcerer, so the table needs one entry
    // more than that.
    std::vector<fixtures::TlkEntry> aEntries(40353);
    for (size_t i = 0; i < aEntries.size(); ++i)
        aEntries[i].sText = "t" + std::to_string(i);
    std::string sTlk = (folder.Path() / "dialog.tlk").string();
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(g_pTarsenSarnic->m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
}

// Reads a token by putting its name in angle brackets and letting the talk table replace it, since
// the class and race texts set tokens as a side effect.
std::string Token(const char* pszName)
{
    CString sText = CString("<") + pszName + ">";
    g_pTarsenSarnic->m_tlkTable.ResolveTokens(sText);
    return sText.GetString();
}

} // namespace

TEST(CRuleTables, NamesClassesRacesAndDescriptions)
{
    CRulesFixture fixture;
    // MYOWN has a title of -1, which marks it as having no text of its own; CUSTOM supplies the
    // title and description in its place.
    fixture.Tables()
        .Set("ScrpDesc", "TITLE", "WTASIGHT", "200")
        .Set("ScrpDesc", "DESCRIPTION", "WTASIGHT", "201")
        .Set("ScrpDesc", "TITLE", "MYOWN", "-1")
        .Set("ScrpDesc", "TITLE", "CUSTOM", "300")
        .Set("ScrpDesc", "DESCRIPTION", "CUSTOM", "301");
    fixture.Build();
    OpenNumberedTalkTable(fixture.Folder());
    const CRuleTables& rules = fixture.Rules();
    struct Case {
        const char* pszName;
        std::function<CString()> read;
        std::string sText, sMageSchool, sFighterType;
    };
    // Name and KitName return a function to be run later, so their arguments are captured by
    // value: the parameters are gone by the time the loop calls it.
    auto Name = [&](BYTE nClass, DWORD dwKit, DWORD dwFlags) {
        return [&rules, nClass, dwKit, dwFlags] {
            CString s;
            rules.GetClassNameText(nClass, dwKit, dwFlags, s);
            return s;
        };
    };
    // The last argument is inverted: FALSE asks for the female text, as the two sorcerer cases
    // show with t40352 and t32.
    auto KitName = [&](BYTE nClass, DWORD dwKit, DWORD dwFlags, BOOL bNotFemale) {
        return [&rules, nClass, dwKit, dwFlags, bNotFemale] {
            CString s;
            rules.GetClassKitNameText(nClass, dwKit, dwFlags, s, bNotFemale);
            return s;
        };
    };
    // An empty expected token means the call leaves that token alone. The kit name call sets the
    // mage school to t9987 where no school applies, but leaves it alone for two schools at once.
    // The fallen flag 0x200 outranks the paladin's kit and also replaces the fighter type.
    const Case aCases[] = {
        {"cleric kit 0x400000 named", KitName(3, 0x400000, 0, TRUE), "t38106", "t9987", "t16799"},
        {"cleric kit 0x400000 described", [&] { return FetchString(rules.GetClassHelpRef(3, 0x400000)); }, "t38125", "", ""},
        {"fallen paladin whatever its kit", KitName(7, 0x1, 0x200, TRUE), "t10371", "t9987", "t10371"},
        {"paladin kit", KitName(7, 0x2, 0, TRUE), "t36872", "t9987", "t16799"},
        {"wizard with two schools, kit name", KitName(11, 0xC0, 0, TRUE), "t1081", "", "t16799"},
        {"wizard with two schools, name", Name(11, 0xC0, 0), "t7203", "", "t10086"},
        {"wizard without a school, kit name", KitName(11, 0, 0, TRUE), "t1081", "t9987", "t16799"},
        {"wizard without a school, name", Name(11, 0, 0x400), "t7203", "", "t10365"},
        {"evoker", Name(11, 0x800, 0), "t7203", "t3015", "t10086"},
        {"female sorcerer", KitName(10, 0, 0, FALSE), "t40352", "t9987", "t16799"},
        {"male sorcerer", KitName(10, 0, 0, TRUE), "t32", "t9987", "t16799"},
        {"barbarian's fighter type", KitName(1, 0, 0, TRUE), "t34", "t9987", "t34"},
        {"no class from data", Name(12, 0, 0), "", "", "t10086"},
        {"gray dwarf", [&] { CString s; rules.GetRaceNameText(4, s, 2); return s; }, "t5382", "", ""},
        {"half-orc subrace from data", [&] { CString s; rules.GetRaceNameText(7, s, 1); return s; }, "", "", ""},
        {"chaotic neutral", [&] { CString s; rules.GetAlignmentNameText(0x32, s); return s; }, "t1109", "", ""},
        {"female", [&] { CString s; rules.GetGenderNameText(2, s); return s; }, "t1051", "", ""},
        {"druid spell button", [&] { return FetchString(rules.GetCasterClassButtonRef(4)); }, "t39737", "", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The tokens live in the shared talk table and outlast a case, so without this reset an
        // earlier value could pass for one just set.
        g_pTarsenSarnic->m_tlkTable.SetToken(CRuleTables::TOKEN_MAGESCHOOL, "");
        g_pTarsenSarnic->m_tlkTable.SetToken(CRuleTables::TOKEN_FIGHTERTYPE, "");
        // The look-up has to run before the two token checks, because it is what sets them.
        EXPECT_EQ(std::string(c.read().GetString()), c.sText);
        EXPECT_EQ(Token("MAGESCHOOL"), c.sMageSchool);
        EXPECT_EQ(Token("FIGHTERTYPE"), c.sFighterType);
    }

    CString sTitle, sDescription;
    rules.GetScriptDescription("MyOwn", sTitle, sDescription);
    EXPECT_EQ(sTitle, "t300");
    EXPECT_EQ(sDescription, "t301");
    // The token keeps the name as the caller spelled it, even where the texts came from CUSTOM.
    EXPECT_EQ(Token("script"), "MyOwn");
    rules.GetScriptDescription("wtasight", sTitle, sDescription);
    EXPECT_EQ(sTitle, "t200");
    EXPECT_EQ(Token("script"), "wtasight");
}

TEST(CRuleTables, FindsFeatAndSkillTexts)
{
    CRulesFixture fixture;
    // The cells are id, name and description. The rows bring a repeated id, a name of 0 and an id
    // that is not a number.
    fixture.Tables()
        .Row("Feats", "A", {"10", "500", "501"})
        .Row("Feats", "B", {"10", "600", "601"})
        .Row("Feats", "C", {"11", "0", "701"})
        .Row("Feats", "D", {"none", "800", "801"})
        .Row("Skills", "A", {"3", "900", "901"});
    fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    struct Case {
        const char* pszName;
        int nRead, nExpected;
    };
    // These values are read while the array is built, so the trace in the loop covers only the
    // comparison. Row D has no numeric id and answers with its own index, 3; row C at index 2
    // answers with its id, 11.
    const Case aCases[] = {
        {"the first duplicate wins", rules.GetFeatNameRef(10), 500},
        {"its description", rules.GetFeatDescriptionRef(10), 501},
        {"a 0 name", rules.GetFeatNameRef(11), -1},
        {"a 0 name leaves the description", rules.GetFeatDescriptionRef(11), 701},
        {"an id missing", rules.GetFeatNameRef(12), -1},
        {"a row without a number keeps its index", rules.GetFeatId(3), 3},
        {"a row id", rules.GetFeatId(2), 11},
        {"a skill", rules.GetSkillNameRef(3), 900},
        {"a skill's description", rules.GetSkillDescriptionRef(3), 901},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.nRead, c.nExpected);
    }
}

TEST(CRuleTables, ResolvesRandomTreasure)
{
    CRulesFixture fixture;
    // A "*" ends the candidates of a row. The _L and _V endings are grades, and an "up" cell asks
    // for a better grade of the same item instead of naming one.
    fixture.Tables()
        .Row("RT_NORM", "RTABC", {"ITEMA", "ITEMB", "ITEMC", "*"})
        .Row("RT_NORM", "RTONE", {"ITEMA"})
        .Row("RT_NORM", "RTSTAR", {"*", "ITEMA"})
        .Row("RT_NORM", "AXE_L", {"up"})
        .Row("RT_NORM", "SPEAR_L", {"UP2"})
        .Row("RT_NORM", "AXE_V", {"up"})
        .Row("RT_NORM", "AXE", {"up"})
        .Row("RT_NORM", "RTNEXT", {"RTONE"})
        .Row("RT_NORM", "RTPING", {"RTPONG"})
        .Row("RT_NORM", "RTPONG", {"RTPING"})
        .Row("RT_NORM", "RTNORM", {"ITEMN"})
        .Row("RT_STRM", "RTSTRM", {"ITEMS"});
    COrvGame& game = fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    // The pick is random, so it is repeated. Of the three names ahead of the "*" only the first
    // two are accepted. The lower-case name also shows that rows are found without regard to case.
    for (int i = 0; i < 50; ++i) {
        CString sName = "rtabc";
        EXPECT_TRUE(rules.ResolveRandomTreasure(sName));
        EXPECT_TRUE(sName == "ITEMA" || sName == "ITEMB") << sName.GetString();
    }
    struct Case {
        const char* pszName;
        const char* pszIn;
        LONG nNightmare;
        BOOL bResult;
        const char* pszOut;
    };
    // An upgrade keeps the base name and climbs: one step takes L to m, two take it to r. At the
    // top grade, or with no grade, the result is no_drop, still reported as TRUE. A result that is
    // itself a row is resolved again, and a cycle ends in no_drop. FALSE means no row was found
    // and the name is untouched.
    const Case aCases[] = {
        {"one candidate", "RTONE", 0, TRUE, "ITEMA"},
        {"a first cell *", "RTSTAR", 0, TRUE, "*"},
        {"the bare upgrade cell", "AXE_L", 0, TRUE, "AXE_m"},
        {"step 2", "SPEAR_L", 0, TRUE, "SPEAR_r"},
        {"the top grade", "AXE_V", 0, TRUE, "no_drop"},
        {"no grade", "AXE", 0, TRUE, "no_drop"},
        {"a row naming a row", "RTNEXT", 0, TRUE, "ITEMA"},
        {"a two-row cycle ends", "RTPING", 0, TRUE, "no_drop"},
        {"not a row", "SWORD", 0, FALSE, "SWORD"},
        {"the hardest mode's own row", "RTSTRM", 1, TRUE, "ITEMS"},
        {"the hardest mode ignores the other table", "RTNORM", 1, FALSE, "RTNORM"},
        {"the normal mode ignores the hardest table", "RTSTRM", 0, FALSE, "RTSTRM"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Set on the existing game: the mode picks between the two tables at each call, and
        // neither table falls back to the other.
        game.m_nNightmareMode = c.nNightmare;
        CString sName = c.pszIn;
        EXPECT_EQ(rules.ResolveRandomTreasure(sName), c.bResult);
        EXPECT_EQ(std::string(sName.GetString()), c.pszOut);
    }
}

// Cells at the 32-bit limits: sums and products are held there, and a huge dice count ends.
TEST(CRuleTables, HoldsHostileNumbersAtTheLimits)
{
    CRulesFixture fixture;
    const std::string sMax = "2147483647";
    fixture.Tables()
        .Set("HPWar", "SIDES", "2", sMax).Set("HPWar", "ROLLS", "2", sMax)
        .Set("HPWar", "SIDES", "3", sMax).Set("HPWar", "ROLLS", "3", sMax)
        .Set("SaveWar", "WILL", "1", sMax)
        .Set("SaveWiz", "WILL", "1", sMax)
        .Set("StrtGold", "SIDES", "FIGHTER", sMax).Set("StrtGold", "ROLLS", "FIGHTER", sMax)
        .Set("StrtGold", "MODIFIER", "FIGHTER", sMax).Set("StrtGold", "MULTIPLIER", "FIGHTER", sMax)
        .Row("BAATFGT", "1", {sMax})
        .Row("BAATMAG", "1", {sMax})
        .Row("MxDrdShp", "1", {sMax});
    COrvGame& game = fixture.Build();
    const CRuleTables& rules = fixture.Rules();
    CDerivedStats stats = Levels({{5, 1}, {11, 1}});
    // Two saves at the maximum would wrap to -2 in 32 bits; the sum has to be held. The full
    // saving throw then cuts it to 40.
    EXPECT_EQ(rules.GetClassSavingThrow(stats, CRuleTables::WILL), INT32_MAX);
    EXPECT_EQ(rules.GetSavingThrow(Selector(0x410), stats, 0, CRuleTables::WILL), 40);

    CGameSprite sprite;
    sprite.SetAIType(Selector(0x410));
    sprite.m_derivedStats = stats;
    int nBonus = 0, nAttacks = 0, nStep = 0;
    rules.GetBaseAttackBonus(&sprite, nBonus, nAttacks, nStep, FALSE);
    EXPECT_EQ(nBonus, INT32_MAX);
    // The held bonus would give hundreds of millions of attacks; the limit of four still applies.
    EXPECT_EQ(nAttacks, 4);
    EXPECT_EQ(rules.RollStartingGold(&sprite), INT32_MAX);

    // Two levels are gained with at least 1 point each, hence 2. The exact total depends on the
    // rolls, so only this lower bound is checked.
    EXPECT_GE(rules.GetHitPointGain(Levels({{5, 1}}), Levels({{5, 3}})), 2); // rolled, and it ends
    game.m_cOptions.m_bMaxHP = 1;
    // The dice's maximum is rolls times sides, about 4.6e18, far beyond 32 bits, so it is held at
    // the limit.
    EXPECT_EQ(rules.GetHitPointGain(Levels({{5, 1}}), Levels({{5, 3}})), INT32_MAX);
    CCreatureFileBaseStats druid;
    druid.SetClassLevel(4, 1);
    druid.SetU8(CCreatureFileBaseStats::FEAT_EXTRA_SHAPESHIFTING, 2);
    // The table's count is already the largest value, so uses added for the two ranks of the feat
    // must not wrap it.
    EXPECT_EQ(rules.GetWildShapeCount(druid, 1), INT32_MAX);
    // The true difference is far below zero and gives 0; 32-bit wrapping would have produced 1.
    EXPECT_EQ(CRuleTables::ClampedSubtract(INT32_MIN, INT32_MAX, 2), 0);
    // The sum of the two is 4294967294. Wrapped to 32 bits it is -2, and the average would come
    // out as -1.
    EXPECT_EQ(CRuleTables::GetAverage(INT32_MAX, INT32_MAX), INT32_MAX);
}
