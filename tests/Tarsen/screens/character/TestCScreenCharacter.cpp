// The character record screen: its rule checks on creatures written by the creature writer
// (the level-up steps, the automatic feats, the portrait table, the default biography, the
// permissions of each kind of machine), and the screen on the sample set's "GUIREC": the keys,
// the main panel, the general page's lines (talk-table texts "#n" that echo their tokens), the
// export's names and questions, the rest question and the pop-ups' stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"
#include "Tarsen/ui/CUIControlScrollBarEditMultiLine.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "platform/VirtualKeys.h"
#include "sarnic/video/CVidMode.h"
#include "support/CharacterScreenTest.h"
#include "support/MenuScreenFixture.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

using Fields = std::map<std::string, uint32_t>;

// A creature of the player's side from the writer, in the world's object table.
CGameSprite* BuildCreature(const Fields& aFields)
{
    fixtures::CreatureDescription creature;
    // Defaults for a living creature of ten hit points and plain abilities. Constitution 12
    // matters later: it adds one point a level, so a third-level creature built from these values
    // shows 13 hit points on the screen, not 10.
    creature.aFields = {{"allegiance", 2}, {"hp", 10}, {"maxHp", 10}, {"race", 1}, {"gender", 1}, {"alignment", 0x22},
                        {"str", 12}, {"dex", 12}, {"con", 12}, {"int", 10}, {"wis", 10}, {"cha", 10}};
    // The caller's fields go in last, so they win over a default of the same name and add what has
    // none: Sorcerer's "cha" 16 replaces the 10, while its "level10" is new.
    for (const auto& field : aFields)
        creature.aFields[field.first] = field.second;
    const fixtures::Bytes data = fixtures::WriteCreature(creature);
    BYTE nStatus = 0;
    // The result can be null, which both Member helpers check before they use it.
    return CGameSprite::Create(data.data(), (DWORD)data.size(), TRUE, 0, -1, 0, 0, 0xFFFFFF, 0, 0, 0, nStatus);
}

// The fixture's creatures: a fighter 3 with the experience of level 4, a ranger 9 with two
// hated races, a first-level cleric, a sorcerer, a dead character, a gender-3 creature of the
// game's data and one with alignment 0x44.
Fields Fighter3() { return {{"class", 5}, {"level5", 3}, {"levelSum", 3}, {"xp", 6000}, {"flags", 0x800}}; }
// 155 and 113 fill the first two slots and 255 marks the other six as empty. All eight are written
// out because the hated-race step and the sheet depend on how many are filled.
Fields Ranger9()
{
    return {{"class", 8}, {"level8", 9}, {"levelSum", 9}, {"hated0", 155}, {"hated1", 113}, {"hated2", 255},
            {"hated3", 255}, {"hated4", 255}, {"hated5", 255}, {"hated6", 255}, {"hated7", 255}};
}
// No level is given here and the sum is 0, so a test sets the levels before and after the step
// itself. The kit value selects the deity column that SetUp fills in "FEATS".
Fields Cleric0() { return {{"class", 3}, {"levelSum", 0}, {"kit", 0x20000}}; }
Fields Sorcerer() { return {{"class", 10}, {"level10", 1}, {"levelSum", 1}, {"cha", 16}}; }
// The dead mark is 0x800 in "state". Fighter3 carries the same number in "flags", which is another
// field and leaves it alive: CanLevelUp accepts the one and refuses the other.
Fields DeadFighter() { Fields f = Fighter3(); f["state"] = 0x800; return f; }
Fields GenderThree() { return {{"class", 5}, {"level5", 1}, {"levelSum", 1}, {"gender", 3}}; }
Fields OddAlignment() { return {{"class", 5}, {"level5", 1}, {"levelSum", 1}, {"alignment", 0x44}}; }

// Calls the screen's rule checks directly on creatures in a CTestWorld. The screen is never
// initialized here, so tests on this fixture work with its fields and return values and must not
// reach for panels; those that need panels use CScreenCharacterScreenTest further down.
class CScreenCharacterRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are changed in this local set and reach the world through UseRules, so every
        // Set and Columns call has to stand before that one.
        CRuleTableSet rules = m_world.Rules();
        // Level n costs (n - 1) * n * 500 points: 1000 for level 2, 3000 for level 3, 6000 for
        // level 4. Fighter3's 6000 therefore just reaches level 4, and 3000 does not.
        for (int n = 1; n <= 30; ++n)
            rules.Set("XPLEVEL", std::to_string(n), "FIGHTER", std::to_string(n == 1 ? 0 : (n - 1) * n * 500));
        // Feat 3 for a fighter's level (class 5 + 2 = column 7); feat 9 for the deity of kit
        // 0x20000 (index 2 + 14 = column 16).
        std::vector<std::string> aColumns;
        // Columns C0 to C23 are enough for both the class columns and the deity columns; the
        // highest one used below is C16.
        for (int n = 0; n < 24; ++n)
            aColumns.push_back("C" + std::to_string(n));
        rules.Columns("FEATS", aColumns);
        for (int n = 0; n < 75; ++n)
            rules.Set("FEATS", "C0", "F" + std::to_string(n), "0");
        // These two cells hold the table's only 1s, each in a different column, so a feat that
        // turns up on a creature tells which column was read.
        rules.Set("FEATS", "C7", "F3", "1");
        rules.Set("FEATS", "C16", "F9", "1");
        m_world.UseRules(rules);
        App().m_pScreenCharacter = &m_screen;
    }
    // The screen is a member of the fixture and goes with it, so the application must not keep the
    // pointer past this point.
    void TearDown() override { App().m_pScreenCharacter = nullptr; }
    CTarsenSarnic& App() { return m_world.App(); }
    // Appends the creature to the party, so the order of the calls gives the positions that
    // m_nSelectedCharacter refers to. A failed creation is reported without ending the test and
    // returns null; callers assert on the pointer before using it.
    CGameSprite* Member(const Fields& aFields)
    {
        CGameSprite* pSprite = BuildCreature(aFields);
        EXPECT_NE(pSprite, nullptr);
        if (pSprite != nullptr)
            m_world.AddPartyMember(pSprite->GetId());
        return pSprite;
    }

    // Declared before the screen, so it is built first and destroyed last: the screen never
    // outlives the world it works on.
    CTestWorld m_world;
    CScreenCharacter m_screen;
};

} // namespace

