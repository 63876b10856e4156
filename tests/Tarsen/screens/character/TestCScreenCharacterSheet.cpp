// The record sheet's combat, skills and statistics pages on the sample set's "GUIREC", with a
// talk table whose every text is "#n" (token texts echo their token), creatures from the
// creature writer and items from the item writer placed in their hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSpellList.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterPage.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterRulesHelpTopic.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/screens/character/CUIControlScrollBarCharacterRulesHelp.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "platform/VirtualKeys.h"
#include "support/CharacterScreenTest.h"
#include "support/MenuScreenFixture.h"

namespace {

namespace fs = std::filesystem;
using Fields = std::map<std::string, uint32_t>;
using Lines = std::vector<std::string>;

constexpr uint32_t SHEET_ITEM_NAME = 43500; // any strref: the name reads "#43500"
// The talk table runs from 0 to this number inclusive, so every strref the fixture's own files
// name (43500 to 43561) has a text. A strref added above it would fall outside the table and needs
// this raised first.
constexpr DWORD SHEET_LAST_TEXT = 43600;

// One weapon's file: one ability with its dice and to-hit, and its effects.
fixtures::Bytes SheetWeapon(uint16_t nType, uint8_t nAbilityType, int16_t nToHit, uint8_t nDice, uint8_t nSides,
                            int16_t nBonus, const std::vector<fixtures::EffectRecord>& aEffects = {})
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    // The two names are the same strref, so identified and unidentified copies both read "#43500".
    // A test tells them apart by the other lines of the block.
    file.item.nNameRef = SHEET_ITEM_NAME;
    file.item.nIdentifiedNameRef = SHEET_ITEM_NAME;
    file.item.nLore = 10; // lore 0 would make every copy identified
    fixtures::AbilityRecord ability;
    ability.nType = nAbilityType;
    ability.nLocation = 1;
    ability.nToHit = nToHit;
    ability.nDiceCount = nDice;
    ability.nDiceSides = nSides;
    ability.nDamageBonus = nBonus;
    file.aAbilities = {ability};
    // One count per ability: the single ability owns all the effects passed in. The count has to
    // agree with aEffects, which is why both come from the same argument.
    file.aAbilityEffects = {(uint16_t)aEffects.size()};
    file.aEffects = aEffects;
    return fixtures::WriteAbilityFile(file);
}

// Fire of 1d6 that works on a roll between 0 and nUpper. The combat page lists it as its "#15545"
// line, with the chance in brackets when it is below 100.
fixtures::EffectRecord SheetFire(uint8_t nUpper)
{
    fixtures::EffectRecord fire;
    fire.nOpcode = 12;
    fire.nParam2 = 0x80000;
    fire.nDiceCount = 1;
    fire.nDiceSides = 6;
    fire.nProbabilityUpper = nUpper;
    fire.nProbabilityLower = 0;
    return fire;
}

