// The console's commands as typed lines: items into the first free backpack slot, spells by
// class and for all casting classes, script variables at the global and the area scope,
// and an item made on the host reaching the client's copy of the character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CConsoleCommands.h"
#include "Tarsen/rules/CItem.h"
#include "support/ConsoleWorld.h"
#include "support/TestPeers.h"

namespace {

// Command lines are typed into a game world, and the tests compare both the messages and the state
// left in sprites, variables, area and party gold. Most tests type through CConsoleWorld, while
// the last one runs a parser itself on a host joined to a client. FillBackpack and Describe serve
// the item tests: one uses up the slots, the other turns a slot into text that compares in one
// step. The backpack runs from slot 18 to slot 41, both included, which makes 24 slots. Tests that
// touch creatures end with ExpectNoHolds, so a command that keeps a hold on an object fails there.
constexpr int FIRST_BACKPACK = 18;
constexpr int LAST_BACKPACK = 41;

// Just the empty slots are filled. Writing over an occupied one would lose the pointer to the item
// already in it.
void FillBackpack(CGameSprite& sprite)
{
    for (int n = FIRST_BACKPACK; n <= LAST_BACKPACK; ++n)
        if (sprite.m_equipment.m_items[n] == nullptr)
            sprite.m_equipment.m_items[n] = new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0);
}

// Name and three use counts in one string, such as "SWORD 2 3 4". A null slot gives "empty", so
// full and empty slots are compared the same way.
std::string Describe(const CItem* pItem)
{
    if (pItem == nullptr)
        return "empty";
    return std::string(pItem->GetResRef().GetResRefBuffer()) + " " + std::to_string(pItem->m_useCount1) + " " +
           std::to_string(pItem->m_useCount2) + " " + std::to_string(pItem->m_useCount3);
}

} // namespace

TEST(CConsoleCommands, CreatesItemsInTheFirstFreeBackpackSlotOfTheParty)
{
    constexpr LONG ITEM = CCONSOLECOMMAND_CREATE_ITEM;
    struct Case {
        const char* pszName;
        std::string sLine;
        LONG nCommandWord;
        int nFullMembers; // members from the first whose backpacks are full
        std::vector<std::string> asMessages;
        int nMember;      // where the item lands, -1 nowhere
        std::vector<std::string> asSlots; // slots 18, 19 and 20 of that member
    };
    // Without counts an item gets 1 0 0. Four numbers are one too many and create nothing. In rows
    // with member -1, every slot looked at must be empty.
    const Case aCases[] = {
        {"no counts", "%o:%c(\"sword\")", ITEM, 0, {"Created SWORD"}, 0, {"SWORD 1 0 0", "empty", "empty"}},
        {"three counts", "%o:%c(\"sword\", 2, 3, 4)", ITEM, 0, {"Created SWORD"}, 0, {"SWORD 2 3 4", "empty", "empty"}},
        {"four numbers", "%o:%c(\"sword\", 2, 3, 4, 5)", ITEM, 0, {CCONSOLECOMMANDPARSER_WRONG_PARAMETERS}, -1, {}},
        // The message window drops the line break that ends the message.
        {"no such item", "%o:%c(\"nosuch\")", ITEM, 0, {"Error File NOSUCH does not exist"}, -1, {}},
        {"first member full", "%o:%c(\"sword\")", ITEM, 1, {"Created SWORD"}, 1, {"SWORD 1 0 0", "empty", "empty"}},
        {"no room anywhere", "%o:%c(\"sword\")", ITEM, 3, {"No room for SWORD in the party's backpacks"}, -1, {}},
        {"the potion kit", "%o:%c()", CCONSOLECOMMAND_GIVE_POTION_KIT, 0,
         {"Created POTN08", "Created POTN20", "Created SCRLPET"}, 0,
         {"POTN08 5 1 1", "POTN20 5 1 1", "SCRLPET 1 0 0"}}, // a stacking item counts 1 at least
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each row needs its own world, since an item left by the row before would occupy slot 18
        // and push the next one on.
        CConsoleWorld w;
        // Members are filled from the first on, so with 1 full the sword must land with member 1,
        // and with 3 there is nowhere left to put it.
        for (int i = 0; i < c.nFullMembers; ++i)
            FillBackpack(*w.world.Creature(w.aMembers[i]));
        EXPECT_EQ(w.Type(ConsoleLine(c.sLine, c.nCommandWord)), c.asMessages);
        // Full members are passed over because FillBackpack has put swords in the slots checked
        // here. With 3 full the loop does not run, and the message alone decides the row.
        for (int i = c.nFullMembers; i < 3; ++i) {
            const CGameSprite& sprite = *w.world.Creature(w.aMembers[i]);
            // asSlots is read for the receiving member alone, so rows with member -1 can leave it
            // empty without being indexed.
            for (int n = 0; n < 3; ++n)
                EXPECT_EQ(Describe(sprite.m_equipment.m_items[FIRST_BACKPACK + n]),
                          i == c.nMember ? c.asSlots[n] : "empty")
                    << "member " << i << " slot " << FIRST_BACKPACK + n;
        }
        w.world.ExpectNoHolds();
    }
}