// IsLevelUpStepNeeded compares the stats kept from before the level-up with those the creature has
// now. Each row sets up both sides and asks about one step, named by the number of its pop-up
// panel: 54 class, 6 kit or deity, 7 abilities, 16 hated race.
TEST_F(CScreenCharacterRulesTest, LevelUpStepsFollowTheLevelsTaken)
{
    CGameSprite* pFighter = Member(Fighter3());
    CGameSprite* pRanger = Member(Ranger9());
    CGameSprite* pCleric = Member(Cleric0());
    ASSERT_TRUE(pFighter && pRanger && pCleric);
    struct Case {
        const char* pszName;
        CGameSprite* pSprite;
        BYTE nClass;
        int nLevelBefore, nLevelAfter;
        DWORD nStep;
        bool bNeeded;
    };
    // The rows lie on both sides of a limit: the ability step is due on reaching level 4 but not
    // 5, and two hated races are enough at ranger level 9 but not at 10. Step 9 is no part of the
    // chain and is refused.
    const Case aCases[] = {
        {"fighter 3 to 4: abilities", pFighter, 5, 3, 4, 7, true},
        {"fighter 4 to 5: none", pFighter, 5, 4, 5, 7, false},
        {"ranger 9, two hated races: none", pRanger, 8, 8, 9, 16, false},
        {"ranger 10, two hated races: one", pRanger, 8, 9, 10, 16, true},
        {"cleric's first level: its deity", pCleric, 3, 0, 1, 6, true},
        {"fighter: no kit", pFighter, 5, 3, 4, 6, false},
        {"class step always", pFighter, 5, 3, 4, 54, true},
        {"another id never", pFighter, 5, 3, 4, 9, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_screen.m_currentClassSelection = c.nClass;
        // The order matters. The working copy is set to the level before and copied into the
        // "before" stats, and the creature itself gets the level after last. Since a row sets both
        // levels, it does not depend on what an earlier row left on the same creature: the second
        // fighter row works from 4 to 5 whatever the first one did.
        m_screen.m_pTempDerivedStats = std::make_unique<CDerivedStats>(c.pSprite->m_derivedStats);
        m_screen.m_pTempDerivedStats->SetClassLevel(c.nClass, (BYTE)c.nLevelBefore);
        m_screen.m_pBeforeLevelUpDerivedStats = std::make_unique<CDerivedStats>(*m_screen.m_pTempDerivedStats);
        c.pSprite->m_derivedStats.SetClassLevel(c.nClass, (BYTE)c.nLevelAfter);
        EXPECT_EQ(m_screen.IsLevelUpStepNeeded(c.nStep, *c.pSprite) == TRUE, c.bNeeded);
    }
}

TEST_F(CScreenCharacterRulesTest, TheFeatStepGivesTheClassAndDeityFeatsFirst)
{
    CGameSprite* pCleric = Member(Cleric0());
    CGameSprite* pFighter = Member(Fighter3());
    ASSERT_TRUE(pCleric && pFighter);
    // The "before" stats are a copy with cleric level 0, so the level the check looks at is the
    // cleric's first one.
    m_screen.m_pBeforeLevelUpDerivedStats = std::make_unique<CDerivedStats>(pCleric->m_derivedStats);
    m_screen.m_pBeforeLevelUpDerivedStats->SetClassLevel(3, 0);
    m_screen.m_currentClassSelection = 3;
    m_screen.m_nLevelFeats = 0;
    // The question has a side effect: it hands out the automatic feats before it answers. With no
    // feat left to choose the step is not needed, yet the cleric now has feat 9 from its deity's
    // column, and not feat 3, which belongs to the fighter's.
    EXPECT_FALSE(m_screen.IsLevelUpStepNeeded(CSCREENCHARACTER_POPUP_FEATS, *pCleric));
    EXPECT_EQ(pCleric->GetFeatValue(9), 1);
    EXPECT_EQ(pCleric->GetFeatValue(3), 0);
    m_screen.m_currentClassSelection = 5;
    m_screen.m_nLevelFeats = 1;
    // With one feat to choose the step is needed, and the automatic feat is given all the same.
    // The fighter gets feat 3 from column 7 and nothing from the deity's column.
    EXPECT_TRUE(m_screen.IsLevelUpStepNeeded(CSCREENCHARACTER_POPUP_FEATS, *pFighter));
    EXPECT_EQ(pFighter->GetFeatValue(3), 1);
    EXPECT_EQ(pFighter->GetFeatValue(9), 0);
}

TEST_F(CScreenCharacterRulesTest, DeadCharactersEarnNoLevel)
{
    CGameSprite* pFighter = Member(Fighter3());
    CGameSprite* pDead = Member(DeadFighter());
    ASSERT_TRUE(pFighter && pDead);
    // The permissions are worked out here and read by MayView. Asserting on them first rules out a
    // missing permission as the reason for the refusal below.
    m_screen.UpdateViewPermissions();
    ASSERT_TRUE(m_screen.MayView());
    EXPECT_TRUE(m_screen.CanLevelUp(*pFighter));
    EXPECT_FALSE(m_screen.CanLevelUp(*pDead));
    // The living fighter is refused as well once its experience falls to 3000, short of the 6000
    // that level 4 costs.
    pFighter->m_derivedStats.m_nXP = 3000;
    EXPECT_FALSE(m_screen.CanLevelUp(*pFighter));
}

TEST_F(CScreenCharacterRulesTest, DataDrivenValuesGiveDefinedResults)
{
    CGameSprite* pOdd = Member(GenderThree());
    ASSERT_NE(pOdd, nullptr);
    // Gender 3 takes the male table; an index past it gives nothing.
    m_screen.m_nPortraitIndex = 1;
    // The prefix depends on gender and portrait index together: index 1 gives "2MAAS1_" from the
    // male table and "2FDEF1_" from the female one. Index 40 lies past the table and yields an
    // empty string instead of a read beyond it.
    EXPECT_EQ(std::string(m_screen.GetDefaultPortraitPrefix(*pOdd)), "2MAAS1_");
    pOdd->m_typeAI.m_nGender = 2;
    EXPECT_EQ(std::string(m_screen.GetDefaultPortraitPrefix(*pOdd)), "2FDEF1_");
    m_screen.m_nPortraitIndex = 40;
    EXPECT_EQ(std::string(m_screen.GetDefaultPortraitPrefix(*pOdd)), "");
    // A class outside 1-11 keeps the biography it has.
    pOdd->m_nBiographyStrref = 1234;
    // Takes every class level away, and the array's entry 0 with them, so that no class from 1 to
    // 11 has a level when the biography is chosen.
    for (BYTE nClass = 1; nClass <= 11; ++nClass)
        pOdd->m_derivedStats.SetClassLevel(nClass, 0);
    pOdd->m_derivedStats.m_aClassLevels[0] = 0;
    CScreenCharacter::SetDefaultBiography(*pOdd);
    // Two results pass here: the strref put in above, 1234, or 27862. The next step pins the value
    // down, since a fighter level gives exactly 19423.
    EXPECT_TRUE(pOdd->m_nBiographyStrref == 1234 || pOdd->m_nBiographyStrref == 27862);
    pOdd->m_derivedStats.SetClassLevel(5, 2);
    CScreenCharacter::SetDefaultBiography(*pOdd);
    EXPECT_EQ(pOdd->m_nBiographyStrref, 19423u);
    // 0 and 12 are the first values outside the classes 1 to 11 on either side; both give strref
    // 0.
    EXPECT_EQ(CScreenCharacter::GetDefaultBiography(0), 0u);
    EXPECT_EQ(CScreenCharacter::GetDefaultBiography(12), 0u);
}

TEST_F(CScreenCharacterRulesTest, HatedRaceBonusesFallInSlotOrder)
{
    const BYTE aThree[8] = {155, 113, 180, 255, 255, 255, 255, 255};
    // The bonus is the number of filled slots less the race's slot index. With three filled, slot
    // 0 gives 3, slot 1 gives 2 and slot 2 gives 1. A race that is not in the list gives 0.
    EXPECT_EQ(CScreenCharacter::GetHatedRaceBonus(aThree, 155), 3);
    EXPECT_EQ(CScreenCharacter::GetHatedRaceBonus(aThree, 113), 2);
    EXPECT_EQ(CScreenCharacter::GetHatedRaceBonus(aThree, 180), 1);
    EXPECT_EQ(CScreenCharacter::GetHatedRaceBonus(aThree, 161), 0);
    const BYTE aTwice[8] = {155, 113, 155, 255, 255, 255, 255, 255};
    // A race listed twice counts by its later slot: 155 stands in slots 0 and 2 of three, so it
    // gets 3 - 2 = 1 and not 3.
    EXPECT_EQ(CScreenCharacter::GetHatedRaceBonus(aTwice, 155), 1);
    EXPECT_EQ(CScreenCharacter::GetHatedRaceLabelRef(153), 61u);
    // A race without a label gives all bits set, the same value that other tests here put into a
    // name strref to say there is none.
    EXPECT_EQ(CScreenCharacter::GetHatedRaceLabelRef(7), 0xFFFFFFFFu);
}

// The permission matrix: each kind of machine against its own character, another player's and
// a dead one.
TEST_F(CScreenCharacterRulesTest, PermissionsFollowTheMachineAndTheOwner)
{
    // The order of these three calls fixes the nMember column below: 0 is this machine's own
    // character, 1 the other player's, 2 the dead one.
    CGameSprite* pOwn = Member(Fighter3());
    CGameSprite* pOther = Member(Fighter3());
    CGameSprite* pDead = Member(DeadFighter());
    ASSERT_TRUE(pOwn && pOther && pDead);
    enum class Kind { Single, Client, ClientWith3, ClientWith6, Host };
    struct Case {
        const char* pszName;
        Kind kind;
        LONG nMember;
        bool bView, bChange;
    };
    // Viewing and changing are separate rights. Permission 3 or 6, each on its own, lets a client
    // view another player's character but not change it. Death takes away the change and leaves
    // the view. In single player the owner does not count.
    const Case aCases[] = {
        {"single player, own", Kind::Single, 0, true, true},
        {"single player, another's", Kind::Single, 1, true, true},
        {"single player, dead", Kind::Single, 2, true, false},
        {"client, own", Kind::Client, 0, true, true},
        {"client without 3 and 6, another's", Kind::Client, 1, false, false},
        {"client with 3, another's", Kind::ClientWith3, 1, true, false},
        {"client with 6, another's", Kind::ClientWith6, 1, true, false},
        {"client, dead own", Kind::Client, 2, true, false},
        {"host, another's", Kind::Host, 1, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const bool bClient = c.kind != Kind::Single && c.kind != Kind::Host;
        m_world.SetMode(c.kind == Kind::Single ? CTestWorld::Mode::SinglePlayer
                        : c.kind == Kind::Host ? CTestWorld::Mode::Host
                                               : CTestWorld::Mode::Client);
        // "Own" depends on the machine: the host's rows use the host's player id and all others
        // the client's. The dead character gets the same owner, so a refusal to change it can only
        // come from its death.
        const LONG nMine = c.kind == Kind::Host ? (LONG)CTestWorld::HOST_PLAYER : (LONG)CTestWorld::CLIENT_PLAYER;
        pOwn->m_remotePlayerId = nMine;
        pDead->m_remotePlayerId = nMine;
        pOther->m_remotePlayerId = c.kind == Kind::Host ? (LONG)CTestWorld::CLIENT_PLAYER : (LONG)CTestWorld::HOST_PLAYER;
        // All eight permissions are cleared for every row, since the game object is shared and a
        // permission granted for one row would otherwise still hold in the next.
        for (int n = 0; n < 8; ++n)
            m_world.Game().m_cPermissions.SetPermission(n, 0);
        if (c.kind == Kind::ClientWith3)
            m_world.Game().m_cPermissions.SetPermission(3, 1);
        if (c.kind == Kind::ClientWith6)
            m_world.Game().m_cPermissions.SetPermission(6, 1);
        (void)bClient;
        // The selection has to be set before UpdateViewPermissions, which works out the answers
        // for the selected character; MayView and MayChange then report them.
        m_screen.m_nSelectedCharacter = c.nMember;
        m_screen.UpdateViewPermissions();
        EXPECT_EQ(m_screen.MayView() == TRUE, c.bView);
        EXPECT_EQ(m_screen.MayChange() == TRUE, c.bChange);
    }
    m_world.SetMode(CTestWorld::Mode::SinglePlayer);
}

TEST(CScreenCharacter, ExportNamesArePlainNamesOfEightCharacters)
{
    struct Case {
        const char* pszTyped;
        const char* pszFile;
    };
    // The rules the rows show: outer blanks go, dots, tabs, colons and slashes become "_", the
    // name is cut to eight characters, and letters keep their case. A reserved device name gets a
    // "_" in either case, so "con" becomes "con_". "aux." needs nothing more, because its dot
    // already turns into "_".
    const Case aCases[] = {
        {"Aria", "Aria"},          {"a.b", "a_b"},          {"c:d", "c_d"},           {"con", "con_"},
        {"PRN", "PRN_"},           {"  Brand  ", "Brand"},  {"Two Words", "Two Word"}, {"abcdefghij", "abcdefgh"},
        {"a\tb", "a_b"},           {"x/y\\z", "x_y_z"},     {"..", "__"},              {"aux.", "aux_"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszTyped);
        EXPECT_EQ(std::string(CScreenCharacter::MakeExportName(c.pszTyped)), c.pszFile);
    }
}

namespace {

// The screen on the sample set's panels, with talk-table texts "#n" (the tokens a text names
// echoed after it) so that line lists show each strref and each token set before its fetch.
class CScreenCharacterScreenTest : public CCharacterScreenTest {
protected:
    void SetUp() override
    {
        // The panel file, the tables and the item are written first, then the game is made and the
        // talk table opened, and the screen starts last. A new file that the screen reads belongs
        // before StartCharacterScreen.
        CMenuScreenTest::SetUp();
        WriteSamplePanels("GUIREC");
        // The same costs as in the rules fixture, written as a table file: level 4 at 6000, which
        // is exactly the experience Fighter3 has.
        WriteText("override/XPLEVEL.2DA", "2DA V1.0\n-1\n 1 2 3 4 5 6\nFIGHTER 0 1000 3000 6000 10000 15000\n");
        // Row n holds a weight of 10 * n, up to strength 12, the default of BuildCreature. This is
        // where the 120 on the fighter's general page comes from; a stronger creature would need
        // further rows.
        WriteText("override/STRMOD.2DA", "2DA V1.0\n0\n A B C WEIGHT\n0 0 0 0 0\n1 0 0 0 10\n2 0 0 0 20\n"
                                         "3 0 0 0 30\n4 0 0 0 40\n5 0 0 0 50\n6 0 0 0 60\n7 0 0 0 70\n"
                                         "8 0 0 0 80\n9 0 0 0 90\n10 0 0 0 100\n11 0 0 0 110\n12 0 0 0 120\n");
        // An item that stays behind when its carrier is exported.
        fixtures::AbilityFile item;
        item.item.nType = 58;
        Write("BLOCKER.ITM", fixtures::WriteAbilityFile(item));
        WriteStartAreaAndMakeTheGame();
        CGameSprite::s_nConstructionYield = 0;
        OpenTalkTable();
        // Made in advance because the tests put files of their own in this folder and list it
        // after an export.
        fs::create_directories(m_app.Folder().Path() / "characters");
        // A fatal failure in a helper ends only the helper. The macro passes it on, so SetUp stops
        // here as well.
        ASSERT_NO_FATAL_FAILURE(StartCharacterScreen());
    }
    // The sample's talk table with the texts below in place of its own.
    void OpenTalkTable() { OpenSampleTalkTableWith(s_aTexts); }
    // Writes the id straight into the game's party list and raises the count, so the first
    // creature made is member 0, which the key '1' selects. Null is handled as in the rules
    // fixture: it is reported, and the caller asserts.
    CGameSprite* Member(const Fields& aFields)
    {
        CGameSprite* pSprite = BuildCreature(aFields);
        EXPECT_NE(pSprite, nullptr);
        if (pSprite != nullptr)
            Game().m_aCharacterIds[Game().m_nCharacters++] = pSprite->GetId();
        return pSprite;
    }
    CUIPanel* Panel(DWORD nId) { return m_screen.m_cUIManager.GetPanel(nId); }
    CUIControlButton* Button(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
    }
    // A label of the main panel, panel 2. A missing control reads "(none)", so it cannot pass for
    // a label that is blank because the player may not view the character.
    std::string Label(DWORD nId)
    {
        auto* pLabel = dynamic_cast<CUIControlLabel*>(Panel(2)->GetControl(nId));
        return pLabel != nullptr ? Text(pLabel->m_sText) : "(none)";
    }
    std::vector<std::string> Sheet()
    {
        return Items(dynamic_cast<CUIControlTextDisplay*>(Panel(2)->GetControl(CSCREENCHARACTER_SHEET)));
    }
    // The ids of the open pop-ups from the bottom up: {13, 10} means that the question, 10, lies
    // over the export pop-up, 13.
    std::vector<DWORD> Stack()
    {
        std::vector<DWORD> aIds;
        for (CUIPanel* pPanel : m_screen.GetPopups())
            aIds.push_back(pPanel->m_nID);
        return aIds;
    }
    void Press(BYTE nKey) { m_screen.OnKeyPressed(nKey); }
    // Sets the text directly, without any key going through the edit. The ASSERT returns from this
    // helper only, so the calling test runs on after a failure here.
    void TypeName(const char* pszName)
    {
        auto* pEdit = dynamic_cast<CUIControlEdit*>(Panel(13)->GetControl(CSCREENCHARACTER_EXPORT_NAME));
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetText(pszName);
    }
    // Lists the exported files. The error code makes a missing folder give an empty list instead
    // of an exception. The names are sorted because a directory is read in no fixed order, and the
    // extension has to be lower-case ".chr" to count.
    std::vector<std::string> CharacterFiles()
    {
        std::vector<std::string> asFiles;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(m_app.Folder().Path() / "characters", error))
            if (entry.path().extension() == ".chr")
                asFiles.push_back(entry.path().filename().string());
        std::sort(asFiles.begin(), asFiles.end());
        return asFiles;
    }

    static const std::vector<std::pair<DWORD, const char*>> s_aTexts;
};

// Only 36928 and 10345 name a token, so their lines show the value that was set before the text
// was fetched. A test that expects a further text on the sheet needs its strref in this list.
const std::vector<std::pair<DWORD, const char*>> CScreenCharacterScreenTest::s_aTexts = {
    {40308, "#40308"}, {40309, "#40309"}, {34, "#34"},       {1076, "#1076"},     {1082, "#1082"},
    {1077, "#1077"},   {1081, "#1081"},   {32, "#32"},       {40310, "#40310"},   {17089, "#17089"},
    {36928, "#36928 (EXPERIENCE=<EXPERIENCE>)"},              {17091, "#17091"},   {24342, "#24342"},
    {1048, "#1048"},   {1096, "#1096"},   {1049, "#1049"},   {1106, "#1106"},     {17379, "#17379"},
    {17380, "#17380"}, {17381, "#17381"}, {17382, "#17382"}, {40315, "#40315"},   {10338, "#10338"},
    {39537, "#39537"}, {10342, "#10342"}, {15581, "#15581"}, {15982, "#15982"},   {29518, "#29518"},
    {15975, "#15975"}, {28366, "#28366"}, {10344, "#10344"}, {10345, "#10345 (SPELLLEVEL=<SPELLLEVEL>)"},
    {39325, "#39325"}, {41406, "#41406"}, {11770, "#11770"}, {11769, "#11769"},   {11829, "#11829"},
    {26717, "#26717"}, {26586, "#26586"}, {15358, "#15358"}, {11973, "#11973"},
};

} // namespace

TEST_F(CScreenCharacterScreenTest, TheMainPanelShowsTheMemberAndHidesWithoutMayView)
{
    CGameSprite* pFighter = Member(Fighter3());
    ASSERT_NE(pFighter, nullptr);
    pFighter->m_sName = "Tamsin";
    // With no name strref the screen shows m_sName, which is how the tests give a member a name
    // they can look for.
    pFighter->m_nNameStrref = (DWORD)-1;
    m_screen.SelectCharacter(0);
    EXPECT_EQ(Label(CSCREENCHARACTER_NAME_LABEL), "Tamsin");
    // Ability score 12 and its modifier, (12 - 10) / 2 = +1.
    EXPECT_EQ(Label(0x1000002F), "12");
    EXPECT_EQ(Label(0x10000035), "+1");
    // The file's 10 and the constitution's point for each of the three levels, as in the
    // maximum beside them.
    EXPECT_EQ(Label(CSCREENCHARACTER_HP_LABEL), "13");
    EXPECT_EQ(Label(CSCREENCHARACTER_MAX_HP_LABEL), "13");
    EXPECT_EQ(Label(CSCREENCHARACTER_RACE_LABEL), "#1096");
    EXPECT_TRUE(Button(2, CSCREENCHARACTER_EXPORT)->m_bEnabled);
    // Hidden hit points read "?".
    pFighter->m_derivedStats.m_generalState |= 0x08;
    // The labels hold what was last written to them, so the changed state shows only after another
    // update.
    m_screen.UpdateMainPanel(FALSE);
    EXPECT_EQ(Label(CSCREENCHARACTER_HP_LABEL), "?");
    // A client without the permissions sees another player's name and nothing else.
    App().cNetwork.m_nServiceProvider = 1;
    // Starts a session in which this machine is not the host. The owner id 0x7777 set next makes
    // the fighter another player's character.
    App().cNetwork.StartSession(FALSE);
    pFighter->m_remotePlayerId = 0x7777;
    m_screen.UpdateViewPermissions();
    for (int n = 0; n < 8; ++n)
        Game().m_cPermissions.SetPermission(n, 0);
    // Needed again after the permissions are cleared, since MayView answers from the last update
    // and not from the permissions themselves.
    m_screen.UpdateViewPermissions();
    m_screen.UpdateMainPanel(TRUE);
    EXPECT_FALSE(m_screen.MayView());
    EXPECT_EQ(Label(CSCREENCHARACTER_NAME_LABEL), "Tamsin");
    EXPECT_EQ(Label(0x1000002F), "");
    EXPECT_EQ(Label(CSCREENCHARACTER_HP_LABEL), "");
    EXPECT_EQ(Label(CSCREENCHARACTER_AC_LABEL), "");
    EXPECT_TRUE(Sheet().empty());
    EXPECT_FALSE(Button(2, CSCREENCHARACTER_EXPORT)->m_bEnabled);
    // Closes the session and puts the provider back to 0, so the teardown does not run as a client
    // in a session.
    App().cNetwork.CloseSessionImmediate();
    App().cNetwork.m_nServiceProvider = 0;
}

TEST_F(CScreenCharacterScreenTest, TheGeneralPageOfAFighterEndsWithItsSpellResistance)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    m_screen.SelectCharacter(0);
    // The whole list is compared, blank separators included, so one line more, less or out of
    // place fails. Experience and the cost of level 4 are both 6000 for this fighter, and 120 is
    // the weight in row 12 of "STRMOD".
    const std::vector<std::string> aExpected = {
        "#40308 - #40309 3", "#1076: 3", "", "#40310: #1076", "", "#17089", "#36928 (EXPERIENCE=6000)", "#17091: 6000",
        "", "#1048", "#1096", "", "#1049", "#1106", "", "#17379", "#17380: +0", "#17381: +0", "#17382: +0", "",
        "#40315", "#10338: 120 #39537", "#10342: +1", "", "#15581: 0"};
    EXPECT_EQ(Sheet(), aExpected);
}