// SetUp lays the game files on disk, makes the game, opens the talk table and starts the screen. A
// test then makes a party member with Fighter, places items with Hold, and reads the sheet back
// with Page as plain lines for Has and From to search.
class CScreenCharacterSheetTest : public CCharacterScreenTest {
protected:
    void SetUp() override
    {
        // The base is named outright, so a SetUp in CCharacterScreenTest is not run by this call;
        // the steps below do that work in their own order.
        CMenuScreenTest::SetUp();
        for (const char* pszFolder : {"override", "scripts", "portraits", "characters"})
            fs::create_directories(m_app.Folder().Path() / pszFolder);
        WriteSamplePanels("GUIREC");
        // Row n holds n, so a fighter's base attack equals his level. Level 11 gives 11, and the
        // combat page's further attacks drop by 5 from there.
        std::string sAttack = "2DA V1.0\n0\n BASE_ATTACK\n";
        for (int n = 1; n <= 20; ++n)
            sAttack += std::to_string(n) + " " + std::to_string(n) + "\n";
        WriteText("override/BAATFGT.2DA", sAttack);
        // The arguments after the name are item type, ability type, to-hit, dice, sides and damage
        // bonus: SWORD is +2 to hit for 1d8. DART differs in its ability type, 2, and the
        // expertise test relies on it as the ranged weapon.
        Write("SWORD.ITM", SheetWeapon(28, 1, 2, 1, 8, 0));
        Write("FIRE50.ITM", SheetWeapon(28, 1, 0, 1, 8, 1, {SheetFire(50)}));
        Write("FIRE100.ITM", SheetWeapon(28, 1, 0, 1, 8, 1, {SheetFire(100)}));
        // An off-hand item that has an ability but no dice. The combat page must not give it a
        // weapon block or an attack of its own.
        Write("SHIELD.ITM", SheetWeapon(41, 0, 0, 0, 0, 0));
        Write("SLING.ITM", SheetWeapon(14, 1, 0, 1, 4, 0));
        Write("DART.ITM", SheetWeapon(24, 2, 2, 1, 3, 0));
        // Eleven rows, R0 to R10, with names 43501 to 43511 and descriptions 43551 to 43561. The
        // rules help shows eleven rows at a time, so this list exactly fills the window and cannot
        // scroll; one more row would break that test.
        std::string sHelp = "2DA V1.0\n-1\n NAME DESC\n";
        for (int n = 0; n < 11; ++n)
            sHelp += "R" + std::to_string(n) + " " + std::to_string(43501 + n) + " " + std::to_string(43551 + n) + "\n";
        WriteText("override/HELP01.2DA", sHelp);
        // B has a row of its own. A.bs has none and falls back to CUSTOM, whose -1 description
        // adds no text, so it reads just "#43532".
        WriteText("override/SCRPDESC.2DA", "2DA V1.0\n-1\n TITLE DESCRIPTION\nB 43530 43531\nCUSTOM 43532 -1\n");
        // Each file tries one rule of the list: none.bs must not add a second entry beside "None",
        // B is described, A is not, and .hidden has no .bs extension and must stay out.
        for (const char* pszScript : {"none.bs", "B.bs", "A.bs", ".hidden"})
            WriteText(std::string("scripts/") + pszScript, "x");
        for (const char* pszPortrait : {"MINEL.bmp", "MINES.bmp"})
            WriteText(std::string("portraits/") + pszPortrait, "BM");
        fs::create_directories(m_app.Folder().Path() / "sounds" / "ALTO");
        // The two samples lie on either side of numbers 30 to 33, which the preview skips, so
        // playing from 05 to 34 has to step over that gap.
        for (const char* pszSample : {"ALTOV05.wav", "ALTOV34.wav"})
            WriteText(std::string("sounds/ALTO/") + pszSample, "RIFF");
        fs::create_directories(m_app.Folder().Path() / "characters");
        for (const char* pszFile : {"Kept.chr", "Other.chr"})
            WriteText(std::string("characters/") + pszFile, "CHR V2.2 and the rest");
        // Same extension as the two files above but another version in its signature, so the
        // export list must drop it on its contents and not on its name.
        WriteText("characters/Broken.chr", "CHR V1.0");
        // Three spells for the sorcerer and wizard columns: rows 0 and 1 at level 1, row 2 at
        // level 2. The golden file test adds spells by these row numbers, so reordering the rows
        // changes its text.
        WriteText("override/LISTSPLL.2DA", "2DA V1.0\n0\n BARD CLERIC DRUID PALADIN RANGER SORCERER WIZARD RESREF\n"
                                            "0 0 0 0 0 0 1 1 SPWI101\n1 0 0 0 0 0 1 1 SPWI105\n2 0 0 0 0 0 2 2 SPWI213\n");
        WriteStartAreaAndMakeTheGame();
        // A static shared by all sprites, set before the first Fighter is made so that a value
        // left by an earlier test does not carry over.
        CGameSprite::s_nConstructionYield = 0;
        OpenTalkTable();
        // An ASSERT inside a helper only leaves that helper. This wrapper makes SetUp itself stop
        // with a failure when the screen did not start.
        ASSERT_NO_FATAL_FAILURE(StartCharacterScreen());
    }
    // Every text "#n"; the texts that name a token show it as "(NAME=value)".
    void OpenTalkTable()
    {
        // The index in the vector is the strref, hence one entry more than the last number.
        std::vector<fixtures::TlkEntry> aEntries(SHEET_LAST_TEXT + 1);
        for (DWORD n = 0; n <= SHEET_LAST_TEXT; ++n) {
            aEntries[n].sText = "#" + std::to_string(n);
            aEntries[n].nFlags |= 0x0001;
        }
        // These two replace the plain "#n" so that a test can see which value the screen put into
        // the token: the favourite weapon's line becomes "#10478 (WEAPONNAME=#43500)".
        aEntries[39431].sText = "#39431 (number=<number>)";
        aEntries[10478].sText = "#10478 (WEAPONNAME=<WEAPONNAME>)";
        const std::string sTlk = (m_app.Folder().Path() / "dialog.tlk").string();
        ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        ASSERT_TRUE(App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    }
    // A fighter of level 11 (base attack 11 in steps of 5) with plain scores, in the party.
    CGameSprite* Fighter(const Fields& aExtra = {})
    {
        fixtures::CreatureDescription creature;
        // Scores of 10 carry no bonus or penalty, so the numbers on the sheet come only from
        // level, items and what a test sets itself.
        creature.aFields = {{"allegiance", 2}, {"hp", 10},   {"maxHp", 10}, {"race", 1},     {"gender", 1},
                            {"alignment", 0x22}, {"str", 10}, {"dex", 10},  {"con", 10},     {"int", 10},
                            {"wis", 10},        {"cha", 10}, {"class", 5},  {"level5", 11}, {"levelSum", 11}};
        // Extras replace single defaults and leave the rest. Another class must therefore also
        // clear level5 and set levelSum: a rogue of level 3 passes class 9, level5 0, level9 3 and
        // levelSum 3.
        for (const auto& field : aExtra)
            creature.aFields[field.first] = field.second;
        const fixtures::Bytes data = fixtures::WriteCreature(creature);
        BYTE nStatus = 0;
        CGameSprite* pSprite =
            CGameSprite::Create(data.data(), (DWORD)data.size(), TRUE, 0, -1, 0, 0, 0xFFFFFF, 0, 0, 0, nStatus);
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted
        // here and null goes back; callers check it with their own ASSERT_NE.
        EXPECT_NE(pSprite, nullptr);
        if (pSprite == nullptr)
            return nullptr;
        // The mask is one bit per class, 1 << (class - 1): class 5 gives 0x10, class 9 gives 0x100
        // and class 10 gives 0x200. It is fixed for the fighter here, so a test that passes
        // another class must set the matching mask afterwards.
        pSprite->m_typeAI.m_dwClassMask = 0x10;
        pSprite->m_derivedStats.m_nNumberOfAttacks = 2;
        // The sprite joins at the end of the party. Page and the tests show member 0, so a test
        // that makes several sprites sets m_nCharacters back to 0 first, or it would go on reading
        // the first one.
        Game().m_aCharacterIds[Game().m_nCharacters++] = pSprite->GetId();
        return pSprite;
    }
    // Puts a new item into a slot, which owns it: the old one is deleted first, and deleting an
    // empty slot's null does nothing. Slot 43 is the main hand, 44 the off hand, 20 and 21 lie in
    // the backpack. Pass 0 as dwFlags for an unidentified copy.
    static void Hold(CGameSprite* pSprite, int nSlot, LPCSTR pszItem, DWORD dwFlags = CITEM_IDENTIFIED)
    {
        delete pSprite->m_equipment.m_items[nSlot];
        pSprite->m_equipment.m_items[nSlot] = new CItem(CResRef(pszItem), 1, 0, 0, 0, dwFlags);
        // Only the main hand becomes the selected weapon, with its first ability. Filling the off
        // hand or the backpack leaves the selection as it was.
        if (nSlot == 43) {
            pSprite->m_equipment.m_selectedWeapon = 43;
            pSprite->m_equipment.m_selectedWeaponAbility = 0;
        }
    }
    CUIPanel* Panel(DWORD nId) { return m_screen.m_cUIManager.GetPanel(nId); }
    // A missing control or one of another kind gives "(none)", so the comparison fails with a
    // readable text instead of a null access.
    std::string Label(DWORD nPanel, DWORD nId)
    {
        auto* pLabel = dynamic_cast<CUIControlLabel*>(Panel(nPanel)->GetControl(nId));
        return pLabel != nullptr ? Text(pLabel->m_sText) : "(none)";
    }
    // Selects party member 0 and then the page, and returns the sheet's text line by line. Page 1
    // is combat, 3 the statistics. Sprite fields must be set before the call: the returned lines
    // are a copy and do not follow later changes.
    Lines Page(BYTE nPage)
    {
        m_screen.SelectCharacter(0);
        m_screen.SetPage(nPage);
        return Items(dynamic_cast<CUIControlTextDisplay*>(Panel(2)->GetControl(CSCREENCHARACTER_SHEET)));
    }
    // Matches whole lines, so an expected line needs its two leading blanks where the sheet
    // indents it.
    static bool Has(const Lines& aLines, const std::string& sLine)
    {
        return std::find(aLines.begin(), aLines.end(), sLine) != aLines.end();
    }
    // The lines from the first that is sLine, nCount of them (fewer at the end).
    static Lines From(const Lines& aLines, const std::string& sLine, size_t nCount)
    {
        // If sLine is not on the page the result is empty, so a size check also proves that the
        // line was found.
        auto pos = std::find(aLines.begin(), aLines.end(), sLine);
        Lines aOut;
        for (; pos != aLines.end() && aOut.size() < nCount; ++pos)
            aOut.push_back(*pos);
        return aOut;
    }
};

} // namespace

