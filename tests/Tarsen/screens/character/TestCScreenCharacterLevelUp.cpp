// The record screen's level-up on the sample set's "GUIREC": a fighter raised step by step
// through the real controls' actions, the undo of the class step, the class, ability, skill,
// feat, spell and hated-race steps' rules, the rage's upgrade, and what a client tells its host.
// Creatures come from the creature writer, rule tables from the sample's and the test's own.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterSpell.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/CharacterScreenTest.h"
#include "support/MenuScreenFixture.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

using LevelUpFields = std::map<std::string, uint32_t>;

// Writes the fields into a creature file image and loads it through CGameSprite::Create, so each
// test's sprite comes from the same kind of bytes the game reads. Create takes a pointer and a
// size, and the result can be null, so tests check it before use.
CGameSprite* BuildLevelUpCreature(const LevelUpFields& aFields)
{
    fixtures::CreatureDescription creature;
    // The defaults describe a living true neutral dwarf. Intelligence 14 is worth +2 skill points,
    // which the fighter test counts on, and constitution 10 adds nothing to a hit die, so a gain
    // in hit points equals the roll itself.
    creature.aFields = {{"allegiance", 2}, {"hp", 20}, {"maxHp", 20}, {"race", 4}, {"gender", 1}, {"alignment", 0x22},
                        {"str", 12}, {"dex", 12}, {"con", 10}, {"int", 14}, {"wis", 10}, {"cha", 10}, {"flags", 0x800}};
    // The caller's fields are laid over the defaults last, so a repeated name replaces the default
    // and a new name is added. {"alignment", 0x11}, for instance, takes the place of 0x22.
    for (const auto& field : aFields)
        creature.aFields[field.first] = field.second;
    const fixtures::Bytes data = fixtures::WriteCreature(creature);
    BYTE nStatus = 0;
    return CGameSprite::Create(data.data(), (DWORD)data.size(), TRUE, 0, -1, 0, 0, 0xFFFFFF, 0, 0, 0, nStatus);
}

// Pads the number to two digits: 3 gives "SPSO103" and 30 gives "SPSO130". That makes seven
// characters, within the eight a resource name can hold, and it works for 0 to 99.
std::string LevelUpSpellName(int n)
{
    return "SPSO1" + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// A dwarf fighter 3 (no human's extra skill point) with the experience of level 4.
LevelUpFields FighterThree() { return {{"class", 5}, {"level5", 3}, {"levelSum", 3}, {"xp", 6000}}; }

// Tables taken over unchanged from the sample set. The race minimums, hit dice and class
// permissions the tests expect follow from these, so a change in the sample can move the expected
// numbers here.
const char* const s_apszSampleTables[] = {"ALIGNMNT", "ABRACERQ", "ABRACEAD", "ABCLASRQ", "HPWAR", "HPPRS", "HPROG",
                                          "HPWIZ", "HPMONK", "SAVEWAR", "BAATFGT", "STRMOD"};

// The fixture for tests that run the screen with its real panels. Tests act through the same
// handlers the buttons call and then read the popup stack, the labels and the sprite. The helpers
// below keep panel and control lookups out of the test bodies.
class CScreenCharacterLevelUpTest : public CCharacterScreenTest {
protected:
    // Panels, tables and spell files are written first, then the game is made, the talk table
    // opened and the screen started, so that each stage finds the data it reads. A table added for
    // a new test belongs before the game is made.
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteSamplePanels("GUIREC");
        for (const char* pszTable : s_apszSampleTables) {
            std::string sText;
            // A missing sample table stops the setup here. Otherwise it would show up later as a
            // puzzling number in some test.
            ASSERT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/override/" + pszTable + ".2DA", sText));
            WriteText(std::string("override/") + pszTable + ".2DA", sText);
        }
        // Every class shares one scale, and each column holds the experience needed for that total
        // level: 6000 for level 4 and 10000 for level 5. A fighter 3 with 6000 can therefore rise
        // exactly once.
        std::string sXP = "2DA V1.0\n-1\n 1 2 3 4 5 6 7 8 9 10\n";
        for (const char* pszClass : {"BARBARIAN", "BARD", "CLERIC", "DRUID", "FIGHTER", "MONK", "PALADIN", "RANGER",
                                     "ROGUE", "SORCERER", "WIZARD"})
            sXP += std::string(pszClass) + " 0 1000 3000 6000 10000 15000 21000 28000 36000 45000\n";
        WriteText("override/XPLEVEL.2DA", sXP);
        // One row with the skill points a class gains per level, before intelligence: 2 for the
        // fighter and 6 for the rogue. The step tests add the ability modifier to these.
        WriteText("override/SKILLPTS.2DA", "2DA V1.0\n0\n BARBARIAN BARD CLERIC DRUID FIGHTER MONK PALADIN RANGER ROGUE "
                                           "SORCERER WIZARD\n0 2 4 2 4 2 4 2 4 6 2 2\n");
        // Three skills are enough to fill the rows the tests click. The ID column ties each one to
        // its row in the cost table below, and the name is a talk table reference.
        WriteText("override/SKILLS.2DA", "2DA V1.0\n0\n ID NAME DESC\nCLIMB 0 41500 41501\nLISTEN 1 41502 41503\n"
                                         "TUMBLE 2 41504 41505\n");
        // Rows are skill ids and columns are classes. A 1 is a class skill and a 2 a cross-class
        // one: Climb costs the fighter and the rogue 1, while Tumble costs both of them 2.
        WriteText("override/SKILCOST.2DA", "2DA V1.0\n0\n BARBARIAN BARD CLERIC DRUID FIGHTER MONK PALADIN RANGER ROGUE "
                                           "SORCERER WIZARD\n0 1 2 2 2 1 1 2 1 1 2 2\n1 1 1 2 1 2 1 2 1 1 2 2\n"
                                           "2 2 1 2 2 2 1 2 2 2 2 2\n");
        std::string sFeats = "2DA V1.0\n0\n ID NAME DESC\n";
        // Every feat gets a row, so the list has its full length and can be scrolled to its real
        // end. The names are -1 because no test reads them.
        for (int n = 0; n < CSCREENCHARACTER_FEATS; ++n)
            sFeats += "F" + std::to_string(n) + " " + std::to_string(n) + " -1 -1\n";
        WriteText("override/FEATS.2DA", sFeats);
        // 34 sorcerer spells of the first level, the fourth without its file; a sorcerer knows
        // 3 at its third level and 5 at its fourth, and casts 3 a day.
        std::string sSpells = "2DA V1.0\n0\n BARD CLERIC DRUID PALADIN RANGER SORCERER WIZARD RESREF\n";
        for (int n = 0; n < 34; ++n) {
            // The 1 stands in the SORCERER column, which makes each of these a first-level
            // sorcerer spell and leaves the other classes with none from this table.
            sSpells += std::to_string(n) + " 0 0 0 0 0 1 0 " + LevelUpSpellName(n) + "\n";
            fixtures::AbilityFile spell;
            spell.bSpell = true;
            spell.spell.nLevel = 1;
            // Spell 3 is listed in the table but gets no file, so the spell step has to cope with
            // an entry it cannot load.
            if (n != 3)
                Write(LevelUpSpellName(n) + ".SPL", fixtures::WriteAbilityFile(spell));
        }
        WriteText("override/LISTSPLL.2DA", sSpells);
        // Rows are sorcerer levels and columns are spell levels. Going from 3 to 4 raises the
        // first column from 3 to 5, hence the two new spells the tests expect. The second column
        // stays 0 until level 5, so no second-level spell is offered.
        WriteText("override/SPLSRCKN.2DA", "2DA V1.0\n0\n 1 2\n1 2 0\n2 2 0\n3 3 0\n4 5 0\n5 5 1\n");
        WriteText("override/MXSPLSOR.2DA", "2DA V1.0\n0\n 1 2\n1 3 0\n2 3 0\n3 3 0\n4 3 0\n5 3 1\n");
        WriteStartAreaAndMakeTheGame();
        CGameSprite::s_nConstructionYield = 0;
        OpenSampleTalkTable();
        // An ASSERT inside a helper only returns from that helper. This wrapper makes a failed
        // start end the setup too, so no test runs on a half-built screen.
        ASSERT_NO_FATAL_FAILURE(StartCharacterScreen());
    }
    // Adds the new creature at the end of the party, so the first call fills slot 0, the one
    // Start() selects. Tests that build several creatures in a loop set m_nCharacters back to 0
    // first. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    CGameSprite* Member(const LevelUpFields& aFields)
    {
        CGameSprite* pSprite = BuildLevelUpCreature(aFields);
        EXPECT_NE(pSprite, nullptr);
        if (pSprite != nullptr)
            Game().m_aCharacterIds[Game().m_nCharacters++] = pSprite->GetId();
        return pSprite;
    }
    CUIPanel* Panel(DWORD nId) { return m_screen.m_cUIManager.GetPanel(nId); }
    // The ids run from the bottom popup to the top one, so back() is the step the user is on.
    // Comparing the whole vector with a single id also proves that no other popup is left
    // underneath.
    std::vector<DWORD> Stack()
    {
        std::vector<DWORD> aIds;
        for (CUIPanel* pPanel : m_screen.GetPopups())
            aIds.push_back(pPanel->m_nID);
        return aIds;
    }
    // A control that is absent, or is no label, gives "(none)", which fails the comparison with a
    // readable text instead of crashing. The panel itself must exist.
    std::string Label(DWORD nPanel, DWORD nId)
    {
        auto* pLabel = dynamic_cast<CUIControlLabel*>(Panel(nPanel)->GetControl(nId));
        return pLabel != nullptr ? std::string(pLabel->m_sText.GetString()) : "(none)";
    }
    // The fallback 0x123456 is a colour no test expects, so a missing label cannot pass as a
    // match.
    COLORREF LabelColor(DWORD nPanel, DWORD nId)
    {
        auto* pLabel = dynamic_cast<CUIControlLabel*>(Panel(nPanel)->GetControl(nId));
        return pLabel != nullptr ? pLabel->m_font.m_rgbForeground : 0x123456;
    }
    // Returns null when the control is missing or of another kind. Most callers use the result
    // directly, so the id must be that of a real button on the panel.
    CUIControlButton* Button(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
    }
    // The level-up of member 0 started as its button starts it.
    void Start()
    {
        m_screen.SelectCharacter(0);
        m_screen.StartLevelUp();
    }
    // Done on each step up to the step given (0: to the end), spending the ability and skill
    // points on the first rows; a step that will not close ends the walk.
    void DoneUntil(DWORD nStep)
    {
        // Twenty rounds bound the walk, so a step that stays open cannot hang the test. No
        // level-up step uses the id 0, so passing 0 goes on until the stack is empty. Callers
        // check the stack afterwards, since this method reports nothing itself.
        for (int n = 0; n < 20 && !Stack().empty() && Stack().back() != nStep; ++n) {
            const DWORD nTop = Stack().back();
            // Panel 7 is the ability step and control 16 the plus button of its first row. The cap
            // of 40 clicks ends the loop if a click stops spending points.
            for (int k = 0; k < 40 && nTop == 7 && m_screen.m_nAbilityPointsLeft > 0; ++k)
                m_screen.OnAbilityPlusMinus(16);
            // Panel 55 is the skill step, whose plus buttons are 14, 16 and 18 for the three
            // skills, clicked in turn. The loop stops at one point left because a single point
            // cannot buy a rank that costs 2.
            for (int k = 0; k < 40 && nTop == 55 && m_screen.m_nSkillPointsLeft > 1; ++k)
                m_screen.OnSkillPlusMinus(14 + 2 * (DWORD)(k % 3));
            m_screen.OnPopupDone();
        }
    }
};

} // namespace