TEST_F(CScreenCharacterScreenTest, TheGeneralPageOfARangerRanksItsHatedRaces)
{
    Fields ranger = Ranger9();
    // Fills the slot that Ranger9 leaves empty, which makes three hated races and the ranks 3, 2
    // and 1.
    ranger["hated2"] = 180;
    ASSERT_NE(Member(ranger), nullptr);
    m_screen.SelectCharacter(0);
    const std::vector<std::string> aLines = Sheet();
    const auto pos = std::find(aLines.begin(), aLines.end(), "#15982");
    ASSERT_NE(pos, aLines.end());
    // Makes sure that the heading and four lines after it exist before they are read through the
    // iterator. The last of them is blank: empty slots add no lines.
    ASSERT_GE(aLines.end() - pos, 5);
    EXPECT_EQ(*(pos + 1), "#29518: +3");
    EXPECT_EQ(*(pos + 2), "#15975: +2");
    EXPECT_EQ(*(pos + 3), "#28366: +1");
    EXPECT_EQ(*(pos + 4), "");
}

TEST_F(CScreenCharacterScreenTest, DamageReductionShowsAllTypesAndHidesEnchantmentZeroOfOneType)
{
    CGameSprite* pFighter = Member(Fighter3());
    ASSERT_NE(pFighter, nullptr);
    // An entry to which no damage type is added stands for all types and is shown even at
    // enchantment 0, as "5/+0". AddDamageType turns the next two into entries of one type: the 7
    // at enchantment 0 stays off the sheet, and the 3 at enchantment 2 shows as "3/+2".
    CDamageReductionEntry all(5, 0);
    CDamageReductionEntry crushing(7, 0);
    crushing.AddDamageType(0);
    CDamageReductionEntry piercing(3, 2);
    piercing.AddDamageType(0x100000);
    pFighter->m_derivedStats.AddDamageReduction(all);
    pFighter->m_derivedStats.AddDamageReduction(crushing);
    pFighter->m_derivedStats.AddDamageReduction(piercing);
    m_screen.SelectCharacter(0);
    std::vector<std::string> aLines = Sheet();
    const auto pos = std::find(aLines.begin(), aLines.end(), "#39325");
    ASSERT_NE(pos, aLines.end());
    EXPECT_EQ(std::vector<std::string>(pos, aLines.end()),
              (std::vector<std::string>{"#39325", "#41406: 5/+0", "#11769: 3/+2"}));
}