TEST_F(CScreenCharacterSheetTest, TheCombatPageShowsEachAttackWithItsParts)
{
    struct Case {
        const char* pszName;
        const char* pszMain;
        const char* pszOff; // the off-hand slot's item, or null
        SHORT nAttacks;
        Lines aExpected;  // lines that must be there
        Lines aAbsent;    // lines that must not
    };
    // First case: base 11 plus the sword's 2 gives 13, and the second attack is 5 lower, 8. With
    // the shield a -1 line joins in: 11 + 2 - 1 = 12, then 7 and 2. Three attacks read "2+1" only
    // when the off hand holds a weapon; with the shield they stay "3".
    const Case aCases[] = {
        {"one weapon: B 11, S 5 and +2", "SWORD", nullptr, 2,
         {"#734: +13/+8", "  #31353: +11/+6", "  #32560: +2", "#9458: 2"},
         {"#733: +13"}},
        {"two weapons, three attacks", "SWORD", "SWORD", 3,
         {"#9458: 2+1", "#733 - #43500"},
         {"#9458: 3"}},
        {"a shield is no weapon", "SWORD", "SHIELD", 3,
         {"#9458: 3", "#734: +12/+7/+2", "  #39822: -1"},
         {"#9458: 2+1", "#733 - #43500"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Game().m_nCharacters = 0;
        CGameSprite* pSprite = Fighter();
        ASSERT_NE(pSprite, nullptr);
        Hold(pSprite, 43, c.pszMain);
        if (c.pszOff != nullptr)
            Hold(pSprite, 44, c.pszOff);
        // The number is the total for both hands and replaces Fighter's 2. It has to be set before
        // Page builds the text.
        pSprite->m_derivedStats.m_nNumberOfAttacks = c.nAttacks;
        const Lines aLines = Page(1);
        ASSERT_FALSE(aLines.empty());
        EXPECT_EQ(aLines.front(), "#9457");
        for (const std::string& sLine : c.aExpected)
            EXPECT_TRUE(Has(aLines, sLine)) << sLine;
        for (const std::string& sLine : c.aAbsent)
            EXPECT_FALSE(Has(aLines, sLine)) << sLine;
        // The saving throws close the page.
        EXPECT_EQ(From(aLines, "#17379", 4).size(), 4u);
    }
}

TEST_F(CScreenCharacterSheetTest, WeaponBlocksShowExtraDamageAndItsChance)
{
    struct Case {
        const char* pszName;
        const char* pszItem;
        DWORD dwFlags;
        Lines aBlock; // from the block's first line on
    };
    // The weapon does 1d8+1, 2 to 9, and the fire 1 to 6. Both ranges end at 9 + 6 = 15, but fire
    // that may fail adds nothing to the minimum, 2, while certain fire raises it to 3. An
    // unidentified weapon shows one line, "#41121", in place of all its numbers.
    const Case aCases[] = {
        {"fire at one in two", "FIRE50", CITEM_IDENTIFIED,
         {"#734 - #43500", "  #39518: 1d8+1", "  #15545: +1d6 (50%)", "  #41120: 2-15", "  #41122: 20 / x2", ""}},
        {"fire always", "FIRE100", CITEM_IDENTIFIED,
         {"#734 - #43500", "  #39518: 1d8+1", "  #15545: +1d6", "  #41120: 3-15", "  #41122: 20 / x2", ""}},
        {"unidentified: the name only", "FIRE50", 0, {"#734 - #43500", "  #41121", ""}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Game().m_nCharacters = 0;
        CGameSprite* pSprite = Fighter();
        ASSERT_NE(pSprite, nullptr);
        Hold(pSprite, 43, c.pszItem, c.dwFlags);
        const Lines aLines = Page(1);
        EXPECT_EQ(From(aLines, "#734 - #43500", c.aBlock.size()), c.aBlock);
    }
    // The arguments are the upper and the lower bound. With a lower bound of 0 the upper one is
    // the chance itself; otherwise both ends count, as in 60 - 11 + 1 = 50 below.
    EXPECT_EQ(CScreenCharacter::GetEffectChance(50, 0), 50);
    EXPECT_EQ(CScreenCharacter::GetEffectChance(100, 0), 100);
    EXPECT_EQ(CScreenCharacter::GetEffectChance(10, 40), 100); // a window upside down
    EXPECT_EQ(CScreenCharacter::GetEffectChance(60, 11), 50);
}

TEST_F(CScreenCharacterSheetTest, ExpertiseCountsInArmourClassOnlyInMelee)
{
    for (bool bRanged : {false, true}) {
        SCOPED_TRACE(bRanged ? "ranged" : "melee");
        Game().m_nCharacters = 0;
        CGameSprite* pSprite = Fighter();
        ASSERT_NE(pSprite, nullptr);
        Hold(pSprite, 43, bRanged ? "DART" : "SWORD");
        pSprite->m_feats.set(19);
        pSprite->SetFeatUseLevel(19, 3);
        // The sheet shows this value as a bonus on the base of 10. With an expertise level of 3
        // the melee line reads 5 - 3 = +2, and the dart's line keeps +5.
        pSprite->m_derivedStats.m_nArmorClass = 5;
        const Lines aLines = Page(1);
        const Lines aArmor = From(aLines, "#33553", 4);
        ASSERT_EQ(aArmor.size(), 4u);
        EXPECT_EQ(aArmor[2], "  #31353: 10");
        // The natural bonus loses the use level in melee, where expertise then shows itself.
        EXPECT_EQ(aArmor[3], bRanged ? "  #33552: +5" : "  #33552: +2");
    }
}

TEST_F(CScreenCharacterSheetTest, StatisticsShareTheKillsOfTheParty)
{
    CGameSprite* pSprite = Fighter();
    ASSERT_NE(pSprite, nullptr);
    Lines aLines = Page(3);
    ASSERT_FALSE(aLines.empty());
    EXPECT_EQ(aLines.front(), "#40320");
    // The whole line ends at the colon, so this also proves that no spell name follows it.
    EXPECT_TRUE(Has(aLines, "#11949:")); // never cast a spell
    // Nobody in the party has a kill yet, so the totals to divide by are zero and the share must
    // still come out as 0%.
    EXPECT_TRUE(Has(aLines, "#11951: 0%"));
    EXPECT_TRUE(Has(aLines, "#11952: 0%"));

    // Only the whole-game numbers are set, not the chapter's. As the sole member of the party this
    // sprite then holds all the kills, hence the two 100% shares.
    pSprite->m_cStats.m_gameKillsXPValue = 420;
    pSprite->m_cStats.m_gameKillsNumber = 7;
    // The sling is recorded as used but never held, so the page has to find its name through the
    // item file.
    pSprite->m_cStats.AddWeaponUse(CResRef("SLING"));
    aLines = Page(3);
    EXPECT_TRUE(Has(aLines, "#11953: 420"));
    EXPECT_TRUE(Has(aLines, "#11954: 7"));
    EXPECT_TRUE(Has(aLines, "#11951: 100%"));
    EXPECT_TRUE(Has(aLines, "#11952: 100%"));
    EXPECT_TRUE(Has(aLines, "#11950: #10478 (WEAPONNAME=#43500)"));

    // The chapter totals start at 1 so that a result of 0 proves the call overwrites what it is
    // given and does not add to it.
    DWORD nChapterXP = 1, nChapterKills = 1, nGameXP = 0, nGameKills = 0;
    m_screen.GetPartyKillTotals(nChapterXP, nChapterKills, nGameXP, nGameKills);
    EXPECT_EQ(nChapterXP, 0u);
    EXPECT_EQ(nGameXP, 420u);
    EXPECT_EQ(nGameKills, 7u);
}

TEST_F(CScreenCharacterSheetTest, ThePageTabsShowTheirPageFromTheTop)
{
    ASSERT_NE(Fighter(), nullptr);
    m_screen.SelectCharacter(0);
    auto* pSheet = dynamic_cast<CUIControlTextDisplay*>(Panel(2)->GetControl(CSCREENCHARACTER_SHEET));
    ASSERT_NE(pSheet, nullptr);
    pSheet->SetTopString(pSheet->GetItemPosAt(5));
    // The tabs' control ids follow one another in page order, so the first id plus 2 is the tab of
    // page 2.
    auto* pTab = dynamic_cast<CUIControlButtonCharacterPage*>(Panel(2)->GetControl(CSCREENCHARACTER_FIRST_PAGE + 2));
    ASSERT_NE(pTab, nullptr);
    pTab->OnLButtonClick(0, 0);
    EXPECT_EQ(m_screen.GetPage(), 2);
    EXPECT_TRUE(pTab->m_bSelected);
    EXPECT_EQ(pSheet->GetTopLine(), 0);
    const Lines aLines = Items(pSheet);
    ASSERT_FALSE(aLines.empty());
    EXPECT_EQ(aLines.front(), "#11983");
    EXPECT_TRUE(Has(aLines, "#36361"));
    auto* pFirst = dynamic_cast<CUIControlButtonCharacterPage*>(Panel(2)->GetControl(CSCREENCHARACTER_FIRST_PAGE));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_FALSE(pFirst->m_bSelected);
}

TEST(CScreenCharacter, ExportFieldLinesLayTheLabelOverDots)
{
    struct Case {
        const char* pszName;
        const char* pszLabel;
        BOOL bIndent;
        const char* pszLine;
    };
    // Label, indent and dots together fill 29 columns, then come one blank and the value. "Labels"
    // leaves 29 - 6 = 23 dots, or 20 after the three blanks of the indent. A label of 29 or more
    // characters gets no dots and is not cut.
    const Case aCases[] = {
        {"six characters, plain", "Labels", FALSE, "Labels....................... 7\n"},
        {"six characters, indented", "Labels", TRUE, "   Labels.................... 7\n"},
        {"as long as the template", "Twenty-nine characters long..", FALSE, "Twenty-nine characters long.. 7\n"},
        {"longer than the template", "A label of more than thirty characters", FALSE,
         "A label of more than thirty characters 7\n"},
        {"empty", "", TRUE, "   .......................... 7\n"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(std::string(CScreenCharacter::FormatExportLine(c.pszLabel, "7", c.bIndent)), c.pszLine);
    }
    // Six characters leave 23 dots and a blank on a plain line, 20 on an indented one.
    EXPECT_EQ(std::string(CScreenCharacter::FormatExportLine("Labels", "", FALSE)),
              "Labels" + std::string(23, '.') + " \n");
    EXPECT_EQ(std::string(CScreenCharacter::FormatExportLine("Labels", "", TRUE)),
              "   Labels" + std::string(20, '.') + " \n");
}

TEST(CScreenCharacter, ExportTextWrapsAtSeventyColumns)
{
    const std::string sWord(80, 'x');
    struct Case {
        const char* pszName;
        std::string sText;
        std::string sWrapped;
    };
    const std::string sLong = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    // The five blanks that open the text count towards the 70 columns. Up to "twelve" the line has
    // 5 + 62 = 67, and "thirteen" would take it to 76, so the blank before it becomes the line
    // end. A word without a break is split after 65 letters, and no letter is lost.
    const Case aCases[] = {
        {"short: no line end", "A short text.", "     A short text."},
        {"a line end breaks first", "First\nSecond", "     First\nSecond"},
        {"the last blank of seventy", sLong,
         "     one two three four five six seven eight nine ten eleven twelve\nthirteen fourteen"},
        {"no break point: hard at 70", sWord, "     " + std::string(65, 'x') + "\n" + std::string(15, 'x')},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::string sWrapped(CScreenCharacter::WrapExportText(c.sText.c_str()));
        EXPECT_EQ(sWrapped, c.sWrapped);
        size_t nStart = 0;
        // Measures each line that ends in a line feed. The tail has none and is covered by the
        // exact comparison above.
        for (size_t nEnd = sWrapped.find('\n'); nEnd != std::string::npos; nEnd = sWrapped.find('\n', nStart)) {
            EXPECT_LE(nEnd - nStart, 70u);
            nStart = nEnd + 1;
        }
    }
}

TEST(CScreenCharacter, TextExportNamesArePlainFileNames)
{
    struct Case {
        const char* pszName;
        std::string sIn;
        std::string sOut;
    };
    // Each unwanted character becomes one underscore, so the length stays the same: "..\" gives
    // three. Dots are replaced too, so the name can neither climb to a parent folder nor bring its
    // own extension; the export adds ".txt" itself.
    const Case aCases[] = {
        {"slash and colon", "Ro/gu:e", "Ro_gu_e"},
        {"dots and the forbidden set", "..\\a*b?c<d>e|f", "___a_b_c_d_e_f"},
        {"control bytes", std::string("a\tb\x7f"), "a_b_"},
        {"empty", "", "character"},
        {"capped at 64 bytes", std::string(100, 'n'), std::string(64, 'n')},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(std::string(CScreenCharacter::MakeTextExportName(c.sIn.c_str())), c.sOut);
    }
}

TEST_F(CScreenCharacterSheetTest, TheTextExportWritesTheSheetOnlyWithMayView)
{
    CGameSprite* pRogue = Fighter({{"class", 9}, {"level5", 0}, {"level9", 3}, {"levelSum", 3}});
    ASSERT_NE(pRogue, nullptr);
    pRogue->m_typeAI.m_dwClassMask = 0x100;
    pRogue->m_sName = "Ro/gu:e";
    // With -1 there is no talk table name, and the export takes the name from m_sName.
    pRogue->m_nNameStrref = (DWORD)-1;
    Hold(pRogue, 43, "SWORD");
    Hold(pRogue, 20, "SLING");
    m_screen.SelectCharacter(0);
    std::string sFolder(Game().GetSaveDir().GetString());
    // The save folder may come with backslashes, which std::filesystem does not treat as
    // separators on every platform.
    std::replace(sFolder.begin(), sFolder.end(), '\\', '/');
    const fs::path file = fs::path(sFolder) / "default" / "Ro_gu_e.txt";
    // Any file from an earlier run goes first, so that reading it below proves this export wrote
    // it. The error_code form does not throw if there is nothing to remove.
    std::error_code error;
    fs::remove(file, error);

    CString sPath;
    BOOL bSuccess = FALSE;
    m_screen.ExportCharacterText(sPath, bSuccess);
    EXPECT_TRUE(bSuccess);
    // A text for display, with a shortened folder and a blank at the end, not a path that can be
    // opened.
    EXPECT_EQ(std::string(sPath), "...\\default\\Ro_gu_e.txt ");
    std::string sText;
    ASSERT_TRUE(fixtures::ReadTextFile(file.string(), sText));
    EXPECT_EQ(sText.find('\r'), std::string::npos); // LF line ends
    // The first line carries the cleaned name, not "Ro/gu:e". The label's 5 characters and 24 dots
    // make up the usual 29 columns.
    EXPECT_EQ(sText.substr(0, sText.find('\n')), "#1047" + std::string(24, '.') + " Ro_gu_e");
    EXPECT_NE(sText.find("\n   #24897" + std::string(20, '.') + " 0\n"), std::string::npos);
    EXPECT_NE(sText.find("\n   #2078" + std::string(21, '.') + " #17093\n"), std::string::npos);
    // The worn weapon in its group, the backpack's sling after it.
    const size_t nSword = sText.find("-- #43500 *\n");
    // Both items have the same name, and only the worn one has " *" after it. As the line feed
    // follows the name directly here, this search cannot hit the sword's line.
    const size_t nSling = sText.find("-- #43500\n");
    EXPECT_NE(nSword, std::string::npos);
    EXPECT_NE(nSling, std::string::npos);
    EXPECT_LT(nSword, nSling);

    // A client that may not view another player's member writes nothing.
    fs::remove(file, error);
    App().cNetwork.m_nServiceProvider = 1;
    App().cNetwork.StartSession(FALSE);
    // An id other than the local player's makes the rogue another player's member, so viewing him
    // depends on the permissions cleared below.
    pRogue->m_remotePlayerId = 0x7777;
    for (int n = 0; n < 8; ++n)
        Game().m_cPermissions.SetPermission(n, 0);
    // Must come after the owner and the permissions are changed, since the answer MayView gives is
    // brought up to date here.
    m_screen.UpdateViewPermissions();
    ASSERT_FALSE(m_screen.MayView());
    m_screen.ExportCharacterText(sPath, bSuccess);
    // bSuccess is still TRUE from the first export, so FALSE shows that a refusal sets it too.
    EXPECT_FALSE(bSuccess);
    EXPECT_FALSE(fs::exists(file));
    App().cNetwork.CloseSessionImmediate();
    App().cNetwork.m_nServiceProvider = 0;
}

TEST_F(CScreenCharacterSheetTest, TheRulesHelpPagesItsFeatListElevenRowsAtATime)
{
    ASSERT_NE(Fighter(), nullptr);
    m_screen.SelectCharacter(0);
    m_screen.ShowRulesHelp();
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_RULES_HELP));
    auto* pBar = dynamic_cast<CUIControlScrollBarCharacterRulesHelp*>(Panel(CSCREENCHARACTER_POPUP_RULES_HELP)->GetControl(4));
    auto* pFeats = dynamic_cast<CUIControlButtonCharacterRulesHelpTopic*>(Panel(CSCREENCHARACTER_POPUP_RULES_HELP)->GetControl(29));
    ASSERT_TRUE(pBar != nullptr && pFeats != nullptr);
    pFeats->OnLButtonClick(0, 0);
    EXPECT_EQ(m_screen.GetRulesHelpList(), 2u);
    EXPECT_EQ(m_screen.GetRulesHelpCount(), 75);
    // Two pages of ten rows take the top from 0 to 20. The label checked next belongs to the first
    // visible row, so it must show topic 20.
    pBar->OnPageDown(10);
    pBar->OnPageDown(10);
    EXPECT_EQ(m_screen.GetRulesHelpTop(), 20);
    EXPECT_EQ(Label(CSCREENCHARACTER_POPUP_RULES_HELP, 0x10000030),
              std::string(FetchString(m_screen.GetRulesHelpTopicRef(2, 20, FALSE))));
    // The last possible top is 75 - 11 = 64, so that the window of eleven rows ends on row 74. A
    // thumb at the end of its track gives exactly that. With a track of length 0 there is nothing
    // to divide by, and the current top, 20, is kept.
    EXPECT_EQ(CScreenCharacter::GetRulesHelpTopFromThumb(100, 100, 75, 20), 64);
    EXPECT_EQ(CScreenCharacter::GetRulesHelpTopFromThumb(50, 0, 75, 20), 20); // a bar without a track
    // One call moves at most ten rows however many are asked for: 20 becomes 30, not 120. The ten
    // calls after it would reach 130 and stop at 64.
    pBar->OnPageDown(100);
    EXPECT_EQ(m_screen.GetRulesHelpTop(), 30);
    for (int n = 0; n < 10; ++n)
        pBar->OnPageDown(10);
    EXPECT_EQ(m_screen.GetRulesHelpTop(), 64); // rows 64..74 in view

    // A topic hot spot selects the row in view; the description shows beside the list.
    auto* pSpot = dynamic_cast<CUIControlButtonCharacterRulesHelpTopic*>(Panel(CSCREENCHARACTER_POPUP_RULES_HELP)->GetControl(73));
    ASSERT_NE(pSpot, nullptr);
    pSpot->OnLButtonClick(0, 0);
    // The spot stands for a place in the window, not for a topic: the third row below a top of 64
    // is 64 + 2 = 66.
    EXPECT_EQ(m_screen.GetRulesHelpTopic(), 66);

    // The first list has eleven rows: nothing pages.
    auto* pFirst = dynamic_cast<CUIControlButtonCharacterRulesHelpTopic*>(Panel(CSCREENCHARACTER_POPUP_RULES_HELP)->GetControl(27));
    ASSERT_NE(pFirst, nullptr);
    // Changing the list puts both top and topic back to 0; the old top of 64 would lie beyond the
    // eleven rows of this one.
    pFirst->OnLButtonClick(0, 0);
    EXPECT_EQ(m_screen.GetRulesHelpCount(), 11);
    EXPECT_EQ(m_screen.GetRulesHelpTop(), 0);
    EXPECT_EQ(m_screen.GetRulesHelpTopic(), 0);
    pBar->OnPageDown(10);
    pBar->OnScrollDown();
    EXPECT_EQ(m_screen.GetRulesHelpTop(), 0);
    EXPECT_EQ(Label(CSCREENCHARACTER_POPUP_RULES_HELP, 0x10000030), "#43501");
}

TEST_F(CScreenCharacterSheetTest, TheInformationButtonsOpenTheirTexts)
{
    CGameSprite* pSprite = Fighter();
    ASSERT_NE(pSprite, nullptr);
    pSprite->m_nBiographyStrref = 43520;
    m_screen.SelectCharacter(0);
    struct Case {
        const char* pszName;
        DWORD nButton;
        DWORD nPopup;
        std::string sText;
    };
    const Case aCases[] = {
        {"biography", 59, CSCREENCHARACTER_POPUP_BIOGRAPHY, "#43520"},
        {"class description: the fighter's", 52, CSCREENCHARACTER_POPUP_CLASS_DESCRIPTION, "#9556"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        auto* pButton = dynamic_cast<CUIControlButton*>(Panel(2)->GetControl(c.nButton));
        ASSERT_NE(pButton, nullptr);
        pButton->OnLButtonClick(0, 0);
        ASSERT_EQ(m_screen.GetTopPopup(), Panel(c.nPopup));
        const Lines aLines = Items(dynamic_cast<CUIControlTextDisplay*>(Panel(c.nPopup)->GetControl(0)));
        EXPECT_EQ(aLines, Lines{c.sText});
        // Closes the pop-up before the next case, which expects its own to be on top.
        m_screen.OnPopupDone();
        EXPECT_EQ(m_screen.GetTopPopup(), nullptr);
    }
}

TEST_F(CScreenCharacterSheetTest, TheScriptListPutsNoneThenTheDescribedScripts)
{
    CGameSprite* pSprite = Fighter();
    ASSERT_NE(pSprite, nullptr);
    m_screen.SelectCharacter(0);
    m_screen.ChooseScript();
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_SCRIPT));
    ASSERT_NE(m_screen.GetScriptNames(), nullptr);
    // B comes before A although A sorts first, because described scripts go ahead of those that
    // only have the CUSTOM text.
    EXPECT_EQ(*m_screen.GetScriptNames(), (std::vector<CString>{"None", "B", "A"}));
    const Lines aLines = Items(dynamic_cast<CUIControlTextDisplay*>(Panel(CSCREENCHARACTER_POPUP_SCRIPT)->GetControl(2)));
    EXPECT_EQ(aLines, (Lines{"None", "", "#43530 #43531", "", "#43532", ""}));
    auto* pDone = dynamic_cast<CUIControlButton*>(Panel(CSCREENCHARACTER_POPUP_SCRIPT)->GetControl(5));
    ASSERT_NE(pDone, nullptr);
    EXPECT_FALSE(pDone->m_bEnabled);
    m_screen.SelectScript(1);
    EXPECT_TRUE(pDone->m_bEnabled);
    EXPECT_EQ(Items(dynamic_cast<CUIControlTextDisplay*>(Panel(CSCREENCHARACTER_POPUP_SCRIPT)->GetControl(4))),
              Lines{"#43530 #43531"});
    m_screen.OnPopupDone();
    EXPECT_EQ(m_screen.GetTopPopup(), nullptr);
    // The list of names lives only as long as the pop-up, so a pointer from GetScriptNames must
    // not be kept past its closing.
    EXPECT_EQ(m_screen.GetScriptNames(), nullptr);
}

TEST_F(CScreenCharacterSheetTest, CustomisationWaitsForTheMenusDone)
{
    CGameSprite* pSprite = Fighter({{"flags", 0x800}});
    ASSERT_NE(pSprite, nullptr);
    // The large portrait's name sits 8 bytes, one resref, after the small one's. It is kept here
    // to show that the choice does not reach the creature before the menu's own Done.
    const CResRef before = pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8);
    m_screen.SelectCharacter(0);
    m_screen.Customize();
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_CUSTOMIZE));
    auto* pPortraits = dynamic_cast<CUIControlButton*>(Panel(CSCREENCHARACTER_POPUP_CUSTOMIZE)->GetControl(0));
    ASSERT_NE(pPortraits, nullptr);
    EXPECT_TRUE(pPortraits->m_bEnabled);
    pPortraits->OnLButtonClick(0, 0);
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_PORTRAIT));
    m_screen.ChooseCustomPortrait();
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_CUSTOM_PORTRAIT));
    ASSERT_NE(m_screen.GetPortraitNames(), nullptr);
    EXPECT_EQ(*m_screen.GetPortraitNames(), (std::vector<CString>{"MINEL", "MINES"}));
    // Indexes into the sorted names checked above: 0 is MINEL for the large portrait, 1 is MINES
    // for the small one.
    m_screen.SelectLargePortrait(0);
    m_screen.SelectSmallPortrait(1);
    m_screen.OnPopupDone(); // the custom list and the default pop-up close
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_CUSTOMIZE));
    EXPECT_EQ(pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8), before);
    m_screen.OnPopupDone();
    EXPECT_EQ(pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8), CResRef("MINEL"));
    EXPECT_EQ(pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT), CResRef("MINES"));

    // The sound set: no set chosen, nothing to play.
    m_screen.Customize();
    m_screen.ChooseSoundSet();
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_SOUND_SET));
    auto* pPlay = dynamic_cast<CUIControlButton*>(Panel(CSCREENCHARACTER_POPUP_SOUND_SET)->GetControl(7));
    ASSERT_NE(pPlay, nullptr);
    EXPECT_FALSE(pPlay->m_bEnabled);
    m_screen.SelectSoundSet(0);
    EXPECT_TRUE(pPlay->m_bEnabled);
    // From sample 3 on, the samples that exist in turn; 30-33 are never tried.
    m_screen.PlaySoundSetSample();
    // Playing a sample already gives the sprite the chosen folder, which is why the menu's cancel
    // has something to put back.
    EXPECT_EQ(std::string(pSprite->m_sSoundSetFolder), "ALTO");
    // The field holds the number to try next, one past the sample just played: 05 leaves 6, and 34
    // leaves 35. From 35 on no file exists, so the search starts over and finds 05 again.
    EXPECT_EQ(m_screen.m_nNextSoundSample, 6);
    m_screen.PlaySoundSetSample();
    EXPECT_EQ(m_screen.m_nNextSoundSample, 35);
    m_screen.PlaySoundSetSample();
    EXPECT_EQ(m_screen.m_nNextSoundSample, 6); // round again
    m_screen.OnPopupDone();
    EXPECT_EQ(std::string(pSprite->m_sSoundSetFolder), "ALTO");
    EXPECT_TRUE(m_screen.OnPopupCancel()); // the menu's cancel gives the old voice back
    EXPECT_EQ(std::string(pSprite->m_sSoundSetFolder), "");
}