TEST_F(CScreenCharacterLevelUpTest, AFighterThreeRaisedToFourThroughEveryStep)
{
    // Both hit point settings go through the same steps. With the maximum on, the gain is known
    // exactly; with a roll, only its range can be checked.
    for (BOOL bMaxHP : {FALSE, TRUE}) {
        SCOPED_TRACE(bMaxHP ? "Maximum HP" : "rolled");
        // Empties the party so that the second pass's fighter takes slot 0 again; otherwise
        // Start() would pick the fighter already raised in the first pass.
        Game().m_nCharacters = 0;
        CGameSprite* pFighter = Member(FighterThree());
        ASSERT_NE(pFighter, nullptr);
        Game().m_cOptions.m_bMaxHP = bMaxHP;
        // The field is read as an unsigned word but holds a signed number, hence the cast. The
        // derived maximum is noted as well, because both have to grow by the same amount.
        const int nHitPointsBefore = (SHORT)pFighter->m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS);
        const int nDerivedBefore = pFighter->m_derivedStats.m_nMaxHitPoints;
        Start();
        ASSERT_EQ(Stack(), std::vector<DWORD>{54});
        EXPECT_FALSE(Button(54, 0)->m_bEnabled) << "done before a class is chosen";
        // Class buttons are numbered one above the class id: fighter 5 is button 6, cleric 3 is
        // button 4, rogue 9 is button 10. The label showing the new level sits at 0x1000000D plus
        // the button's id.
        m_screen.OnClassButton(6);
        EXPECT_EQ(Label(54, 0x1000000D + 6), "4");
        EXPECT_TRUE(Button(54, 0)->m_bEnabled);
        // The raise itself happens when the class step is closed. Until then the button has only
        // chosen the class and shown the level it would reach.
        m_screen.OnPopupDone();
        const int nGain = (SHORT)pFighter->m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS) - nHitPointsBefore;
        if (bMaxHP)
            EXPECT_EQ(nGain, 10);
        // The fighter's die is 10 and constitution 10 adds nothing, so a roll gives 1 to 10.
        EXPECT_GE(nGain, 1);
        EXPECT_LE(nGain, 10);
        // The maximum the record shows gains with the current points, with no update between.
        EXPECT_EQ(pFighter->m_derivedStats.m_nMaxHitPoints - nDerivedBefore, nGain);
        // The labels are filled only by an update, so the main panel is refreshed before they are
        // read.
        m_screen.UpdateMainPanel(FALSE);
        EXPECT_LE(std::stoi(Label(CSCREENCHARACTER_MAIN_PANEL, CSCREENCHARACTER_HP_LABEL)),
                  std::stoi(Label(CSCREENCHARACTER_MAIN_PANEL, CSCREENCHARACTER_MAX_HP_LABEL)));
        // Level 4: one ability point, spent on strength.
        ASSERT_EQ(Stack(), std::vector<DWORD>{7});
        EXPECT_EQ(m_screen.m_nAbilityPointsLeft, 1);
        EXPECT_EQ(Label(7, 0x10000002), "1");
        m_screen.OnAbilityPlusMinus(16);
        EXPECT_EQ(pFighter->m_baseStats.U8(CCreatureFileBaseStats::ABILITIES), 13);
        EXPECT_EQ(m_screen.m_nAbilityPointsLeft, 0);
        m_screen.OnAbilityPlusMinus(16); // no points left: nothing
        EXPECT_EQ(pFighter->m_baseStats.U8(CCreatureFileBaseStats::ABILITIES), 13);
        m_screen.OnPopupDone();
        // SkillPts 2 and the intelligence 14's +2.
        ASSERT_EQ(Stack(), std::vector<DWORD>{55});
        EXPECT_EQ(m_screen.m_nLevelSkillPoints, 4);
        EXPECT_EQ(Label(55, 0x10000001), "Climb (1)");
        // Climb costs the fighter 1 point a rank, so four clicks use up the four points and leave
        // nothing unspent when the step is closed.
        for (int n = 0; n < 4; ++n)
            m_screen.OnSkillPlusMinus(14);
        EXPECT_EQ(pFighter->GetSkillRank(0), 4);
        EXPECT_EQ(m_screen.m_nSkillPointsLeft, 0);
        m_screen.OnPopupDone();
        // This fighter has no further choice at level 4, so closing the skill step ends the
        // level-up straight away.
        EXPECT_TRUE(Stack().empty());
        EXPECT_EQ(pFighter->m_derivedStats.GetCharacterLevel(), 4);
        EXPECT_EQ(pFighter->m_derivedStats.GetClassLevel(5), 4);
        EXPECT_EQ(pFighter->m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM), 4);
        EXPECT_FALSE(m_screen.IsLevelingUp());
        // 6000 experience reaches level 4, and level 5 needs 10000, so the button must not offer a
        // second raise.
        EXPECT_FALSE(m_screen.CanLevelUp(*pFighter));
    }
}