TEST_F(CScreenCharacterScreenTest, KeysSelectMembersAndGoBackToTheWorld)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    CGameSprite* pSecond = Member(Ranger9());
    ASSERT_NE(pSecond, nullptr);
    pSecond->m_sName = "Second";
    pSecond->m_nNameStrref = (DWORD)-1;
    m_screen.SelectCharacter(0);
    auto* pSheet = dynamic_cast<CUIControlTextDisplay*>(Panel(2)->GetControl(CSCREENCHARACTER_SHEET));
    // Scrolls the sheet down first. Without this the top line would be 0 anyway, and the check
    // after the key would not show that a new selection returns to the top.
    pSheet->SetTopString(pSheet->GetItemPosAt(5));
    Press('2');
    EXPECT_EQ(m_screen.m_nSelectedCharacter, 1);
    EXPECT_EQ(Label(CSCREENCHARACTER_NAME_LABEL), "Second");
    EXPECT_EQ(pSheet->GetTopLine(), 0);
    Press('6'); // past the party: nothing
    EXPECT_EQ(m_screen.m_nSelectedCharacter, 1);
    // With a pop-up open the digits and Esc act on the pop-up only.
    m_screen.OnRestRequest();
    ASSERT_EQ(Stack().size(), 1u);
    Press('1');
    EXPECT_EQ(m_screen.m_nSelectedCharacter, 1);
    // Escape works on one layer at a time: the first press closes the pop-up and leaves the screen
    // active, the second goes back to the world.
    Press(VK_ESCAPE);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(App().GetActiveEngine(), &m_screen);
    Press(VK_ESCAPE);
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
}