TEST_F(CScreenCharacterSheetTest, TheBiographyEditGivesACharacterWithoutOneAUserText)
{
    CGameSprite* pSprite = Fighter();
    ASSERT_NE(pSprite, nullptr);
    pSprite->m_nBiographyStrref = (DWORD)-1;
    m_screen.SelectCharacter(0);
    m_screen.EditBiography();
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_BIOGRAPHY_EDIT));
    // Opening the editor assigns the new strref at once, and cancelling does not take it back.
    // Kept here so that the second opening can be shown to use the same text and not a further
    // one.
    const DWORD nStrref = pSprite->m_nBiographyStrref;
    EXPECT_NE(nStrref, (DWORD)-1);
    EXPECT_TRUE(m_screen.OnPopupCancel());
    EXPECT_EQ(pSprite->m_nBiographyStrref, nStrref);
    auto* pRevert = dynamic_cast<CUIControlButton*>(Panel(CSCREENCHARACTER_POPUP_BIOGRAPHY_EDIT)->GetControl(6));
    ASSERT_NE(pRevert, nullptr);
    EXPECT_FALSE(pRevert->m_bEnabled); // the new user text is empty: nothing of its own to revert
    // Opened again, the character keeps its user text.
    m_screen.EditBiography();
    EXPECT_EQ(pSprite->m_nBiographyStrref, nStrref);
    EXPECT_TRUE(m_screen.OnPopupCancel());
}