TEST_F(CScreenCharacterLevelUpTest, CancellingTheClassStepPutsEverythingBack)
{
    CGameSprite* pFighter = Member(FighterThree());
    ASSERT_NE(pFighter, nullptr);
    Start();
    ASSERT_TRUE(m_screen.IsLevelingUp());
    CCreatureFileBaseStats before;
    // The snapshots are taken after the level-up has started but before a class is chosen, since
    // this is the state that cancelling has to bring back.
    memcpy(before.m_aBytes, pFighter->m_baseStats.m_aBytes, sizeof(before.m_aBytes));
    const CDerivedStats derived = pFighter->m_derivedStats;
    // Raised, then back from the ability step to the class step, then cancelled there.
    m_screen.OnClassButton(6);
    m_screen.OnPopupDone();
    ASSERT_EQ(Stack(), std::vector<DWORD>{7});
    EXPECT_EQ(pFighter->m_derivedStats.GetCharacterLevel(), 4);
    // Cancelling the ability step goes back one step and takes the raise with it: the class step
    // must start from level 3, or closing it again would count the level twice.
    m_screen.OnPopupCancel();
    ASSERT_EQ(Stack(), std::vector<DWORD>{54});
    EXPECT_EQ(pFighter->m_derivedStats.GetCharacterLevel(), 3) << "back to the class step undoes the raise";
    m_screen.OnPopupCancel();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(m_screen.IsLevelingUp());
    // Only the block from BLOCK_AT on is compared, not the whole structure. The class levels, the
    // maximum hit points and the class in the AI type live outside it and are checked on their own
    // below.
    EXPECT_EQ(memcmp(before.m_aBytes + CCreatureFileBaseStats::BLOCK_AT,
                     pFighter->m_baseStats.m_aBytes + CCreatureFileBaseStats::BLOCK_AT, CCreatureFileBaseStats::BLOCK_BYTES),
              0);
    EXPECT_EQ(pFighter->m_derivedStats.GetCharacterLevel(), derived.GetCharacterLevel());
    EXPECT_EQ(memcmp(pFighter->m_derivedStats.m_aClassLevels, derived.m_aClassLevels, CDERIVEDSTATS_CLASSES), 0);
    EXPECT_EQ(pFighter->m_derivedStats.m_nMaxHitPoints, derived.m_nMaxHitPoints);
    EXPECT_EQ(pFighter->GetAIType().m_nClass, 5);
    EXPECT_TRUE(m_screen.CanLevelUp(*pFighter));
}

// Takes a fighter 3 into a class it has no level in. The first level of a new class gives the
// whole die even though the maximum hit points option is not set here, so the gain of 8 is certain
// and not a lucky roll.
TEST_F(CScreenCharacterLevelUpTest, ANewClassGetsItsFullDieAndARaiseUndoneRollsAgain)
{
    LevelUpFields fields = FighterThree();
    fields["alignment"] = 0x11;
    CGameSprite* pFighter = Member(fields);
    ASSERT_NE(pFighter, nullptr);
    Start();
    const int nBefore = (SHORT)pFighter->m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS);
    // A first cleric level: the kit step asks for the deity; the cleric's die is 8.
    m_screen.OnClassButton(4);
    m_screen.OnPopupDone();
    ASSERT_EQ(Stack(), std::vector<DWORD>{6});
    EXPECT_EQ((SHORT)pFighter->m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS) - nBefore, 8);
    // The record names the levels before the raise, so raising again cannot reuse it.
    EXPECT_EQ(pFighter->m_aHitPointRollLevels[4], 3);
    EXPECT_EQ(pFighter->m_aHitPointRollLevels[2], 0);
    m_screen.OnPopupCancel();
    ASSERT_EQ(Stack(), std::vector<DWORD>{54});
    EXPECT_EQ((SHORT)pFighter->m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS), nBefore);
    EXPECT_EQ(pFighter->m_derivedStats.GetClassLevel(3), 0);
    m_screen.OnClassButton(4);
    // The gain from the first raise could otherwise equal the second one and hide a reuse. If the
    // recorded 1000 were used again, the difference below would be 1000 instead of 8.
    pFighter->m_nHitPointRollGain = 1000; // a stale gain would show
    m_screen.OnPopupDone();
    EXPECT_EQ((SHORT)pFighter->m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS) - nBefore, 8);
    // The kit: the first deity, done, then on to the end.
    EXPECT_FALSE(Button(6, 0)->m_bEnabled);
    // The kit step keeps its done button disabled until a deity is picked. The choice ends up in
    // the kit bits under the mask 0xFF8000, where the first deity is 0x8000.
    m_screen.OnKitButton(2);
    EXPECT_TRUE(Button(6, 0)->m_bEnabled);
    DoneUntil(0);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(pFighter->m_derivedStats.GetClassLevel(3), 1);
    EXPECT_EQ(pFighter->GetKit() & 0xFF8000, 0x8000u);
}

// Three members share one party: a human, one of race 0 and one of race 8. For the last two no
// class is allowed at all, yet the class step must still open and be cancellable.
TEST_F(CScreenCharacterLevelUpTest, TheClassStepShowsTheLevelsGainedAndWhatTheRulesForbid)
{
    LevelUpFields human = FighterThree();
    human["race"] = 1;
    CGameSprite* pFighter = Member(human);
    LevelUpFields raceless = FighterThree();
    raceless["race"] = 0;
    CGameSprite* pRaceless = Member(raceless);
    LevelUpFields strange = FighterThree();
    strange["race"] = 8;
    CGameSprite* pStrange = Member(strange);
    ASSERT_TRUE(pFighter && pRaceless && pStrange);
    Start();
    m_screen.OnClassButton(6);
    // Controls 2 to 12 are the eleven classes. Only the chosen one shows a level; the others must
    // be blank, not "0" or their old number.
    for (DWORD nControl = 2; nControl <= 12; ++nControl) {
        SCOPED_TRACE(nControl);
        EXPECT_EQ(Label(54, 0x1000000D + nControl), nControl == 6 ? "4" : "");
        // True neutral: no monk, no paladin.
        EXPECT_EQ(Button(54, nControl)->m_bEnabled, nControl != 7 && nControl != 8);
    }
    // The level-up of one member is closed before another is selected, as the screen holds the
    // state of only one at a time.
    m_screen.OnPopupCancel();
    for (LONG nSlot : {1, 2}) {
        SCOPED_TRACE(nSlot);
        m_screen.SelectCharacter(nSlot);
        m_screen.StartLevelUp();
        ASSERT_EQ(Stack(), std::vector<DWORD>{54});
        for (DWORD nControl = 2; nControl <= 12; ++nControl)
            EXPECT_FALSE(Button(54, nControl)->m_bEnabled) << nControl;
        m_screen.OnPopupCancel();
    }
}