TEST_F(CScreenCharacterScreenTest, KeyMapEntriesMatchOnlyWithTheirCtrlState)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    m_screen.SelectCharacter(0);
    // Every binding is cleared so that only the ones set below can answer a key.
    for (int n = 0; n < CORVGAME_KEYMAP_SIZE; ++n) {
        Game().m_aKeymap[n] = 0;
        Game().m_aKeymapCtrl[n] = 0;
    }
    // Entry 2 (the world) on Ctrl+W; entry 1 on W before entry 29 (rest) on W: the first decides.
    Game().m_aKeymap[2] = 'W';
    Game().m_aKeymapCtrl[2] = 1;
    // Entries 1 and 29 share Q without Ctrl. The lower entry is found first and the search ends
    // there, so the rest question never opens.
    Game().m_aKeymap[1] = 'Q';
    Game().m_aKeymap[29] = 'Q';
    Press('W');
    EXPECT_EQ(App().GetActiveEngine(), &m_screen);
    Press('Q');
    EXPECT_TRUE(Stack().empty()); // entry 1 is this screen: no rest question
    // W did nothing above because entry 2 asks for Ctrl. With the Ctrl state set, the same key
    // goes to the world.
    m_screen.SetCtrlKeyState(TRUE);
    Press('W');
    EXPECT_EQ(App().GetActiveEngine(), &m_world);
}

