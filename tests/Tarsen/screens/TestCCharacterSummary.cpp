// The party screens' character summary, from a creature file written by the fixture writer:
// two classes, spells in two lists (one naming a spell past the master list), an item in a
// pack slot and the fist's own item; and a character of one class without spells.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/CCharacterSummary.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/TlkWriter.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "support/UIFixture.h"

namespace {

// Texts only the summary's data names: the character, its spells and items, the class,
// gender, race and alignment names of the rule tables.
const std::pair<DWORD, const char*> SUMMARYTEST_TEXTS[] = {
    {70000, "Aria"}, {70001, "Light"},      {70002, "Haste"}, {70003, "Rope"},    {70004, "Fist"},
    {1050, "Male"},  {1096, "Human"},       {1102, "Lawful Good"}, {1083, "Bard"}, {1081, "Wizard"},
};

// Sets up what the summary reads: ability files, LISTSPLL rows, a talk table and two text controls
// on one panel. Members are destroyed in reverse order, so the controls go before their panel, the
// panel before its manager, and all of them before the world.
struct CSummaryWorld {
    CTestWorld world;
    // The summary is shown on a party screen: the feat lines expect an active screen.
    CScreenSinglePlayer screen;
    CUIManager manager;
    UI_PANEL_INFO panelInfo{};
    std::unique_ptr<CUIPanel> pPanel;
    CUIRecord leftRecord{"textdisplay 2 20 20 270 360 NORMAL NORMAL"};
    CUIRecord rightRecord{"textdisplay 3 300 20 265 360 NORMAL NORMAL"};
    std::unique_ptr<CUIControlTextDisplay> pLeft, pRight;

    CSummaryWorld()
    {
        // Sets one string reference as the item's plain and identified names and as the spell's
        // name, so the expected text doesn't depend on whether an item is identified.
        auto ability = [&](const char* pszFile, bool bSpell, DWORD nName) {
            fixtures::AbilityFile file;
            file.bSpell = bSpell;
            file.item.nNameRef = file.item.nIdentifiedNameRef = nName;
            file.spell.nNameRef = nName;
            EXPECT_TRUE(world.Resources().Add(pszFile, fixtures::WriteAbilityFile(file)));
        };
        ability("SPBA101.SPL", true, 70001);
        ability("SPWI201.SPL", true, 70002);
        ability("ROPE.ITM", false, 70003);
        ability("00FIST.ITM", false, 70004);
        CRuleTableSet tables = world.Rules();
        // The first seven columns stand for the seven spell lists, and a number there is the
        // spell's level in that list. Row 0 puts SPBA101 at level 1 of list 0, row 1 puts SPWI201
        // at level 2 of list 6, matching the lists the first test fills.
        tables.Row("LISTSPLL", "0", {"1", "0", "0", "0", "0", "0", "0", "SPBA101"})
            .Row("LISTSPLL", "1", {"0", "0", "0", "0", "0", "0", "2", "SPWI201"});
        // The rows were added to a local copy, so they count only once it is handed back here.
        world.UseRules(tables);
        // The sample's talk table, for the labels and the class line's tokens.
        std::string sText, sError;
        std::vector<fixtures::TlkEntry> aEntries;
        EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt", sText));
        EXPECT_TRUE(fixtures::ParseTlkTable(sText, aEntries, &sError)) << sError;
        for (const auto& text : SUMMARYTEST_TEXTS) {
            // The references lie far past the sample's entries: 70004 needs a table of 70005, with
            // default entries filling the gap.
            if (aEntries.size() <= text.first)
                aEntries.resize(text.first + 1);
            aEntries[text.first].sText = text.second;
            // Or-ing keeps the other flags of an entry the sample already has.
            aEntries[text.first].nFlags |= 0x0001;
        }
        const std::string sTlk = world.Resources().Folder().Path() + "../dialog.tlk";
        EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        // The panel is built from this record, so it is filled in first.
        panelInfo.nId = 8;
        panelInfo.nWidth = 600;
        panelInfo.nHeight = 440;
        pPanel = std::make_unique<CUIPanel>(&manager, &panelInfo);
        pLeft = std::make_unique<CUIControlTextDisplay>(pPanel.get(), leftRecord.Info());
        pRight = std::make_unique<CUIControlTextDisplay>(pPanel.get(), rightRecord.Info());
        world.App().m_pActiveEngine = &screen;
    }
    // Runs before the members are destroyed, so the application never holds a pointer to a dead
    // screen.
    ~CSummaryWorld() { world.App().m_pActiveEngine = nullptr; }
    // Sends the description through creature file bytes, so the sprite comes from the loader and
    // not from fields set by hand. Tests check the result for null.
    CGameSprite* Build(const fixtures::CreatureDescription& c)
    {
        const fixtures::Bytes data = fixtures::WriteCreature(c);
        BYTE nStatus = 0;
        return CGameSprite::Create(data.data(), (DWORD)data.size(), FALSE, 0, -1, 0, 0, 0xFFFFFF, 0, 0, 0, nStatus);
    }
    // Each line, a heading marked "# ".
    static std::vector<std::string> Lines(CUIControlTextDisplay& text)
    {
        std::vector<std::string> aLines;
        CString sLabel, sText;
        for (LONG n = 0; text.GetItemText(n, sLabel, sText); ++n) {
            COLORREF rgb = 0;
            text.GetItemTextColor(n, rgb);
            // The heading is recognised by colour alone, so comparing these strings checks the
            // colour as well as the text.
            aLines.push_back((rgb == CCHARACTERSUMMARY_HEADING_COLOR ? "# " : "") + std::string(sText.GetString()));
        }
        return aLines;
    }
};

// Has no class levels; each test adds its own together with a matching levelSum.
fixtures::CreatureDescription SummaryCreature()
{
    fixtures::CreatureDescription c;
    c.aFields = {{"name", 70000}, {"gender", 1}, {"race", 1}, {"alignment", 0x11}, {"str", 16}, {"int", 9},
                 {"wis", 12},     {"dex", 14},   {"con", 11}, {"cha", 8}};
    return c;
}

} // namespace