TEST_F(CScreenCharacterSheetTest, TheExportListsTheCharacterFilesAndTakesOneByName)
{
    ASSERT_NE(Fighter({{"flags", 0x800}}), nullptr);
    m_screen.SelectCharacter(0);
    m_screen.ShowExport();
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_EXPORT));
    auto* pList = dynamic_cast<CUIControlTextDisplay*>(Panel(CSCREENCHARACTER_POPUP_EXPORT)->GetControl(0));
    ASSERT_NE(pList, nullptr);
    const Lines aFiles = Items(pList);
    EXPECT_EQ(aFiles.size(), 2u); // the file of another format is not listed
    m_screen.SelectExportCharacter(0);
    auto* pEdit = dynamic_cast<CUIControlEdit*>(Panel(CSCREENCHARACTER_POPUP_EXPORT)->GetControl(CSCREENCHARACTER_EXPORT_NAME));
    ASSERT_NE(pEdit, nullptr);
    // Compared with the list's own first row, so the test does not depend on the order in which
    // the folder is read.
    EXPECT_EQ(Text(pEdit->GetText()), aFiles[0]);
    // The name is given without its extension and compared whole, with case ignored, so a mere
    // beginning such as "KEP" does not match.
    EXPECT_TRUE(m_screen.IsCharacterFileName("kept"));
    EXPECT_TRUE(m_screen.IsCharacterFileName("KEPT"));
    EXPECT_FALSE(m_screen.IsCharacterFileName("KEP"));
}