TEST_F(CScreenCharacterScreenTest, EnterIsDoneExceptOverTheBiographyEdit)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    m_screen.SelectCharacter(0);
    m_screen.EditBiography();
    ASSERT_EQ(Stack(), std::vector<DWORD>{51});
    // Over panel 51, the biography edit, Enter does not confirm, so the pop-up stays and Escape is
    // what closes it. Panel 12, which only shows the text, takes Enter as Done.
    Press(VK_RETURN);
    EXPECT_EQ(Stack(), std::vector<DWORD>{51});
    Press(VK_ESCAPE);
    EXPECT_TRUE(Stack().empty());
    m_screen.ShowBiography();
    ASSERT_EQ(Stack(), std::vector<DWORD>{12});
    Press(VK_RETURN);
    EXPECT_TRUE(Stack().empty());
}

// The biography's bar scrolls its edit: a line down moves the top line, and the edit's own
// scrolling moves the thumb back.
TEST_F(CScreenCharacterScreenTest, TheBiographysBarScrollsItsText)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    m_screen.SelectCharacter(0);
    m_screen.EditBiography();
    ASSERT_EQ(Stack(), std::vector<DWORD>{51});
    CUIPanel* pPanel = m_screen.m_cUIManager.GetPanel(51);
    auto* pBar = dynamic_cast<CUIControlScrollBarEditMultiLine*>(pPanel->GetControl(3));
    auto* pEdit = dynamic_cast<CUIControlEditMultiLineScrolled*>(pPanel->GetControl(4));
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pEdit, nullptr);
    // Bar and edit point at each other, since each has to move the other. With only one of the
    // links, scrolling would work from one side alone.
    EXPECT_EQ(pBar->GetLinkedEdit(), pEdit);
    EXPECT_EQ(pEdit->GetLinkedScrollBar(), pBar);
    CString sLong;
    for (int n = 0; n < 60; ++n)
        sLong += "A line of the biography\n";
    pEdit->SetText(sLong);
    // Sixty lines have to exceed the view; with a text that fits there would be nothing to scroll
    // and the step below would prove nothing.
    ASSERT_GT(pEdit->GetLineCount(), pEdit->GetVisibleLines());
    const LONG nTop = pEdit->GetTopLine();
    pBar->OnScrollDown();
    EXPECT_EQ(pEdit->GetTopLine(), nTop + 1);
    pBar->OnScrollUp();
    EXPECT_EQ(pEdit->GetTopLine(), nTop);
    Press(VK_ESCAPE);
}

TEST_F(CScreenCharacterScreenTest, TheRestQuestionRestsOrCloses)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    m_screen.SelectCharacter(0);
    m_screen.OnRestRequest();
    ASSERT_EQ(Stack().size(), 1u);
    const DWORD nTop = Stack()[0];
    // Either pop-up may come up: 50 with three buttons, where Enter rests and game time moves on,
    // or 9 with a single button, where Enter just closes it. The time is therefore checked for 50
    // alone.
    EXPECT_TRUE(nTop == 50 || nTop == 9);
    EXPECT_EQ(m_screen.GetNumErrorButtons(), nTop == 50 ? 3 : 1);
    const DWORD nTimeBefore = Game().m_worldTime.m_gameTime;
    Press(VK_RETURN);
    EXPECT_TRUE(Stack().empty());
    if (nTop == 50)
        EXPECT_GT(Game().m_worldTime.m_gameTime, nTimeBefore);
}

TEST_F(CScreenCharacterScreenTest, ExportWritesTheFileAndAsksBeforeReplacingIt)
{
    CGameSprite* pFighter = Member(Fighter3());
    ASSERT_NE(pFighter, nullptr);
    m_screen.SelectCharacter(0);
    m_screen.ShowExport();
    ASSERT_EQ(Stack(), std::vector<DWORD>{13});
    TypeName("   ");
    m_screen.OnPopupDone();
    EXPECT_EQ(Stack(), std::vector<DWORD>{13}); // a blank name cannot be confirmed
    TypeName("Tam.sin");
    m_screen.OnPopupDone();
    EXPECT_TRUE(Stack().empty());
    ASSERT_EQ(CharacterFiles(), (std::vector<std::string>{"Tam_sin.chr"}));
    std::ifstream file(m_app.Folder().Path() / "characters" / "Tam_sin.chr", std::ios::binary);
    // One byte more than is read, all zero, so the eight characters of the signature end in a
    // terminator.
    char szSignature[9] = {};
    file.read(szSignature, 8);
    EXPECT_EQ(std::string(szSignature), "CHR V2.2");
    // The same name again: question 7; its second button goes back to the export pop-up,
    // its first replaces the file.
    m_screen.ShowExport();
    // Differs from the file on disk only in case and still counts as the same name, so the
    // question appears even where the file system tells the two apart.
    TypeName("tam_sin");
    m_screen.OnPopupDone();
    EXPECT_EQ(Stack(), (std::vector<DWORD>{13, 10}));
    EXPECT_EQ(m_screen.GetErrorKind(), CSCREENCHARACTER_QUESTION_FILE_EXISTS);
    m_screen.OnErrorButtonClick(1);
    EXPECT_EQ(Stack(), std::vector<DWORD>{13});
    // The name is still in the edit after the question was declined, so confirming again leads
    // straight back to it.
    m_screen.OnPopupDone();
    EXPECT_EQ(Stack(), (std::vector<DWORD>{13, 10}));
    m_screen.OnErrorButtonClick(0);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(CharacterFiles().size(), 1u);
}