TEST_F(CScreenCharacterLevelUpTest, APaladinOfTheSecondOrderKeepsItOnlyForFighterLevels)
{
    struct Case {
        DWORD nClassButton;
        bool bRestricted;
    };
    // Button 6 adds a fighter level, which this order permits, and button 10 a rogue level, which
    // it does not. Only the second may set the mark that bars further paladin levels.
    for (const Case& c : {Case{6, false}, Case{10, true}}) {
        SCOPED_TRACE(c.nClassButton);
        Game().m_nCharacters = 0;
        CGameSprite* pPaladin = Member({{"class", 7}, {"level7", 3}, {"levelSum", 3}, {"xp", 6000}, {"kit", 0x2},
                                        {"alignment", 0x11}, {"cha", 14},
                                        {"reputation", 100}}); // a standing that keeps it a paladin
        ASSERT_NE(pPaladin, nullptr);
        Start();
        ASSERT_EQ(Stack(), std::vector<DWORD>{54});
        EXPECT_TRUE(Button(54, 8)->m_bEnabled);
        m_screen.OnClassButton(c.nClassButton);
        DoneUntil(0);
        ASSERT_TRUE(Stack().empty());
        const BYTE nFlags = pPaladin->m_baseStats.U8(CSCREENCHARACTER_CLASS_RESTRICTIONS_AT);
        EXPECT_EQ((nFlags & CSCREENCHARACTER_NO_MORE_PALADIN) != 0, c.bRestricted);
        if (c.bRestricted) {
            // After the raise the character stands at level 4 with 6000 experience and could not
            // rise again. 15000 is enough for another level, so the class step opens and the
            // paladin button can be looked at.
            pPaladin->m_derivedStats.m_nXP = 15000;
            m_screen.StartLevelUp();
            ASSERT_EQ(Stack(), std::vector<DWORD>{54});
            EXPECT_FALSE(Button(54, 8)->m_bEnabled) << "no further paladin levels";
            m_screen.OnPopupCancel();
        }
    }
}

TEST_F(CScreenCharacterLevelUpTest, AbilityPointsFollowEachFourthLevelAndModifiersTheirColours)
{
    CGameSprite* pFighter = Member(FighterThree());
    ASSERT_NE(pFighter, nullptr);
    m_screen.SelectCharacter(0);
    struct Case {
        int nBefore, nAfter, nPoints;
    };
    // Points are the number of multiples of four passed: 7 to 9 passes 8 and gives 1, 3 to 4
    // reaches 4 and gives 1, 4 to 5 passes none and gives 0.
    for (const Case& c : {Case{7, 9, 1}, Case{3, 4, 1}, Case{4, 5, 0}}) {
        SCOPED_TRACE(std::to_string(c.nBefore) + " to " + std::to_string(c.nAfter));
        // The temporary copy stands for the levels before the raise and the sprite for those after
        // it. The step works from the difference, so both are set by hand here without going
        // through the class step.
        m_screen.m_pTempDerivedStats = std::make_unique<CDerivedStats>(pFighter->m_derivedStats);
        m_screen.m_pTempDerivedStats->SetClassLevel(5, (BYTE)c.nBefore);
        pFighter->m_derivedStats.SetClassLevel(5, (BYTE)c.nAfter);
        m_screen.ResetAbilityStep(*pFighter, TRUE);
        EXPECT_EQ(m_screen.m_nAbilityPointsLeft, c.nPoints);
    }
    // Dwarves: constitution 11 + 2 at least, strength 8 (the sample's AbRaceRq and AbRaceAd).
    EXPECT_EQ(m_screen.GetAbilityMinimum(2), 13);
    EXPECT_EQ(m_screen.GetAbilityMinimum(0), 8);
    EXPECT_EQ(m_screen.GetAbilityMaximum(0), 40);
    m_screen.m_pTempBaseStats = std::make_unique<CCreatureFileBaseStats>(pFighter->m_baseStats);
    struct Shown {
        BYTE nScore;
        const char* pszModifier;
        COLORREF rgb;
    };
    // Colours are in blue-green-red order, so 0x0000FF is red for a penalty and 0x00FF00 green for
    // a bonus, with white for zero.
    for (const Shown& s : {Shown{9, "-1", 0x0000FF}, Shown{10, "+0", 0xFFFFFF}, Shown{12, "+1", 0x00FF00}}) {
        SCOPED_TRACE(s.nScore);
        pFighter->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES, s.nScore);
        // The score is written to the copy from before the step as well. With both equal nothing
        // has been raised, so the minus button has nothing to take back and must stay disabled.
        m_screen.m_pTempBaseStats->SetU8(CCreatureFileBaseStats::ABILITIES, s.nScore);
        m_screen.UpdateAbilityStep(*pFighter);
        EXPECT_EQ(Label(7, 0x10000024), s.pszModifier);
        EXPECT_EQ(LabelColor(7, 0x10000024), s.rgb);
        EXPECT_FALSE(Button(7, 17)->m_bEnabled) << "minus before a raise";
    }
    // These copies were made by hand and no popup is open whose cancel would drop them, so the
    // test clears them itself.
    m_screen.m_pTempBaseStats.reset();
    m_screen.m_pTempDerivedStats.reset();
}

TEST_F(CScreenCharacterLevelUpTest, ARoguesCrossClassSkillCostsTwoAndStopsAtItsLimit)
{
    CGameSprite* pRogue = Member({{"class", 9}, {"level9", 4}, {"levelSum", 4}, {"xp", 10000}, {"int", 11}});
    ASSERT_NE(pRogue, nullptr);
    Start();
    // Rogue 4 to 5 is not a fourth level, so no ability point is due. Intelligence 11 adds nothing
    // either, which leaves the rogue's plain 6 skill points.
    m_screen.OnClassButton(10);
    m_screen.OnPopupDone();
    DoneUntil(55);
    ASSERT_EQ(Stack(), std::vector<DWORD>{55});
    EXPECT_EQ(m_screen.m_nLevelSkillPoints, 6);
    // Eight points: Tumble is the rogue's cross-class skill, four ranks at rogue 5.
    m_screen.m_nSkillPointsLeft = 8;
    m_screen.RefreshTopPopup();
    EXPECT_EQ(Label(55, 0x10000003), "Tumble (2)");
    // Four ranks at 2 points each use up the eight points and also reach the limit, (5 + 3) / 2 =
    // 4, so the plus button is disabled on both counts.
    for (int n = 0; n < 4; ++n)
        m_screen.OnSkillPlusMinus(18);
    EXPECT_EQ(pRogue->GetSkillRank(2), 4);
    EXPECT_EQ(m_screen.m_nSkillPointsLeft, 0);
    EXPECT_FALSE(Button(55, 18)->m_bEnabled);
    // Lowering gives back the cost of the rank.
    m_screen.OnSkillPlusMinus(19);
    EXPECT_EQ(m_screen.m_nSkillPointsLeft, 2);
    // A skill at its limit ((levels + 3) / cost) shows no cost and a grey name.
    m_screen.m_nSkillPointsLeft = 20;
    // The cost turns to 0 once the skill is at its limit, here (5 + 3) / 1 = 8 ranks. Twenty
    // points are more than enough, so the limit ends the loop and not a lack of points.
    for (int n = 0; n < 20 && pRogue->GetSkillCost(0, 9) > 0; ++n)
        m_screen.OnSkillPlusMinus(14);
    EXPECT_EQ(pRogue->GetSkillRank(0), 8);
    EXPECT_EQ(Label(55, 0x10000001), "Climb");
    EXPECT_EQ(LabelColor(55, 0x10000001), 0xA0A0A0u);
    m_screen.OnPopupCancel();
    EXPECT_EQ(pRogue->GetSkillRank(0), 0) << "cancel gives the ranks back";
    EXPECT_EQ(pRogue->GetSkillRank(2), 0);
    // Each cancel goes back one step, so several may be needed to leave the level-up. The count
    // keeps a popup that stays open from hanging the test.
    for (int n = 0; n < 10 && !Stack().empty(); ++n)
        m_screen.OnPopupCancel();
}