// The whole file for a rogue and a sorcerer, with the detailed descriptions off and on, against
// golden files (LF line ends) in tests/Tarsen/screens/character. VKR2_WRITE_GOLDEN=1 writes them anew.
TEST_F(CScreenCharacterSheetTest, TheTextExportMatchesItsGoldenFiles)
{
    struct Case {
        const char* pszName;
        const char* pszGolden;
        bool bSorcerer;
        BOOL bDetailed;
    };
    const Case aCases[] = {
        {"rogue", "SheetRogue.golden", false, FALSE},
        {"rogue, detailed", "SheetRogueDetailed.golden", false, TRUE},
        {"sorcerer with spells", "SheetSorcerer.golden", true, FALSE},
        {"sorcerer, detailed", "SheetSorcererDetailed.golden", true, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Game().m_nCharacters = 0;
        CGameSprite* pSprite = c.bSorcerer ? Fighter({{"class", 10}, {"level5", 0}, {"level10", 4}, {"levelSum", 4}})
                                           : Fighter({{"class", 9}, {"level5", 0}, {"level9", 3}, {"levelSum", 3}});
        ASSERT_NE(pSprite, nullptr);
        pSprite->m_typeAI.m_dwClassMask = c.bSorcerer ? 0x200 : 0x100;
        pSprite->m_sName = c.bSorcerer ? "Sel:ene" : "Ro/gue";
        pSprite->m_nNameStrref = (DWORD)-1;
        Hold(pSprite, 43, "SWORD");
        // Unidentified in the backpack, so the golden text also covers an item whose details are
        // hidden.
        Hold(pSprite, 20, "FIRE50", 0);
        Hold(pSprite, 21, "SLING");
        if (c.bSorcerer) {
            // Counts 4, 3, 0 and 2 of its first four levels: two first-level spells, one second.
            CSpellList* pList = pSprite->GetSpellList(10);
            ASSERT_NE(pList, nullptr);
            // The first argument is the spell's row in LISTSPLL and the second its level counted
            // from 0, so rows 0 and 1 go to level 1 and row 2 to level 2.
            pList->Add(0, 0, 4, 3, 0);
            pList->Add(1, 0, 4, 4, 0);
            pList->Add(2, 1, 3, 0, 0);
        }
        // Works on the sprite passed in and returns the text without writing a file, so no
        // character has to be selected.
        const CString sText = m_screen.BuildExportText(*pSprite, c.bDetailed);
        const std::string sPath = std::string(VKR2_SOURCE_DIR) + "/tests/Tarsen/screens/character/" + c.pszGolden;
        // The variable only has to exist; its value is not read, so "0" writes too. The stream is
        // a temporary and closes at the end of the statement, before the file is read back, so a
        // writing run compares the text with itself. Binary mode keeps the LF line ends.
        if (getenv("VKR2_WRITE_GOLDEN") != nullptr)
            std::ofstream(sPath, std::ios::binary) << sText.GetString();
        std::string sGolden;
        ASSERT_TRUE(fixtures::ReadTextFile(sPath, sGolden)) << sPath;
        EXPECT_EQ(std::string(sText.GetString()), sGolden);
    }
}

TEST_F(CScreenCharacterSheetTest, LeftAndRightMovePortraitsOnlyOverThePortraitPopup)
{
    CGameSprite* pSprite = Fighter({{"flags", 0x800}});
    ASSERT_NE(pSprite, nullptr);
    m_screen.SelectCharacter(0);
    m_screen.Customize();
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_CUSTOMIZE));
    m_screen.OnKeyPressed(VK_RIGHT);
    EXPECT_EQ(m_screen.m_nPortraitIndex, 0) << "the customise menu has no portraits to move";
    m_screen.ChoosePortrait();
    ASSERT_EQ(m_screen.GetTopPopup(), Panel(CSCREENCHARACTER_POPUP_PORTRAIT));
    m_screen.OnKeyPressed(VK_RIGHT);
    EXPECT_EQ(m_screen.m_nPortraitIndex, 1);
    // From 1 the first press goes to 0 and the second wraps to the end. An index of 50 there means
    // 51 male portraits, 0 to 50.
    m_screen.OnKeyPressed(VK_LEFT);
    m_screen.OnKeyPressed(VK_LEFT);
    EXPECT_EQ(m_screen.m_nPortraitIndex, 50); // wrapped to the last male portrait
    EXPECT_EQ(m_screen.m_chosenLargePortrait, CResRef(m_screen.GetDefaultPortraitPrefix(*pSprite) + "L"));
}