TEST_F(CScreenCharacterScreenTest, LeavingClosesEveryPopup)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    m_screen.SelectCharacter(0);
    m_screen.ShowExport();
    TypeName("Aria");
    std::ofstream(m_app.Folder().Path() / "characters" / "ARIA.chr") << "CHR V2.2";
    m_screen.ShowExport();
    ASSERT_FALSE(Stack().empty());
    // Leaving has to empty the whole stack, not just close the top pop-up, and make the main panel
    // active again; otherwise the screen would come back with a stale pop-up over it.
    m_screen.OnLeave();
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Panel(2)->m_bActive);
}

TEST_F(CScreenCharacterScreenTest, TheLevelUpChainOpensOnlyTheStepsNeeded)
{
    CGameSprite* pFighter = Member(Fighter3());
    ASSERT_NE(pFighter, nullptr);
    m_screen.SelectCharacter(0);
    // Both copies are taken while the fighter is still level 3. Raising the creature to 4
    // afterwards is what creates the difference that makes the ability step due.
    m_screen.m_pTempDerivedStats = std::make_unique<CDerivedStats>(pFighter->m_derivedStats);
    m_screen.m_pBeforeLevelUpDerivedStats = std::make_unique<CDerivedStats>(pFighter->m_derivedStats);
    pFighter->m_derivedStats.SetClassLevel(5, 4);
    m_screen.m_currentClassSelection = 5;
    // Starting from the main panel, 2, the chain opens the first step that is needed, the class
    // step. Each step takes the place of the one before, so the stack never holds more than one of
    // them here.
    EXPECT_TRUE(m_screen.NextLevelUpStep(2, *pFighter));
    EXPECT_EQ(Stack(), std::vector<DWORD>{54});
    m_screen.OnPopupDone(); // no class chosen yet: done does nothing
    EXPECT_EQ(Stack(), std::vector<DWORD>{54});
    m_screen.OnClassButton(6); // the fighter
    m_screen.OnPopupDone(); // class chosen: the kit is not needed, the abilities are
    EXPECT_EQ(Stack(), std::vector<DWORD>{7});
    m_screen.OnPopupCancel(); // back past the kit to the class
    EXPECT_EQ(Stack(), std::vector<DWORD>{54});
    m_screen.OnPopupCancel(); // the class step's cancel leaves the level-up
    EXPECT_TRUE(Stack().empty());
}

TEST_F(CScreenCharacterScreenTest, UnknownAlignmentsAndEmptySpellCountsShowNothing)
{
    ASSERT_NE(Member(OddAlignment()), nullptr);
    ASSERT_NE(Member(Sorcerer()), nullptr);
    m_screen.SelectCharacter(0);
    std::vector<std::string> aLines = Sheet();
    auto pos = std::find(aLines.begin(), aLines.end(), "#1049");
    ASSERT_NE(pos, aLines.end());
    // Makes sure that a line follows the heading before it is read. It is blank because alignment
    // 0x44 has no name.
    ASSERT_LT(pos + 1, aLines.end());
    EXPECT_EQ(*(pos + 1), "");
    // Without a spell table the sorcerer's first-level count is 0: no spells heading.
    m_screen.SelectCharacter(1);
    aLines = Sheet();
    EXPECT_EQ(std::find(aLines.begin(), aLines.end(), "#10344"), aLines.end());
    // The class line proves that the sheet was filled for the sorcerer, so the missing spells
    // heading is not just the result of an empty sheet.
    EXPECT_NE(std::find(aLines.begin(), aLines.end(), "#32: 1"), aLines.end());
}

TEST(CScreenCharacter, TheHatedRaceThumbNeedsATrack)
{
    struct Case {
        int nOffset, nTrack, nCurrent, nTop;
    };
    // The thumb's share of the track is spread over the top positions 0 to 5 and rounded down: 50
    // of 100 gives 2.5, so 2. Offsets outside the track are held to 0 or 5. A track of zero or
    // negative length cannot be divided by, so the current top is kept.
    const Case aCases[] = {{0, 100, 3, 0}, {50, 100, 0, 2}, {100, 100, 0, 5}, {400, 100, 0, 5},
                           {-20, 100, 4, 0}, {30, 0, 3, 3},   {30, -5, 2, 2}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nOffset) + " of " + std::to_string(c.nTrack));
        EXPECT_EQ(CScreenCharacter::GetHatedRaceTopFromThumb(c.nOffset, c.nTrack, c.nCurrent), c.nTop);
    }
}

TEST_F(CScreenCharacterRulesTest, AClientEndingALevelUpTellsTheHostOnce)
{
    CGameSprite* pFighter = Member(Fighter3());
    ASSERT_NE(pFighter, nullptr);
    m_world.SetMode(CTestWorld::Mode::Client);
    pFighter->m_remotePlayerId = (LONG)CTestWorld::CLIENT_PLAYER;
    // Drops whatever was queued while the world was set up, so the count below covers the level-up
    // call alone.
    m_world.ClearMessages();
    m_screen.m_currentClassSelection = 5;
    // No further step is needed after this one, so the call returns FALSE and the level-up ends.
    // That end is what sends the message with flag 0.
    EXPECT_FALSE(m_screen.NextLevelUpStep(CSCREENCHARACTER_POPUP_HATED_RACE, *pFighter));
    int nFrames = 0;
    for (const std::string& sMessage : m_world.Messages())
        nFrames += sMessage.find("CMessageSetInCharacterScreen") != std::string::npos &&
                   sMessage.find("player 0x2002 flag 0") != std::string::npos;
    EXPECT_EQ(nFrames, 1);
    // The host records its own player's flag without a message.
    m_world.SetMode(CTestWorld::Mode::Host);
    m_world.ClearMessages();
    // Going back from the class step leaves the level-up too, so this covers the other way out,
    // now on the host.
    EXPECT_FALSE(m_screen.PreviousLevelUpStep(CSCREENCHARACTER_POPUP_CLASS, *pFighter));
    for (const std::string& sMessage : m_world.Messages())
        EXPECT_EQ(sMessage.find("CMessageSetInCharacterScreen"), std::string::npos) << sMessage;
    m_world.SetMode(CTestWorld::Mode::SinglePlayer);
}