TEST_F(CScreenCharacterLevelUpTest, TheFeatListScrollsToItsEndAndShowsRanksAsPips)
{
    CGameSprite* pFighter = Member(FighterThree());
    ASSERT_NE(pFighter, nullptr);
    m_screen.SelectCharacter(0);
    EXPECT_EQ(CScreenCharacter::GetTopFromThumb(1000, 100, 75, 66, 0), 66);
    // The position is scaled by the row count and rounded down: 50 of 100 with 75 rows is 37.
    // Results are held between 0 and the last top row, 66, and a track without length keeps the
    // current row.
    EXPECT_EQ(CScreenCharacter::GetTopFromThumb(50, 100, 75, 66, 0), 37);
    EXPECT_EQ(CScreenCharacter::GetTopFromThumb(-5, 100, 75, 66, 4), 0);
    EXPECT_EQ(CScreenCharacter::GetTopFromThumb(40, 0, 75, 66, 12), 12) << "a track of no length";
    m_screen.ScrollFeats(500);
    EXPECT_EQ(m_screen.GetTopFeat(), 66);
    m_screen.ScrollSkills(-3);
    EXPECT_EQ(m_screen.GetTopSkill(), 0);
    // Feat 3 ranks up to 3: at rank 1 the row shows three pips from the right, the rightmost
    // filled; a feat the fighter lacks and cannot take shows none.
    m_screen.ScrollFeats(3);
    pFighter->SetFeat(3, 1);
    std::vector<int> aPips;
    for (DWORD k = 0; k < 5; ++k)
        aPips.push_back(m_screen.GetFeatPip(36 + k));
    // 0 draws no pip, 2 an empty one and 1 a filled one. Three possible ranks use the three
    // rightmost places.
    EXPECT_EQ(aPips, (std::vector<int>{0, 0, 2, 2, 1}));
}

TEST_F(CScreenCharacterLevelUpTest, HatedRacesHeldAreRefusedAndTheListScrollsFiveRows)
{
    // 255 marks an empty slot. The ranger holds race 153 in its first slot, so the new choice must
    // go into the second.
    CGameSprite* pRanger = Member({{"class", 8}, {"level8", 4}, {"levelSum", 4}, {"xp", 10000}, {"hated0", 153},
                                   {"hated1", 255}, {"hated2", 255}, {"hated3", 255}, {"hated4", 255}, {"hated5", 255},
                                   {"hated6", 255}, {"hated7", 255}});
    ASSERT_NE(pRanger, nullptr);
    m_screen.SelectCharacter(0);
    m_screen.m_currentClassSelection = 8;
    // The hated-race step is opened directly, without the class step before it, so the copies that
    // step would have left are made here. Cancelling needs them to know what to put back.
    m_screen.m_pTempBaseStats = std::make_unique<CCreatureFileBaseStats>(pRanger->m_baseStats);
    m_screen.m_pTempDerivedStats = std::make_unique<CDerivedStats>(pRanger->m_derivedStats);
    m_screen.m_pBeforeLevelUpDerivedStats = std::make_unique<CDerivedStats>(pRanger->m_derivedStats);
    m_screen.SummonPopup(CSCREENCHARACTER_POPUP_HATED_RACE, *pRanger, TRUE);
    ASSERT_EQ(Stack(), std::vector<DWORD>{16});
    const BYTE* pRaces = m_screen.GetHatedRaceChoices();
    // Finds the row of the race already held. It has to be among the first eleven, as these are
    // the rows shown before scrolling, on buttons 22 to 32.
    const int n153 = (int)(std::find(pRaces, pRaces + 16, 153) - pRaces);
    ASSERT_LT(n153, 11);
    EXPECT_FALSE(Button(16, 22 + (DWORD)n153)->m_bEnabled);
    EXPECT_FALSE(Button(16, 10)->m_bEnabled);
    m_screen.OnHatedRaceButton(n153 == 0 ? 23 : 22);
    EXPECT_TRUE(Button(16, 10)->m_bEnabled);
    EXPECT_EQ(pRanger->m_baseStats.GetHatedRaces()[1], pRaces[n153 == 0 ? 1 : 0]);
    // Sixteen races on eleven rows leave 16 - 11 = 5 as the last top row, so a request for 9 stops
    // there.
    m_screen.ScrollHatedRaces(9);
    EXPECT_EQ(m_screen.nTopHatedRace, 5);
    // With the top at 5, the last row's button 32 stands for entry 5 + 10 = 15. A second choice
    // replaces the first in the same slot and does not fill another.
    m_screen.OnHatedRaceButton(32);
    EXPECT_EQ(pRanger->m_baseStats.GetHatedRaces()[1], pRaces[15]);
    m_screen.OnPopupCancel();
    EXPECT_EQ(pRanger->m_baseStats.GetHatedRaces()[1], 255) << "cancel gives the slot back";
    for (int n = 0; n < 10 && !Stack().empty(); ++n)
        m_screen.OnPopupCancel();
    EXPECT_FALSE(m_screen.IsLevelingUp());
}

TEST_F(CScreenCharacterLevelUpTest, ASorcererKnowingMoreThanItsTableSkipsTheSpellStep)
{
    CGameSprite* pSorcerer = Member({{"class", 10}, {"level10", 3}, {"levelSum", 3}, {"xp", 6000}, {"cha", 16}});
    ASSERT_NE(pSorcerer, nullptr);
    m_screen.SelectCharacter(0);
    m_screen.m_currentClassSelection = 10;
    m_screen.m_pTempDerivedStats = std::make_unique<CDerivedStats>(pSorcerer->m_derivedStats);
    pSorcerer->m_derivedStats.SetClassLevel(10, 4);
    // Eight spells known, more than the table's five: the level still offers its two new ones.
    for (int n = 10; n < 18; ++n)
        pSorcerer->AddSpell(10, 0, CResRef(LevelUpSpellName(n).c_str()), 1, 1, 0);
    m_screen.m_nSpellLevel = 0;
    // The number offered is the table's difference between the two levels, 5 - 3 = 2. Subtracting
    // the eight spells known from the table's five would give -3 and wrongly skip the step.
    EXPECT_TRUE(m_screen.IsLevelUpStepNeeded(CSCREENCHARACTER_POPUP_SPELLS, *pSorcerer));
    EXPECT_EQ(m_screen.m_nSpellsToChoose, 2);
    // A count below 0 carried into the step (none to learn) offers nothing and lets it close.
    m_screen.m_nSpellsToChoose = -3;
    m_screen.m_nSpellLevel = 1;
    m_screen.SummonPopup(CSCREENCHARACTER_POPUP_SPELLS, *pSorcerer, TRUE);
    EXPECT_EQ(m_screen.m_nExtraMageSpells, 0) << "a count below 0 is none";
    EXPECT_TRUE(Button(8, 33)->m_bEnabled);
    m_screen.OnPopupDone();
    EXPECT_TRUE(Stack().empty());
    m_screen.m_pTempDerivedStats.reset();
}