TEST(CCharacterSummary, TwoClassesSpellsInTwoListsAndNoFist)
{
    CSummaryWorld w;
    fixtures::CreatureDescription c = SummaryCreature();
    c.aFields["level2"] = 3;
    c.aFields["level11"] = 5;
    c.aFields["levelSum"] = 8;
    // Each list has nine levels, so the index is list * 9 + level - 1: 0 here, and 6 * 9 + 1 = 55
    // for the wizard. An entry's first number is its LISTSPLL row.
    c.aLists[0 * 9 + 0].aEntries = {{0, 1, 1, 0}};  // the bard's first level
    c.aLists[6 * 9 + 1].aEntries = {{1, 1, 1, 0}};  // the wizard's second
    c.aItems.push_back({15, "ROPE", 0, {1, 0, 0}, 0});
    CGameSprite* pSprite = w.Build(c);
    ASSERT_NE(pSprite, nullptr);
    // Without this check, a missing fist line below could just mean that the fist was never
    // created.
    ASSERT_NE(pSprite->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST], nullptr);
    // A peer's creature may name a spell the master list does not have.
    ASSERT_TRUE(pSprite->m_spells[0].Add(99, 0, 1, 1, 0));
    CCharacterSummary::Fill(w.pLeft.get(), w.pRight.get(), *pSprite);
    // Modifiers round down: 9 gives -1 and 11 gives +0.
    EXPECT_EQ(CSummaryWorld::Lines(*w.pLeft),
              (std::vector<std::string>{"Name: Aria", "Gender: Male", "Race: Human", "Alignment: Lawful Good", "",
                                        "Bard: Level 3", "Wizard: Level 5", "", "# Abilities", "Strength: 16  (+3)",
                                        "Dexterity: 14  (+2)", "Constitution: 11  (+0)", "Intelligence: 9  (-1)",
                                        "Wisdom: 12  (+1)", "Charisma: 8  (-1)"}));
    const std::vector<std::string> aRight = CSummaryWorld::Lines(*w.pRight);
    // Taking at most the lines there are keeps the iterator inside a short list, which then fails
    // the comparison and is printed whole.
    const std::vector<std::string> aTail(aRight.end() - std::min<size_t>(aRight.size(), 8), aRight.end());
    // Rope directly followed by a blank shows the fist left out, and Light alone under the bard
    // shows spell 99 skipped.
    EXPECT_EQ(aTail, (std::vector<std::string>{"# Items", "Rope", "", "# Bard Spells", "1: Light", "", "# Wizard Spells",
                                               "2: Haste"}))
        << ::testing::PrintToString(aRight);
}

TEST(CCharacterSummary, OneClassWithoutSpellsHasOneClassLineAndNoSpellSection)
{
    CSummaryWorld w;
    fixtures::CreatureDescription c = SummaryCreature();
    c.aFields["level11"] = 2;
    c.aFields["levelSum"] = 2;
    CGameSprite* pSprite = w.Build(c);
    ASSERT_NE(pSprite, nullptr);
    CCharacterSummary::Fill(w.pLeft.get(), w.pRight.get(), *pSprite);
    const std::vector<std::string> aLeft = CSummaryWorld::Lines(*w.pLeft);
    ASSERT_GE(aLeft.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(aLeft.begin() + 4, aLeft.begin() + 8),
              (std::vector<std::string>{"", "Wizard: Level 2", "", "# Abilities"}));
    const std::vector<std::string> aRight = CSummaryWorld::Lines(*w.pRight);
    // As the last line, the heading has neither an item nor a spell section after it.
    EXPECT_EQ(aRight.back(), "# Items");
}