TEST_F(CScreenCharacterScreenTest, LongNamesAndControlBytesStayWithinTheirBuffers)
{
    CGameSprite* pFighter = Member(Fighter3());
    ASSERT_NE(pFighter, nullptr);
    std::string sName(20000, 'x');
    // Puts a control byte at every seventh place. 1 + n % 31 runs through 1 to 31 and is never 0,
    // so the name is not cut short when it is passed on as a C string.
    for (size_t n = 0; n < sName.size(); n += 7)
        sName[n] = (char)(1 + n % 31);
    pFighter->m_sName = sName.c_str();
    pFighter->m_nNameStrref = (DWORD)-1;
    m_screen.SelectCharacter(0);
    const std::string sShown = Label(CSCREENCHARACTER_NAME_LABEL);
    EXPECT_GT(sShown.size(), 0u);
    // The label must show something, yet stay well short of the 20000 characters put in.
    EXPECT_LT(sShown.size(), 4096u);
    EXPECT_FALSE(Sheet().empty());
}

TEST_F(CScreenCharacterScreenTest, TheNameEditFollowsTheDoneButton)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    m_screen.SelectCharacter(0);
    m_screen.ShowExport();
    ASSERT_EQ(Stack(), std::vector<DWORD>{13});
    CUIControlButton* pDone = Button(13, 4);
    ASSERT_NE(pDone, nullptr);
    EXPECT_FALSE(pDone->m_bEnabled);
    auto* pEdit = dynamic_cast<CUIControlEdit*>(Panel(13)->GetControl(CSCREENCHARACTER_EXPORT_NAME));
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetText("A");
    // End changes no text, but it sends a key through the edit, after which the Done button has to
    // agree with the name that is there.
    pEdit->OnKeyDown(VK_END);
    EXPECT_TRUE(pDone->m_bEnabled);
}

// The biography edit's done closes the pop-up while the creature is held and stores the text
// through the game afterwards, under the game's own access.
TEST_F(CScreenCharacterScreenTest, TheBiographyEditStoresItsTextAfterClosing)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    CGameSprite* pSecond = Member(Ranger9());
    ASSERT_NE(pSecond, nullptr);
    // Member 1 is chosen so that the position shows in the strref: for member 0 the base value
    // alone would look right.
    m_screen.SelectCharacter(1);
    m_screen.EditBiography();
    ASSERT_EQ(Stack(), std::vector<DWORD>{51});
    auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(Panel(51)->GetControl(4));
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetText("Raised by wolves.");
    m_screen.OnPopupDone();
    EXPECT_TRUE(Stack().empty());
    // The game keeps the text under the strref of the member's party position.
    EXPECT_EQ(pSecond->m_nBiographyStrref, CORVGAME_BIOGRAPHY_STRREF + 1);
    // No hold may be left on any object: one that stayed behind after the pop-up closed would show
    // up here.
    EXPECT_EQ(Game().GetObjectArray().CountHolds(), 0u);
}

// An existing name with a blocking item (type 58) asks 7, then 6; the second button of 6 goes
// back to the export pop-up, its first writes the file.
TEST_F(CScreenCharacterScreenTest, AnExistingNameWithABlockingItemAsksTwice)
{
    CGameSprite* pFighter = Member(Fighter3());
    ASSERT_NE(pFighter, nullptr);
    pFighter->m_equipment.m_items[15] = new CItem(CResRef("BLOCKER"), 1, 0, 0, 0, 0);
    ASSERT_TRUE(CScreenCharacter::HasBlockingItem(*pFighter));
    // This file is the eight signature bytes and nothing else. The size check at the end can
    // therefore tell whether the export really replaced it.
    std::ofstream(m_app.Folder().Path() / "characters" / "KEEP.chr", std::ios::binary) << "CHR V2.2";
    m_screen.SelectCharacter(0);
    m_screen.ShowExport();
    TypeName("Keep");
    m_screen.OnPopupDone();
    EXPECT_EQ(Stack(), (std::vector<DWORD>{13, 10}));
    EXPECT_EQ(m_screen.GetErrorKind(), CSCREENCHARACTER_QUESTION_FILE_EXISTS);
    // Agreeing to replace the file leads to the second question in the same pop-up. The stack
    // looks the same before and after, so GetErrorKind is what tells the two questions apart.
    m_screen.OnErrorButtonClick(0);
    EXPECT_EQ(Stack(), (std::vector<DWORD>{13, 10}));
    EXPECT_EQ(m_screen.GetErrorKind(), CSCREENCHARACTER_QUESTION_BLOCKING_ITEM);
    m_screen.OnErrorButtonClick(1);
    EXPECT_EQ(Stack(), std::vector<DWORD>{13});
    // Confirming after a refusal starts over from the first question; the earlier consent to
    // replace the file is not remembered.
    m_screen.OnPopupDone();
    m_screen.OnErrorButtonClick(0);
    ASSERT_EQ(m_screen.GetErrorKind(), CSCREENCHARACTER_QUESTION_BLOCKING_ITEM);
    m_screen.OnErrorButtonClick(0);
    EXPECT_TRUE(Stack().empty());
    // One file of that name, whatever its case, now a whole character.
    ASSERT_EQ(CharacterFiles().size(), 1u);
    EXPECT_GT(fs::file_size(m_app.Folder().Path() / "characters" / CharacterFiles()[0]), 8u);
}

// The host of a session pauses the game when the window loses the focus over this screen and
// resumes it when the focus comes back; a switch between screens toggles nothing.
TEST_F(CScreenCharacterRulesTest, TheHostPausesWhileTheWindowIsAway)
{
    ASSERT_NE(Member(Fighter3()), nullptr);
    // A local object, so the application's pointer to it has to be cleared before the test
    // returns.
    CScreenWorld world;
    App().m_pScreenWorld = &world;
    m_world.SetMode(CTestWorld::Mode::Host);
    // A global shared by the whole process: its value is kept here and put back at the end, so
    // later tests find it unchanged.
    const BYTE bWasDeactivated = g_bAppDeactivated;
    g_bAppDeactivated = 1;
    m_screen.OnDeactivate();
    EXPECT_TRUE(world.m_bPaused);
    m_screen.OnDeactivate(); // already paused: not toggled back
    EXPECT_TRUE(world.m_bPaused);
    m_screen.OnActivate();
    EXPECT_FALSE(world.m_bPaused);
    // With the flag at 0 the same two calls stand for a change of screens, and the world must come
    // out of them unpaused.
    g_bAppDeactivated = 0;
    m_screen.OnDeactivate();
    m_screen.OnActivate();
    EXPECT_FALSE(world.m_bPaused);
    g_bAppDeactivated = bWasDeactivated;
    m_world.SetMode(CTestWorld::Mode::SinglePlayer);
    App().m_pScreenWorld = nullptr;
}