TEST_F(CScreenCharacterLevelUpTest, TheSpellStepOffersWhatCanStillBeLearntOnTheFirstThirtySpells)
{
    CGameSprite* pSorcerer = Member({{"class", 10}, {"level10", 3}, {"levelSum", 3}, {"xp", 6000}, {"cha", 16}});
    ASSERT_NE(pSorcerer, nullptr);
    m_screen.SelectCharacter(0);
    m_screen.m_currentClassSelection = 10;
    m_screen.m_pTempDerivedStats = std::make_unique<CDerivedStats>(pSorcerer->m_derivedStats);
    m_screen.m_pTempBaseStats = std::make_unique<CCreatureFileBaseStats>(pSorcerer->m_baseStats);
    m_screen.m_pBeforeLevelUpDerivedStats = std::make_unique<CDerivedStats>(pSorcerer->m_derivedStats);
    // Kept from before the raise to level 4, so that each round of the loop can start again from
    // sorcerer 3.
    const CDerivedStats start = pSorcerer->m_derivedStats;
    pSorcerer->m_derivedStats.SetClassLevel(10, 4);
    struct Case {
        int nKnown; // of the first spells, already known
        int nOffered;
    };
    // The offer is the smaller of the table's two new spells and those still unknown among the
    // thirty shown. With 29 known one is left, and with 30 known none, so the step is skipped
    // although more spells are listed further down.
    for (const Case& c : {Case{0, 2}, Case{29, 1}, Case{30, 0}}) {
        SCOPED_TRACE(c.nKnown);
        // nFiled counts only spells that have a file, so the nKnown spells added are those on the
        // first buttons. For 29 these are spells 0 to 29 without spell 3.
        for (int n = 0, nFiled = 0; nFiled < 34 && n < 34; ++n) {
            if (n == 3)
                continue;
            if (nFiled++ < c.nKnown)
                pSorcerer->AddSpell(10, 0, CResRef(LevelUpSpellName(n).c_str()), 1, 1, 0);
        }
        m_screen.m_nSpellLevel = 0;
        EXPECT_EQ(m_screen.IsLevelUpStepNeeded(CSCREENCHARACTER_POPUP_SPELLS, *pSorcerer), c.nOffered > 0);
        if (c.nOffered == 0)
            continue;
        EXPECT_EQ(m_screen.m_nSpellsToChoose, c.nOffered);
        m_screen.SummonPopup(CSCREENCHARACTER_POPUP_SPELLS, *pSorcerer, TRUE);
        ASSERT_EQ(Stack(), std::vector<DWORD>{8});
        EXPECT_EQ(m_screen.m_nExtraMageSpells, c.nOffered);
        EXPECT_EQ(Label(8, 0x10000022), std::to_string(c.nOffered));
        auto* pLast = dynamic_cast<CUIControlButtonCharacterSpell*>(Panel(8)->GetControl(29));
        ASSERT_NE(pLast, nullptr);
        // Spell 3 is passed over, so everything after it moves up one button and the thirtieth
        // button, 29, holds spell 30.
        EXPECT_EQ(pLast->GetSpell(), CResRef(LevelUpSpellName(30).c_str())) << "the missing file takes no button";
        // A spell known already cannot be chosen; a new one can, once for each spell offered.
        if (c.nKnown > 0) {
            EXPECT_FALSE(Button(8, 0)->m_bEnabled);
            m_screen.OnSpellButton(0);
            EXPECT_EQ(m_screen.m_nExtraMageSpells, c.nOffered);
        }
        // Each button is clicked at most once, since a second click could take the choice back,
        // and the loop stops clicking when no choice is left.
        for (DWORD n = 0; n < 30; ++n)
            if (Button(8, n)->m_bEnabled && m_screen.m_nExtraMageSpells > 0)
                m_screen.OnSpellButton(n);
        EXPECT_EQ(m_screen.m_nExtraMageSpells, 0);
        EXPECT_TRUE(Button(8, 33)->m_bEnabled);
        m_screen.OnPopupCancel();
        EXPECT_EQ(pSorcerer->GetSpellListLevel(10, 0)->GetCount(), 0u) << "cancel forgets the spells";
        for (int n = 0; n < 10 && !Stack().empty(); ++n)
            m_screen.OnPopupCancel();
        // Cancelling has ended the level-up and put the sprite back to level 3. The copies, the
        // raise to 4 and the chosen class are set up again for the next round.
        m_screen.m_pTempDerivedStats = std::make_unique<CDerivedStats>(start);
        m_screen.m_pBeforeLevelUpDerivedStats = std::make_unique<CDerivedStats>(start);
        m_screen.m_pTempBaseStats = std::make_unique<CCreatureFileBaseStats>(pSorcerer->m_baseStats);
        pSorcerer->m_derivedStats.SetClassLevel(10, 4);
        m_screen.m_currentClassSelection = 10;
    }
}

TEST_F(CScreenCharacterLevelUpTest, PortraitsWrapAndTheBiographyClearsOrTakesItsDefault)
{
    CGameSprite* pFighter = Member(FighterThree());
    ASSERT_NE(pFighter, nullptr);
    m_screen.SelectCharacter(0);
    struct Case {
        BYTE nGender;
        int nFrom;
        BOOL bNext;
        int nTo;
    };
    // The ranges differ by gender: 0 to 50 for gender 1 and 0 to 31 for gender 2. Both ends wrap,
    // and the last case is an ordinary step from 5 to 6.
    for (const Case& c : {Case{1, 0, FALSE, 50}, Case{1, 50, TRUE, 0}, Case{2, 0, FALSE, 31}, Case{2, 5, TRUE, 6}}) {
        pFighter->m_typeAI.m_nGender = c.nGender;
        m_screen.m_nPortraitIndex = c.nFrom;
        m_screen.OnPortraitStep(c.bNext);
        EXPECT_EQ(m_screen.m_nPortraitIndex, c.nTo) << (int)c.nGender << " from " << c.nFrom;
        const std::string sPrefix = m_screen.GetDefaultPortraitPrefix(*pFighter).GetString();
        CString sSmall;
        m_screen.m_chosenSmallPortrait.GetResRefStr(sSmall);
        EXPECT_EQ(std::string(sSmall.GetString()), CResRef((sPrefix + "S").c_str()).FormatResRef().GetString());
    }
    pFighter->m_typeAI.m_nGender = 1;
    m_screen.EditBiography();
    ASSERT_EQ(Stack(), std::vector<DWORD>{51});
    auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(Panel(51)->GetControl(4));
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetText("An old story.");
    // Clearing empties only the edit box. The popup stays open and text entry stays on, whereas
    // reverting below closes it.
    m_screen.ClearBiography();
    EXPECT_TRUE(pEdit->GetText().IsEmpty());
    EXPECT_TRUE(m_screen.m_bTextEntry);
    pFighter->m_nBiographyStrref = 1234;
    // The store of the characters' own texts, as a new game opens it.
    const std::string sFolder = m_app.Folder().Path().string();
    App().m_tlkTable.OpenOverride((sFolder + "/default.toh").c_str(), (sFolder + "/default.tot").c_str());
    m_screen.RevertBiography();
    EXPECT_TRUE(Stack().empty()) << "the edit closes at once";
    // The default's text, stored through the game as the character's own.
    EXPECT_EQ(std::string(FetchString(pFighter->m_nBiographyStrref).GetString()),
              std::string(FetchString(CScreenCharacter::GetDefaultBiography(5)).GetString()));
}