TEST(CConsoleCommands, GivesSpellsByClassAndToEveryCastingClass)
{
    struct Case {
        const char* pszName;
        const char* pszWord;
        std::vector<DWORD> anSpells; // entries of the seven caster lists of the selected member
        std::vector<std::string> asMessages;
    };
    // The seven numbers follow the caster columns, bard first and wizard last. A class word
    // touches its own list, ALL touches each list, and a spell's name reaches the wizard's list
    // even though the row offers the spell to all seven classes.
    const Case aCases[] = {
        {"all", "ALL", {1, 1, 1, 1, 1, 1, 1}, {}},
        {"a class word", "wizard", {0, 0, 0, 0, 0, 0, 1}, {}},
        {"a bard's pool", "BARD", {1, 0, 0, 0, 0, 0, 0}, {}},
        {"a wizard's spell by name", "spall", {0, 0, 0, 0, 0, 0, 1}, {}},
        {"no such spell", "SPNOSUCH", {0, 0, 0, 0, 0, 0, 0}, {"Error File SPNOSUCH does not exist"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // One level-1 spell for each of the seven caster columns (bard, cleric, druid,
        // paladin, ranger, sorcerer, wizard), then its name.
        CConsoleWorld w(CTestWorld::Mode::SinglePlayer, [](CRuleTableSet& tables) {
            tables.Row("LISTSPLL", "0", {"1", "1", "1", "1", "1", "1", "1", "SPALL"});
        });
        // The 3 is a count. It does not multiply the entries: each list that gets the spell still
        // has one entry, and the count shows in the bard's pool checked below.
        EXPECT_EQ(w.Type(ConsoleLine(std::string("%o:%c(\"") + c.pszWord + "\", 3)", CCONSOLECOMMAND_ADD_SPELLS)),
                  c.asMessages);
        CGameSprite& sprite = *w.world.Creature(w.aMembers[0]);
        for (int i = 0; i < CORVGAME_SPELL_CASTERS; ++i)
            EXPECT_EQ(sprite.m_spells[i].GetNumSpells(), c.anSpells[i]) << "caster " << i;
        // The other members are not selected.
        EXPECT_EQ(w.world.Creature(w.aMembers[1])->CountAllSpells(), 0u);
        // Just the ALL and BARD rows add to list 0. The other rows have no bard pool to look at.
        if (c.anSpells[0] != 0) {
            // The bard's pool of the level rises by the count.
            const CSpellListLevel* pPool = sprite.GetSpellListLevel(2, 0);
            ASSERT_NE(pPool, nullptr);
            EXPECT_EQ(pPool->m_nPoolMax, 3u);
            EXPECT_EQ(pPool->m_nPool, 3u);
        }
        w.world.ExpectNoHolds();
    }
}

TEST(CConsoleCommands, ReadsAndSetsVariablesAtTheGlobalAndTheAreaScope)
{
    CConsoleWorld w;
    const LONG SET = CCONSOLECOMMAND_SET_VARIABLE;
    const LONG CHECK = CCONSOLECOMMAND_CHECK_VARIABLE;
    struct Step {
        const char* pszLine;
        LONG nCommandWord;
        std::vector<std::string> asMessages;
    };
    // The steps share one world and depend on their order: each check reads what the set before it
    // left. The name "door" is stored apart for each scope, so AR0100 starts without it although
    // GLOBAL already holds -8. Setting in an area that is not there answers nothing, and the check
    // afterwards tells the player so.
    const Step aSteps[] = {
        {"%o:%c(\"door\", \"global\")", CHECK, {"No variable called GLOBAL::DOOR"}},
        {"%o:%c(\"door\", \"global\", 3)", SET, {}},
        {"%o:%c(\"door\", \"global\")", CHECK, {"GLOBAL::DOOR = 3"}},
        {"%o:%c(\"door\", \"global\", -8)", SET, {}},
        {"%o:%c(\"door\", \"global\")", CHECK, {"GLOBAL::DOOR = -8"}},
        {"%o:%c(\"door\", \"ar0100\")", CHECK, {"No variable called AR0100::DOOR"}},
        {"%o:%c(\"door\", \"ar0100\", 11)", SET, {}},
        {"%o:%c(\"door\", \"ar0100\")", CHECK, {"AR0100::DOOR = 11"}},
        {"%o:%c(\"door\", \"ar9999\", 11)", SET, {}},
        {"%o:%c(\"door\", \"ar9999\")", CHECK, {"Need to be in area specified when checking local!"}},
    };
    for (const Step& step : aSteps) {
        SCOPED_TRACE(step.pszLine);
        EXPECT_EQ(w.Type(ConsoleLine(step.pszLine, step.nCommandWord)), step.asMessages);
    }
    // The 11 written for AR0100 must not have reached the global list, which still holds -8 under
    // the upper-case name.
    EXPECT_EQ(w.world.Game().GetVariables()->Find("DOOR")->m_intValue, -8);
}

// A gold command answers in the message window with the amount it gave, as a variable check
// answers with the value.
TEST(CConsoleCommands, GivesGoldAndSaysHowMuch)
{
    CConsoleWorld w;
    // The gold is compared with what the party had before, so the test does not depend on the
    // starting amount: 100 typed and 500 fixed make 600.
    const DWORD nBefore = w.world.Game().m_nPartyGold;
    EXPECT_EQ(w.Type(ConsoleLine("%o:%c(100)", CCONSOLECOMMAND_ADD_GOLD)),
              std::vector<std::string>{"+100 gold for the party"});
    EXPECT_EQ(w.Type(ConsoleLine("%o:%c()", CCONSOLECOMMAND_ADD_FIXED_GOLD)),
              std::vector<std::string>{"+500 gold for the party"});
    EXPECT_EQ(w.world.Game().m_nPartyGold, nBefore + 600);
}

TEST(CConsoleCommands, SwitchesDebugKeysExploresSetsExperienceAndPlacesTestCreatures)
{
    CConsoleWorld w;
    CScreenWorld& screen = w.pFixture->m_screen;
    // Without an argument the value becomes 1, and with one the number itself is stored. The
    // second line is no toggle: 3 gives 3.
    EXPECT_TRUE(w.Type(ConsoleLine("%o:%c()", CCONSOLECOMMAND_SET_DEBUG_KEYS)).empty());
    EXPECT_EQ(screen.m_bDebugKeys, 1u);
    w.Type(ConsoleLine("%o:%c(3)", CCONSOLECOMMAND_SET_DEBUG_KEYS));
    EXPECT_EQ(screen.m_bDebugKeys, 3u);

    CGameArea* pArea = w.world.Game().GetVisibleArea();
    ASSERT_NE(pArea, nullptr);
    // Checked before the command, so that the true below can only come from exploring.
    EXPECT_FALSE(pArea->m_visibility.IsTileExplored(0));
    w.Type(ConsoleLine("%o:%c()", CCONSOLECOMMAND_EXPLORE_AREA));
    EXPECT_TRUE(pArea->m_visibility.IsTileExplored(0));

    // Only the selection: member 0.
    w.Type(ConsoleLine("%o:%c(1234)", CCONSOLECOMMAND_SET_EXPERIENCE));
    // Experience is the 32-bit word at 0x018 of the base statistics. Writing it is not enough: the
    // command must also ask for an update of the creature, while member 1, who is not selected,
    // keeps 0.
    EXPECT_EQ(w.world.Creature(w.aMembers[0])->m_baseStats.U32(0x018), 1234u);
    EXPECT_EQ(w.world.Creature(w.aMembers[0])->m_bUpdateRequested, 1);
    EXPECT_EQ(w.world.Creature(w.aMembers[1])->m_baseStats.U32(0x018), 0u);

    EXPECT_EQ(w.Type(ConsoleLine("%o:%c(\"ar9999\")", CCONSOLECOMMAND_MOVE_TO_AREA)),
              std::vector<std::string>{"Error File AR9999 does not exist"});
    EXPECT_EQ(w.Type(ConsoleLine("%o:%c()", CCONSOLECOMMAND_CREATE_QUORL2)),
              std::vector<std::string>{"Error File QUORL2 does not exist"});

    // The test creature joins the visible area on an open cell, as the next object entered.
    const WORD nSequence = (WORD)w.world.Objects().GetCurrentSequence();
    EXPECT_TRUE(w.Type(ConsoleLine("%o:%c()", CCONSOLECOMMAND_CREATE_QUORL)).empty());
    CGameSprite* pQuorl = w.world.Creature(w.world.Objects().GetIdFromSequence(nSequence));
    ASSERT_NE(pQuorl, nullptr);
    EXPECT_EQ(pQuorl->m_resRef, CResRef("QUORL"));
    EXPECT_EQ(pQuorl->GetArea(), pArea);
    w.world.ExpectNoHolds();
}

TEST(CConsoleCommands, AnItemMadeOnTheHostReachesTheClientsCopy)
{
    CTestPeers peers;
    CTestWorld& host = peers.Host();
    // The item file must be added and loaded before the line is parsed. A name without a file
    // makes the command answer that the file does not exist, and no item is made.
    EXPECT_TRUE(host.Resources().Add("SWORD.ITM", ConsoleItemFile(20, 0)));
    EXPECT_TRUE(host.Resources().Load());
    // One creature has two ids: aIds[0] on the host and aIds[1] for the client's copy.
    const std::vector<LONG> aIds = peers.AddSharedCreature(host);
    // On chooses which of the two worlds is current. It has to be called before work in the other
    // world, as is done again before the client's copy is read.
    peers.On(host);
    host.AddPartyMember(aIds[0]);
    // This world is not set up by CConsoleWorld, so the option is switched on here. Without it the
    // parser refuses the line.
    host.Game().m_cOptions.m_bCheats = 1;
    CConsoleCommandParser parser;
    parser.Parse(CString(ConsoleLine("%o:%c(\"sword\", 4)", CCONSOLECOMMAND_CREATE_ITEM).c_str()));
    // A single number fills the first count and leaves the other two at 0. The host has the item
    // as soon as Parse returns.
    EXPECT_EQ(Describe(host.Creature(aIds[0])->m_equipment.m_items[FIRST_BACKPACK]), "SWORD 4 0 0");
    // The order follows the message: the host works through its queue, the connection settles, and
    // then the client handles what arrived. Reading the client's slot earlier could find it still
    // empty.
    peers.Pump(host);
    peers.Settle();
    peers.Pump(peers.Client());
    peers.On(peers.Client());
    EXPECT_EQ(Describe(peers.Client().Creature(aIds[1])->m_equipment.m_items[FIRST_BACKPACK]), "SWORD 4 0 0");
    peers.On(host);
    host.ExpectNoHolds();
}