TEST_F(CScreenCharacterLevelUpTest, BackFromTheHatedRaceOffersTheSpellLevelJustLeft)
{
    // A sorcerer 3 to 4 (two new spells of the first level).
    CGameSprite* pSorcerer = Member({{"class", 10}, {"level10", 3}, {"level8", 4}, {"levelSum", 7}, {"xp", 36000},
                                     {"cha", 16}, {"hated0", 255}, {"hated1", 255}, {"hated2", 255}, {"hated3", 255},
                                     {"hated4", 255}, {"hated5", 255}, {"hated6", 255}, {"hated7", 255}});
    ASSERT_NE(pSorcerer, nullptr);
    m_screen.SelectCharacter(0);
    m_screen.m_currentClassSelection = 10;
    m_screen.m_pTempDerivedStats = std::make_unique<CDerivedStats>(pSorcerer->m_derivedStats);
    m_screen.m_pTempBaseStats = std::make_unique<CCreatureFileBaseStats>(pSorcerer->m_baseStats);
    m_screen.m_pBeforeLevelUpDerivedStats = std::make_unique<CDerivedStats>(pSorcerer->m_derivedStats);
    pSorcerer->m_derivedStats.SetClassLevel(10, 4);
    m_screen.m_nSpellLevel = 0;
    // Asks for the step after the feats, which is the spell step. On the way m_nSpellLevel moves
    // from 0 to 1, the level being offered.
    ASSERT_TRUE(m_screen.NextLevelUpStep(CSCREENCHARACTER_POPUP_FEATS, *pSorcerer));
    ASSERT_EQ(Stack(), std::vector<DWORD>{8});
    EXPECT_EQ(m_screen.m_nSpellLevel, 1);
    m_screen.OnSpellButton(0);
    m_screen.OnSpellButton(1);
    EXPECT_EQ(pSorcerer->GetSpellListLevel(10, 0)->GetCount(), 2u);
    // The chain walked back from the hated-race step, as its cancel walks it.
    m_screen.DismissPopup(pSorcerer);
    ASSERT_TRUE(m_screen.PreviousLevelUpStep(CSCREENCHARACTER_POPUP_HATED_RACE, *pSorcerer));
    EXPECT_EQ(Stack(), std::vector<DWORD>{8}) << "the spell step again, not past it";
    EXPECT_EQ(m_screen.m_nSpellLevel, 1);
    EXPECT_EQ(m_screen.m_nExtraMageSpells, 2) << "its choices are made anew";
    EXPECT_EQ(pSorcerer->GetSpellListLevel(10, 0)->GetCount(), 0u);
    for (int n = 0; n < 10 && !Stack().empty(); ++n)
        m_screen.OnPopupCancel();
}

namespace {

// Tests the parts of the level-up that need no panels: messages between client and host, spells on
// quick buttons and items. They run on a test world whose rules, mode and sent messages can be set
// and read directly.
class CScreenCharacterLevelUpPeersTest : public ::testing::Test {
protected:
    void SetUp() override { m_world.App().m_pScreenCharacter = &m_screen; }
    // m_screen is declared after m_world and so is destroyed before it. The application's pointer
    // is cleared first so it does not outlive the screen, and the mode is put back for the next
    // test.
    void TearDown() override
    {
        m_world.App().m_pScreenCharacter = nullptr;
        m_world.SetMode(CTestWorld::Mode::SinglePlayer);
    }
    CTestWorld m_world;
    CScreenCharacter m_screen;
};

} // namespace

TEST_F(CScreenCharacterLevelUpPeersTest, AClientTellsItsHostWhenALevelUpBeginsAndEnds)
{
    CRuleTableSet rules = m_world.Rules();
    // (n - 1) * n * 500 gives the usual scale: 3 * 4 * 500 = 6000 for level 4, just what the
    // fighter has.
    for (int n = 1; n <= 10; ++n)
        rules.Set("XPLEVEL", std::to_string(n), "FIGHTER", std::to_string(n == 1 ? 0 : (n - 1) * n * 500));
    m_world.UseRules(rules);
    CGameSprite* pFighter = BuildLevelUpCreature(FighterThree());
    ASSERT_NE(pFighter, nullptr);
    m_world.AddPartyMember(pFighter->GetId());
    m_world.SetMode(CTestWorld::Mode::Client);
    // The fighter must belong to the client's own player, and the permissions are updated after
    // that, so that the screen lets this client level it. Messages are cleared last, leaving only
    // those of the level-up.
    pFighter->m_remotePlayerId = (LONG)CTestWorld::CLIENT_PLAYER;
    m_screen.UpdateViewPermissions();
    m_world.ClearMessages();
    m_screen.StartLevelUp();
    ASSERT_TRUE(m_screen.IsLevelingUp());
    m_screen.m_currentClassSelection = 5;
    // The hated-race step is the last in the chain. False means that no step follows, and the same
    // call ends the level-up and so sends the second message.
    EXPECT_FALSE(m_screen.NextLevelUpStep(CSCREENCHARACTER_POPUP_HATED_RACE, *pFighter));
    std::vector<std::string> aFlags;
    for (const std::string& sMessage : m_world.Messages())
        if (sMessage.find("CMessageSetInCharacterScreen") != std::string::npos)
            aFlags.push_back(sMessage.find("flag 1") != std::string::npos ? "in" : "out");
    EXPECT_EQ(aFlags, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(m_screen.IsLevelingUp());
    // A member the object table will not give starts nothing, and says nothing.
    pFighter->m_derivedStats.m_nXP = 15000;
    const LONG nId = pFighter->GetId();
    m_world.Game().m_aCharacterIds[0] = nId + 4096;
    m_world.ClearMessages();
    m_screen.StartLevelUp();
    EXPECT_FALSE(m_screen.IsLevelingUp());
    for (const std::string& sMessage : m_world.Messages())
        EXPECT_EQ(sMessage.find("CMessageSetInCharacterScreen"), std::string::npos) << sMessage;
    // The real id is put back so that the party is whole again when the world is taken down.
    m_world.Game().m_aCharacterIds[0] = nId;
}

TEST_F(CScreenCharacterLevelUpPeersTest, TheRageBecomesTheGreaterRageOnEveryButtonWithItsUses)
{
    CRuleTableSet rules = m_world.Rules();
    for (int n = 1; n <= 20; ++n)
        rules.Set("XPLEVEL", std::to_string(n), "BARBARIAN", std::to_string(n == 1 ? 0 : (n - 1) * n * 500));
    // The innate spell list names both rages, the one held now and the one that replaces it at
    // barbarian 15.
    rules.Columns("LISTINNT", {"RESREF"}).Row("LISTINNT", "0", {"SPIN236"}).Row("LISTINNT", "1", {"SPIN260"});
    fixtures::AbilityRecord ability;
    ability.nType = 1;
    ability.nLocation = 4;
    ability.nTarget = 5;
    ability.sIcon = "SPIN260B";
    fixtures::AbilityFile spell;
    spell.bSpell = true;
    spell.spell.nLevel = 1;
    spell.aAbilities = {ability};
    spell.aAbilityEffects = {0};
    ASSERT_TRUE(m_world.Resources().Add("SPIN236.SPL", fixtures::WriteAbilityFile(spell)));
    ASSERT_TRUE(m_world.Resources().Add("SPIN260.SPL", fixtures::WriteAbilityFile(spell)));
    m_world.UseRules(rules);
    CGameSprite* pBarbarian =
        BuildLevelUpCreature({{"class", 1}, {"level1", 14}, {"levelSum", 14}, {"xp", 14 * 15 * 500}});
    ASSERT_NE(pBarbarian, nullptr);
    m_world.AddPartyMember(pBarbarian->GetId());
    ASSERT_TRUE(pBarbarian->AddInnateSpell(CResRef("SPIN236"), 3, 2, 0));
    CQuickButtonData rage;
    rage.m_abilityId.m_nKind = CQuickSlotRef::KIND_SPELL;
    rage.m_abilityId.m_res = CResRef("SPIN236");
    rage.m_nCount = 2;
    // Buttons 0 and 4 are not neighbours, so the test fails if only the first match is replaced or
    // the search stops at an empty button.
    pBarbarian->m_quickAbilities[0] = rage;
    pBarbarian->m_quickAbilities[4] = rage;
    m_screen.UpdateViewPermissions();
    m_screen.StartLevelUp();
    ASSERT_TRUE(m_screen.IsLevelingUp());
    m_screen.m_currentClassSelection = 1;
    m_screen.RaiseChosenClass(*pBarbarian);
    EXPECT_EQ(pBarbarian->m_derivedStats.GetClassLevel(1), 15);
    // With no step left the level-up closes, and after that the old rage must be gone and the new
    // one known. Two uses were left on the buttons and two must remain.
    EXPECT_FALSE(m_screen.NextLevelUpStep(CSCREENCHARACTER_POPUP_HATED_RACE, *pBarbarian));
    EXPECT_FALSE(pBarbarian->HasInnateSpell(CResRef("SPIN236"), FALSE));
    ASSERT_TRUE(pBarbarian->HasInnateSpell(CResRef("SPIN260"), FALSE));
    for (int nButton : {0, 4}) {
        SCOPED_TRACE(nButton);
        EXPECT_EQ(pBarbarian->m_quickAbilities[nButton].m_abilityId.m_res, CResRef("SPIN260"));
        EXPECT_EQ(pBarbarian->m_quickAbilities[nButton].m_nCount, 2);
    }
    EXPECT_TRUE(pBarbarian->m_quickAbilities[1].m_abilityId.m_res.IsEmpty());
}

TEST_F(CScreenCharacterLevelUpPeersTest, AQuickWeaponTheNewLevelCannotUseGoesToTheBackpackOrTheGround)
{
    fixtures::AbilityFile axe;
    axe.item.nType = 16;
    axe.item.dwUsability = 0x8000; // not for the neutral
    axe.dwFlags = 0x4;              // it may be taken out
    ASSERT_TRUE(m_world.Resources().Add("NOAXE.ITM", fixtures::WriteAbilityFile(axe)));
    // A plain item used only to fill the backpack, so that the axe finds no free slot in the
    // second pass.
    fixtures::AbilityFile stone;
    stone.item.nType = 0;
    stone.dwFlags = 0x4;
    ASSERT_TRUE(m_world.Resources().Add("STONE.ITM", fixtures::WriteAbilityFile(stone)));
    m_world.UseRules(m_world.Rules());
    CGameArea* pArea = m_world.AddArea("AR0100");
    for (bool bFull : {false, true}) {
        SCOPED_TRACE(bFull ? "full backpack" : "room in the backpack");
        const LONG nId = m_world.AddCreature(pArea, POINT{400, 300}, CAIObjectType(2, 2, 1, 0, 5, 0, 1, 0x22));
        CGameSprite* pSprite = m_world.Creature(nId);
        ASSERT_NE(pSprite, nullptr);
        // The party is emptied so that this pass's creature is the first member, the one the
        // screen works on.
        m_world.Game().m_nCharacters = 0;
        m_world.AddPartyMember(nId);
        // Equipment slot 50 belongs to quick weapon 7. Both are filled, since the check has to
        // empty the slot and clear the weapon's icon with it.
        pSprite->m_equipment.m_items[50] = new CItem(CResRef("NOAXE"), 1, 0, 0, 0, 0);
        pSprite->m_quickWeapons[7].m_icon = CResRef("NOAXE");
        if (bFull)
            for (int nSlot = 18; nSlot <= 41; ++nSlot)
                pSprite->m_equipment.m_items[nSlot] = new CItem(CResRef("STONE"), 1, 0, 0, 0, 0);
        m_world.ClearMessages();
        m_screen.CheckInventorySlot(50);
        EXPECT_EQ(pSprite->m_equipment.m_items[50], nullptr);
        EXPECT_TRUE(pSprite->m_quickWeapons[7].m_icon.IsEmpty());
        int nInBackpack = 0;
        for (int nSlot = 18; nSlot <= 41; ++nSlot)
            nInBackpack += pSprite->m_equipment.m_items[nSlot] != nullptr &&
                           pSprite->m_equipment.m_items[nSlot]->GetResRef() == CResRef("NOAXE");
        EXPECT_EQ(nInBackpack, bFull ? 0 : 1);
        int nMessages = 0;
        for (const std::string& sMessage : m_world.Messages())
            nMessages += sMessage.find("CMessageSetContainerItem") != std::string::npos;
        // Dropping the axe is seen by its container message: one when the backpack is full, none
        // when the axe fits inside.
        EXPECT_EQ(nMessages, bFull ? 1 : 0);
    }
}

// A first-level barbarian at full health, as the sample's Brand, raised to its second level:
// the record never shows more hit points than the maximum, at any step or after the next
// re-evaluation, which applies the new level's constitution bonus (the record had read 35 of 33).
TEST_F(CScreenCharacterLevelUpTest, TheRecordNeverShowsMoreHitPointsThanTheMaximum)
{
    // Constitution 14 adds 2 hit points a level and 10 adds none, so the first case shows a bonus
    // missing from one of the two numbers and the second checks the plain die.
    for (uint32_t nCon : {14u, 10u}) {
        SCOPED_TRACE("constitution " + std::to_string(nCon));
        Game().m_nCharacters = 0;
        CGameSprite* pBarbarian = Member({{"class", 1}, {"level1", 1}, {"levelSum", 1}, {"xp", 1000}, {"con", nCon},
                                          {"race", 1}, {"hp", 26}, {"maxHp", 26}});
        ASSERT_NE(pBarbarian, nullptr);
        // Refreshes the main panel and reads the number as displayed. Only the first letter of the
        // argument counts: 'h' reads the current points, anything else the maximum.
        auto shown = [&](const char* pszLabel) {
            m_screen.UpdateMainPanel(FALSE);
            return std::stoi(Label(CSCREENCHARACTER_MAIN_PANEL,
                                   pszLabel[0] == 'h' ? CSCREENCHARACTER_HP_LABEL : CSCREENCHARACTER_MAX_HP_LABEL));
        };
        Start();
        ASSERT_EQ(shown("hp"), shown("max")) << "full health";
        m_screen.OnClassButton(2);
        m_screen.OnPopupDone();
        EXPECT_EQ(shown("hp"), shown("max")) << "after the class step";
        DoneUntil(0);
        ASSERT_TRUE(Stack().empty());
        EXPECT_EQ(pBarbarian->m_derivedStats.GetClassLevel(1), 2);
        EXPECT_EQ(shown("hp"), shown("max")) << "after the level-up";
        // Requests a re-evaluation and runs it at once, as the game would later, because that is
        // when the constitution bonus of the new level reaches the maximum.
        pBarbarian->m_bUpdateRequested = 1;
        pBarbarian->RebuildAnimation();
        EXPECT_EQ(shown("hp"), shown("max")) << "after the next re-evaluation";
        // Compares the sprite's own values too, so that a label limited only for display could not
        // hide a difference.
        EXPECT_EQ(pBarbarian->m_nHitPoints, pBarbarian->m_derivedStats.m_nMaxHitPoints);
    }
}
