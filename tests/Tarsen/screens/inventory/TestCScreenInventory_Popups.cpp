// The inventory screen's pop-ups on the sample's GUIINV: the stack and its keys, the rest
// question, the split pop-up, the item information with identification, use and writing a
// scroll into the spellbook.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/messages/CMessageSetColorIndices.h"
#include "Tarsen/ui/CUIControlButtonItemDisplay.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "platform/VirtualKeys.h"
#include "sarnic/res/C2daTable.h"
#include "fixtures/AnimationWriter.h"
#include "support/InventoryScreenFixture.h"

namespace {

// Backpack slot 20 and its control.
constexpr int POPUP_SLOT = 20;
// The two constants must name the same place: Put fills the slot by its number, while the screen's
// methods open a pop-up by control id. If one changes alone, OpenOn fills one slot and opens
// another.
constexpr DWORD POPUP_CONTROL = 32;

// Builds an item file with a single ability of one charge. A non-empty sTeach adds one effect
// whose resource names the spell the scroll teaches. With the defaults the item teaches nothing
// and its nMaxStack is 0.
fixtures::Bytes PopupTestItem(uint16_t nType, uint16_t nLore, const std::string& sTeach = "", uint16_t nMaxStack = 0)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.item.nLore = nLore;
    file.item.nMaxStack = nMaxStack;
    file.item.sIcon = "IPOTION";
    file.dwFlags = INVENTORY_TEST_DROPPABLE;
    fixtures::AbilityRecord ability;
    ability.nType = 3;
    ability.nLocation = 3;
    ability.nCharges = 1;
    ability.nDepletion = 1;
    file.aAbilities = {ability};
    // This list runs beside aAbilities and holds each ability's number of effects. It starts at 0
    // and has to become 1 together with the effect added below, or the file's ability would not
    // claim that effect.
    file.aAbilityEffects = {0};
    if (!sTeach.empty()) {
        fixtures::EffectRecord effect;
        effect.nOpcode = 147;
        effect.nTarget = 1;
        effect.nTiming = 1;
        effect.nDuration = 0;
        effect.sResource = sTeach;
        file.aEffects = {effect};
        file.aAbilityEffects = {1};
    }
    return fixtures::WriteAbilityFile(file);
}

// The level written here is the spell file's own. For the listed wizard spells it agrees with the
// number in LISTSPLL, such as 3 for SPWI304 in both places.
fixtures::Bytes PopupTestSpell(uint16_t nLevel)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.spell.nType = 1;
    file.spell.nLevel = nLevel;
    return fixtures::WriteAbilityFile(file);
}

// A sword of appearance S1 that swings in every way.
fixtures::Bytes PopupTestSword()
{
    fixtures::AbilityFile file;
    file.dwFlags = INVENTORY_TEST_DROPPABLE;
    file.item.nType = 20;
    file.item.sAppearance = "S1";
    fixtures::AbilityRecord ability;
    ability.nType = 1;
    ability.nLocation = 1;
    ability.aMelee[0] = ability.aMelee[1] = ability.aMelee[2] = 33;
    file.aAbilities = {ability};
    file.aAbilityEffects = {0};
    return fixtures::WriteAbilityFile(file);
}

// The inventory fixture with the pop-ups' items and spells, and the master lists of the
// sample's shape: SPWI110 (identify, level 1), SPWI304 (level 3) and SPWI105 (level 1) for
// bards, sorcerers and wizards; SPIN285 innate. SPWI999 has a file but is in no list.
class CPopupFixture : public CInventoryScreenFixture {
public:
    // The base class is constructed before anything of this class exists, so Prepare is a static
    // function that gets the world and the rule tables as arguments.
    CPopupFixture() : CInventoryScreenFixture(InventoryPanelDescription(), &Prepare) {}
    static void Prepare(CTestWorld& world, CRuleTableSet& rules)
    {
        // GBERRY and POTNT share type 9 and differ only in lore, yet the tests expect "eat" for
        // one and "drink" for the other, so these names matter and cannot be changed freely.
        // SPWI110Z carries the identify spell's name and teaches nothing; it is the scroll used
        // for identification. ARROWS stack to 40 for the split pop-up.
        for (const auto& item : std::vector<std::pair<std::string, fixtures::Bytes>>{
                 {"POTNT", PopupTestItem(9, 10)},
                 {"GBERRY", PopupTestItem(9, 0)},
                 {"DRINK", PopupTestItem(71, 0)},
                 {"BAGT", PopupTestItem(58, 0)},
                 {"RINGT", PopupTestItem(10, 50)},
                 {"SCRLFIRE", PopupTestItem(11, 0, "SPWI304")},
                 {"SCRLSPRY", PopupTestItem(11, 0, "SPWI105")},
                 {"SCRLLOST", PopupTestItem(11, 0, "SPWI999")},
                 {"SPWI110Z", PopupTestItem(11, 0, "", 5)},
                 {"ARROWS", PopupTestItem(5, 0, "", 40)},
                 {"SWORDS1", PopupTestSword()},
                 {"SHIELDD1", InventoryTestItemFile({"SHIELDD1", 47, INVENTORY_TEST_DROPPABLE, 0, 0, "D1"})}})
            EXPECT_TRUE(world.Resources().Add(item.first + ".ITM", item.second));
        // The stand cells of a character figure (6110) and of the sword's (S1) and shield's (D1)
        // layers.
        for (const char* pszCell : {"CHFB1G1", "WQNS1G1", "WQND1G1"}) {
            // The S1 and D1 inside the last two prefixes are the appearances given to SWORDS1 and
            // SHIELDD1 above. An appearance and its prefix have to change together, because the
            // recolouring test looks for a layer of each.
            fixtures::AnimationCells cells;
            cells.sPrefix = pszCell;
            cells.aSuffixes = {""};
            cells.nCycles = 18;
            cells.nOnlyIndex = 30;
            for (const auto& file : fixtures::WriteAnimationCells(cells))
                EXPECT_TRUE(world.Resources().Add(file.first, file.second));
        }
        for (const auto& spell : std::vector<std::pair<std::string, uint16_t>>{
                 {"SPWI110", 1}, {"SPWI304", 3}, {"SPWI105", 1}, {"SPWI999", 1}, {"SPIN285", 1}})
            EXPECT_TRUE(world.Resources().Add(spell.first + ".SPL", PopupTestSpell(spell.second)));
        // Each row's values follow the order of the columns, with the resource name last. Row 2,
        // for example, puts SPWI105 at level 1 for BARD, SORCERER and WIZARD and 0 for the other
        // classes.
        rules.Columns("LISTSPLL", {"BARD", "CLERIC", "DRUID", "PALADIN", "RANGER", "SORCERER", "WIZARD", "RESREF"})
            .Row("LISTSPLL", "0", {"1", "0", "0", "0", "0", "1", "1", "SPWI110"})
            .Row("LISTSPLL", "1", {"0", "0", "0", "0", "0", "3", "3", "SPWI304"})
            .Row("LISTSPLL", "2", {"1", "0", "0", "0", "0", "1", "1", "SPWI105"})
            .Columns("LISTINNT", {"RESREF"})
            .Row("LISTINNT", "0", {"SPIN285"});
    }
    CUIPanel* Panel(DWORD nId) { return screen.m_cUIManager.GetPanel(nId); }
    // Without a pop-up the result is 0xFFFFFFFF, which stands for no panel, so a comparison with a
    // panel id fails cleanly where reading m_nID would go through a null pointer.
    DWORD Top() { return screen.GetTopPopup() != nullptr ? screen.GetTopPopup()->m_nID : 0xFFFFFFFF; }
    // Feeds one key the way the screen takes its input: the key goes into the first captured
    // entry, and OnKeyDown is told that there is one entry to read.
    void Key(BYTE nKey)
    {
        screen.GetCapturedKeyFlags()[0] = nKey;
        screen.OnKeyDown(1);
    }
    // The list of sounds is not cleared between steps, so a count covers everything since the
    // fixture was made. A test that expects 0 and later 1 shows at which step the sound came.
    int Sounds(const std::string& sName) { return (int)std::count(m_aSounds.begin(), m_aSounds.end(), sName); }
    // Class numbers are not book indexes, so the number is translated first; the tests use 10 for
    // the sorcerer and 11 for the wizard. nClass must be a class that has a book, since the index
    // goes straight into the array. The reference lets a test change the member's own book.
    CSpellList& Book(BYTE nClass) { return Member()->m_spells[COrvGame::GetSpellCasterIndex(nClass)]; }
    // Spell books hold a spell's index in the game's master list, not its name. A missing spell
    // marks the test as failed but still returns 0, because a function that returns a value cannot
    // use ASSERT_TRUE.
    DWORD MasterIndex(const char* pszSpell)
    {
        DWORD nIndex = 0;
        EXPECT_TRUE(pGame->m_spells.Find(CResRef(pszSpell), &nIndex)) << pszSpell;
        return nIndex;
    }
    // The item pop-up of slot 20 holding the item.
    void OpenOn(const char* pszItem, WORD nCount = 1, DWORD dwFlags = CITEM_IDENTIFIED)
    {
        // The item must be in the slot before the pop-up opens, since opening already reads it and
        // tries to identify it. The default flags make it identified; tests of identification pass
        // 0.
        Put(POPUP_SLOT, pszItem, nCount, dwFlags);
        screen.OpenItemInfoPopup(POPUP_CONTROL);
    }
};

} // namespace

// Follows two pop-ups on the stack. Only the top one is active, the one below stays drawn and
// enabled, and closing the top one makes the lower one read its slot again. The main panels return
// only when the last pop-up closes.
TEST(CScreenInventoryPopups, ASecondPopupLeavesTheFirstDrawnAndClosingItRefreshesIt)
{
    CPopupFixture f;
    f.OpenOn("POTNT");
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_ITEM_INFO);
    EXPECT_FALSE(f.Main()->m_bActive) << "the main panels wait under the pop-up";
    EXPECT_EQ(f.Sounds("GAM_03"), 1);
    f.screen.ShowMessagePopup(CSCREENINVENTORY_ERROR_MESSAGE, CSCREENINVENTORY_STRREF_ITEM_GONE,
                              {CSCREENINVENTORY_STRREF_OK});
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_MESSAGE1);
    // The pointer is kept across the closing of the message, so the later checks look at the same
    // panel coming back and not at a new one.
    CUIPanel* pInfo = f.Panel(CSCREENINVENTORY_PANEL_ITEM_INFO);
    EXPECT_FALSE(pInfo->m_bActive);
    EXPECT_TRUE(pInfo->m_bInactiveRender) << "drawn under the message";
    EXPECT_TRUE(pInfo->m_bEnabled);
    // Meanwhile another item took the slot: closing the message refreshes the pop-up below.
    f.Put(POPUP_SLOT, "GBERRY");
    f.Key(VK_RETURN);
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_ITEM_INFO);
    EXPECT_TRUE(pInfo->m_bActive);
    auto* pDisplay = dynamic_cast<CUIControlButtonItemDisplay*>(pInfo->GetControl(CSCREENINVENTORY_INFO_ICON));
    ASSERT_NE(pDisplay, nullptr);
    ASSERT_NE(pDisplay->GetItem(), nullptr);
    EXPECT_EQ(f.Name(pDisplay->GetItem()), "GBERRY");
    // The slot now holds GBERRY, so "eat" here shows that the button's mode was worked out again
    // along with the icon; for POTNT it would be "drink".
    EXPECT_EQ(f.screen.m_nItemRightButtonMode, CSCREENINVENTORY_RIGHT_EAT);
    // Closing the message only uncovers the item pop-up. The sound belongs to the return of the
    // main panels, so it has to wait for Escape.
    EXPECT_EQ(f.Sounds("GAM_04"), 0);
    f.Key(VK_ESCAPE);
    EXPECT_FALSE(f.screen.IsPopupOpen());
    EXPECT_TRUE(f.Main()->m_bActive);
    EXPECT_EQ(f.Sounds("GAM_04"), 1) << "the main panels come back";
    // A slot of -1 means that no pop-up refers to an item any more.
    EXPECT_EQ(f.screen.m_nPopupSlot, -1);
}

TEST(CScreenInventoryPopups, EnterPressesTheFirstButtonOnlyWhereItIsTheAnswerAndEnabled)
{
    const struct {
        DWORD nPanel;
        int nState;
        bool bCloses;
    } aCases[] = {
        {CSCREENINVENTORY_PANEL_MESSAGE1, CSCREENINVENTORY_ERROR_MESSAGE, true},
        {CSCREENINVENTORY_PANEL_MESSAGE2, CSCREENINVENTORY_ERROR_MESSAGE, true},
        {CSCREENINVENTORY_PANEL_REST, CSCREENINVENTORY_ERROR_MESSAGE, true},
        {CSCREENINVENTORY_PANEL_MESSAGE3, CSCREENINVENTORY_ERROR_MESSAGE, false}, // three answers: none
        {CSCREENINVENTORY_PANEL_MESSAGE1, 99, false},                            // button 0 disabled
    };
    CPopupFixture f;
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << "panel " << c.nPanel << " state " << c.nState);
        // SummonPopup takes only the panel, so the state and the text are set by hand before it.
        // That allows pairs such as MESSAGE1 with state 99, where the panel would answer Enter but
        // its button is disabled.
        f.screen.m_nErrorState = c.nState;
        f.screen.m_strErrorText = CSCREENINVENTORY_STRREF_ITEM_GONE;
        f.screen.SummonPopup(c.nPanel);
        ASSERT_EQ(f.Top(), c.nPanel);
        f.Key(VK_RETURN);
        EXPECT_EQ(f.screen.IsPopupOpen(), !c.bCloses);
        // In the last two cases Enter leaves the pop-up open. Leaving the screen empties the
        // stack, so the next case starts with its own panel on top.
        f.screen.OnLeave();
        EXPECT_FALSE(f.screen.IsPopupOpen()) << "leaving closes every pop-up";
    }
    // An id that is no pop-up of the file opens nothing.
    f.screen.SummonPopup(11);
    EXPECT_FALSE(f.screen.IsPopupOpen());
    EXPECT_TRUE(f.Main()->m_bActive);
}

// Checks the three answers to the rest question: 0 rests, 1 rests until healed and 2 cancels. Then
// it checks what the side bar's button opens.
TEST(CScreenInventoryPopups, RestUntilHealedHoldsOnlyForItsRest)
{
    // Each answer gets a fresh fixture, because a rest moves the game time and changes the hit
    // points that the next answer would start from.
    for (int nButton : {0, 1, 2}) {
        SCOPED_TRACE(nButton);
        CPopupFixture f;
        CGameSprite* pMember = f.Member();
        // The maximum of 20 goes into the base stats, the derived stats and their snapshot, so the
        // limit of healing is the same whichever of them is read.
        pMember->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 20);
        pMember->m_derivedStats.m_nMaxHitPoints = 20;
        pMember->m_derivedStatsSnapshot.m_nMaxHitPoints = 20;
        pMember->m_nHitPoints = 5;
        const DWORD nBefore = f.pGame->m_worldTime.m_gameTime;
        f.screen.ShowMessagePopup(CSCREENINVENTORY_ERROR_REST, CSCREENINVENTORY_STRREF_REST_QUESTION,
                                  {CSCREENINVENTORY_STRREF_REST, CSCREENINVENTORY_STRREF_REST_HEALED,
                                   CSCREENINVENTORY_STRREF_CANCEL});
        ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_REST);
        for (int n = 0; n < 3; ++n)
            EXPECT_TRUE(f.screen.IsErrorButtonEnabled(n));
        f.screen.OnErrorButtonClick(nButton);
        EXPECT_FALSE(f.screen.IsPopupOpen());
        // The flag is a global and outlives this fixture. Left set, it would carry over into the
        // next rest.
        EXPECT_FALSE(g_bRestUntilHealed) << "cleared after the rest";
        EXPECT_EQ(f.pGame->m_worldTime.m_gameTime != nBefore, nButton != 2) << "rested";
        // The heal reaches the member as a message; an ordinary rest heals one point.
        g_pTarsenSarnic->m_cMessageDispatcher.ProcessIncomingMessages();
        // Starting from 5, answer 1 heals to the maximum of 20, answer 0 gives 5 + 1 = 6, and
        // answer 2 leaves 5. The dispatcher has to run before this line, or the heal would still
        // be waiting in its queue.
        EXPECT_EQ(pMember->m_nHitPoints, nButton == 1 ? 20 : nButton == 0 ? 6 : 5);
    }
    // The side bar's button asks the question, or says why the party may not rest.
    CPopupFixture f;
    DWORD nRefusal = 0;
    // The test asks the game first and accepts either outcome. nRefusal receives the text that the
    // message pop-up must show when the answer is no.
    const BOOL bMay = f.pGame->CanRest(nRefusal, FALSE) == 1;
    f.screen.OnRestButton();
    EXPECT_EQ(f.Top(), bMay ? CSCREENINVENTORY_PANEL_REST : CSCREENINVENTORY_PANEL_MESSAGE1);
    EXPECT_EQ(f.screen.m_strErrorText, bMay ? CSCREENINVENTORY_STRREF_REST_QUESTION : nRefusal);
}

TEST(CScreenInventoryPopups, TheSplitAmountStaysWithinTheStacksCurrentCount)
{
    CPopupFixture f;
    f.Put(POPUP_SLOT, "ARROWS", 3);
    f.screen.OpenSplitPopup(POPUP_CONTROL);
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_SPLIT);
    EXPECT_EQ(f.screen.m_nSplitCount, 1);
    auto* pPlus = f.Panel(CSCREENINVENTORY_PANEL_SPLIT)->GetControl(CSCREENINVENTORY_SPLIT_PLUS);
    ASSERT_NE(pPlus, nullptr);
    // Held, the plus button repeats: from the 20th hover pass on, once a pass.
    ASSERT_TRUE(pPlus->OnLButtonDown(1, 1));
    // Thirty passes with repeats from the 20th on give 11 steps, far more than the 2 that lead
    // from 1 to 3, so the count must have been stopped at the stack's size.
    for (int n = 0; n < 30; ++n)
        pPlus->OnMouseHover(TRUE);
    EXPECT_EQ(f.screen.m_nSplitCount, 3) << "never past the stack";
    pPlus->OnLButtonUp(1, 1);
    // Two steps down are enough to get from 3 to 1; the other three push against the lower bound.
    for (int n = 0; n < 5; ++n)
        f.screen.StepSplit(-1, nullptr);
    EXPECT_EQ(f.screen.m_nSplitCount, 1) << "never below one";
    f.screen.m_nSplitCount = 3;
    // The stack shrank while the pop-up was open.
    f.Slot(POPUP_SLOT)->m_useCount1 = 2;
    // The step would lead from 3 to 4, but the stack now holds 2 and the amount falls to 2. The
    // bound is thus read from the stack at each step and not remembered from the opening.
    f.screen.StepSplit(1, nullptr);
    EXPECT_EQ(f.screen.m_nSplitCount, 2);
    // Typed amounts: a whole number within 1 .. the count, nothing else.
    const struct {
        const char* pszText;
        LONG nAfter;
    } aTyped[] = {{"1", 1}, {"2", 2}, {"3", 2}, {"0", 2}, {"-1", 2}, {"abc", 2}, {"1x", 2}, {"", 2},
                  {"99999999999999999999", 2}};
    f.screen.m_nSplitCount = 2;
    // The amount is not reset between the texts, so their order matters: "1" lowers it to 1, "2"
    // raises it again, and every later text must leave 2 standing. "0" would give 1 if it were
    // raised to the lower bound, and "1x" would give 1 if only its leading digit were read. The
    // last text is too large even for 64 bits.
    for (const auto& t : aTyped) {
        SCOPED_TRACE(t.pszText);
        f.screen.SetSplitText(CString(t.pszText));
        EXPECT_EQ(f.screen.m_nSplitCount, t.nAfter);
    }
    // Done takes that many onto the cursor and leaves the rest.
    f.screen.SetSplitText(CString("1"));
    // Enter presses Done. Of the stack of 2 the typed amount of 1 goes to the cursor, so each side
    // ends with 1.
    f.Key(VK_RETURN);
    EXPECT_FALSE(f.screen.IsPopupOpen());
    ASSERT_EQ(f.Held(), "ARROWS");
    EXPECT_EQ(f.screen.m_pHeldItem->m_useCount1, 1);
    ASSERT_NE(f.Slot(POPUP_SLOT), nullptr);
    EXPECT_EQ(f.Slot(POPUP_SLOT)->m_useCount1, 1);
    f.screen.OnLeave();
    // A stack gone while a step button is held closes the pop-up with a message.
    f.Put(POPUP_SLOT, "ARROWS", 3);
    f.screen.OpenSplitPopup(POPUP_CONTROL);
    f.Put(POPUP_SLOT, nullptr);
    // The earlier calls passed nullptr for the button. Here the plus button goes along, as it does
    // for a step that comes from the control itself.
    f.screen.StepSplit(1, pPlus);
    EXPECT_FALSE(f.screen.IsPopupOpen());
    EXPECT_EQ(f.screen.m_nLastMessage, CSCREENINVENTORY_STRREF_ITEM_GONE);
}

TEST(CScreenInventoryPopups, IdentificationBySkillSpellAndScroll)
{
    // By skill: the member's intelligence modifier counts only with a rank in the skill.
    int nShown = -1;
    // The arguments are the skill rank, the intelligence modifier and the item's lore; nShown
    // receives the modifier that counted. With rank 0 the modifier of 4 is dropped and shown as 0,
    // while rank 12 keeps it and passes the lore of 10.
    EXPECT_FALSE(CScreenInventory::IdentifyRollSucceeds(0, 4, 10, nShown));
    EXPECT_EQ(nShown, 0) << "Alchemy 0 shows modifier 0";
    EXPECT_TRUE(CScreenInventory::IdentifyRollSucceeds(12, 4, 10, nShown));
    EXPECT_EQ(nShown, 4);
    {
        CPopupFixture f;
        f.Member()->m_derivedStats.m_nINT = 18;
        f.Member()->m_derivedStats.m_aSkills[0] = 0;
        f.OpenOn("POTNT", 1, 0);
        EXPECT_EQ(f.Slot(POPUP_SLOT)->m_flags & CITEM_IDENTIFIED, 0u) << "lore 10 is more than 0";
        EXPECT_EQ(f.screen.m_nItemLeftButtonMode, CSCREENINVENTORY_LEFT_IDENTIFY);
        // Closes the pop-up before the next OpenOn, which would otherwise put a second one on top
        // of it.
        f.screen.OnLeave();
        // An identified item rolls again, fails against lore 50, and stays identified.
        f.OpenOn("RINGT", 1, CITEM_IDENTIFIED);
        EXPECT_NE(f.Slot(POPUP_SLOT)->m_flags & CITEM_IDENTIFIED, 0u);
        f.screen.OnLeave();
        f.Member()->m_derivedStats.m_aSkills[0] = 12;
        f.OpenOn("POTNT", 1, 0);
        EXPECT_NE(f.Slot(POPUP_SLOT)->m_flags & CITEM_IDENTIFIED, 0u) << "Alchemy 12 knows a lore of 10";
    }
    // By spell and by scroll, each spending exactly one use.
    enum class Way { Sorcerer, Wizard, Scroll, Vanished, NoUse };
    // The first three ways succeed and spend a use. Vanished loses its scroll after the question
    // was asked, and NoUse has the spell in the book with nothing left to cast; both must fail,
    // leave the item unidentified and report the same message.
    for (Way way : {Way::Sorcerer, Way::Wizard, Way::Scroll, Way::Vanished, Way::NoUse}) {
        SCOPED_TRACE((int)way);
        CPopupFixture f;
        const DWORD nIdentify = f.MasterIndex("SPWI110");
        if (way == Way::Sorcerer) {
            f.Member()->m_derivedStats.SetClassLevel(10, 1);
            f.Book(10).Add(nIdentify, 0, 2, 2, 0);
            f.Book(10).Add(f.MasterIndex("SPWI105"), 0, 2, 2, 0);
            // A sorcerer's spells of one level draw on a common pool, and level 1 is found at
            // index 0. With the pool at 2, one identification must leave 1, whichever of the two
            // known spells was cast.
            f.Book(10).GetLevel(0).m_nPoolMax = f.Book(10).GetLevel(0).m_nPool = 2;
        } else if (way == Way::Wizard) {
            f.Member()->m_derivedStats.SetClassLevel(11, 1);
            f.Book(11).Add(nIdentify, 0, 1, 1, 0);
        } else if (way == Way::NoUse) {
            f.Member()->m_derivedStats.SetClassLevel(11, 1);
            // Differs from the wizard's entry above only in the fourth argument, the uses that
            // remain: 0 in place of 1. The spell is in the book but cannot be cast.
            f.Book(11).Add(nIdentify, 0, 1, 0, 0);
        }
        if (way == Way::Scroll || way == Way::Vanished)
            f.Put(21, "SPWI110Z", 2);
        // RINGT has a lore of 50, out of reach of the member's skill, so the attempt made on
        // opening fails and the left button still offers to identify.
        f.OpenOn("RINGT", 1, 0);
        ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_ITEM_INFO);
        ASSERT_EQ(f.screen.m_nItemLeftButtonMode, CSCREENINVENTORY_LEFT_IDENTIFY);
        f.screen.OnItemInfoLeftButton();
        ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_MESSAGE3);
        const BOOL bSpell = way == Way::Sorcerer || way == Way::Wizard;
        // Button 0 answers with a spell, button 1 with a scroll and button 2 cancels. In the NoUse
        // case only the cancel button is left.
        EXPECT_EQ(f.screen.IsErrorButtonEnabled(0), bSpell);
        EXPECT_EQ(f.screen.IsErrorButtonEnabled(1), way == Way::Scroll || way == Way::Vanished);
        EXPECT_TRUE(f.screen.IsErrorButtonEnabled(2));
        BOOL bDone = FALSE;
        if (way == Way::Vanished) {
            // The scroll was there when button 1 was enabled, so IdentifyByScroll cannot rely on
            // that and has to search again when it is called.
            f.Put(21, nullptr); // the scroll is gone before the answer
            bDone = f.screen.IdentifyByScroll();
        } else if (way == Way::NoUse) {
            bDone = f.screen.IdentifyBySpell(); // called with no use left
        } else {
            f.screen.OnErrorButtonClick(bSpell ? 0 : 1);
            bDone = (f.Slot(POPUP_SLOT)->m_flags & CITEM_IDENTIFIED) != 0;
        }
        const bool bExpected = way != Way::Vanished && way != Way::NoUse;
        // In the two failing ways bDone is the method's own return value, and in the others it is
        // read from the item's flag. The next line checks the flag for all five.
        EXPECT_EQ(bDone, bExpected);
        EXPECT_EQ((f.Slot(POPUP_SLOT)->m_flags & CITEM_IDENTIFIED) != 0, bExpected);
        if (!bExpected)
            EXPECT_EQ(f.screen.m_nLastMessage, CSCREENINVENTORY_STRREF_ITEM_GONE);
        if (way == Way::Sorcerer) {
            EXPECT_EQ(f.Book(10).GetLevel(0).m_nPool, 1u) << "one slot of the level's pool";
        } else if (way == Way::Wizard) {
            DWORD nEntry = 0;
            ASSERT_TRUE(f.Book(11).GetLevel(0).Find(nIdentify, &nEntry));
            EXPECT_EQ(f.Book(11).GetLevel(0).GetAt(nEntry).m_nRemaining, 0u);
        } else if (way == Way::Scroll) {
            ASSERT_NE(f.Slot(21), nullptr);
            EXPECT_EQ(f.Slot(21)->m_useCount1, 1) << "one use of the scroll";
            EXPECT_EQ(f.Sounds("CAS_P04"), 1);
        }
    }
}

// Checks the right button's mode and whether it may be pressed. RINGT is no scroll and still gets
// the "write" mode, but disabled, so the mode alone does not say that writing is possible.
TEST(CScreenInventoryPopups, TheRightButtonFollowsTheItem)
{
    const struct {
        const char* pszItem;
        int nMode;
        bool bEnabled;
    } aCases[] = {
        {"POTNT", CSCREENINVENTORY_RIGHT_DRINK, true},   {"GBERRY", CSCREENINVENTORY_RIGHT_EAT, true},
        {"DRINK", CSCREENINVENTORY_RIGHT_USE, true},     {"BAGT", CSCREENINVENTORY_RIGHT_OPEN_BAG, true},
        {"RINGT", CSCREENINVENTORY_RIGHT_WRITE, false},  {"SCRLFIRE", CSCREENINVENTORY_RIGHT_WRITE, true},
        {"SCRLSPRY", CSCREENINVENTORY_RIGHT_WRITE, false}, // already known at its level
        {"SCRLLOST", CSCREENINVENTORY_RIGHT_WRITE, false}, // in no master list: hidden, no assertion
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszItem);
        CPopupFixture f;
        // A wizard of level 5 with an intelligence of 18 can write the level 3 spell of SCRLFIRE.
        // SPWI105 is put into the book, which is what makes SCRLSPRY a spell already known.
        f.Member()->m_derivedStats.SetClassLevel(11, 5);
        f.Member()->m_derivedStats.m_nINT = 18;
        f.Book(11).Add(f.MasterIndex("SPWI105"), 0, 1, 1, 0);
        f.OpenOn(c.pszItem);
        ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_ITEM_INFO);
        EXPECT_EQ(f.screen.m_nItemRightButtonMode, c.nMode);
        EXPECT_EQ(f.screen.IsItemInfoRightButtonEnabled(), c.bEnabled);
        CUIControlBase* pRight = f.Panel(CSCREENINVENTORY_PANEL_ITEM_INFO)->GetControl(CSCREENINVENTORY_INFO_RIGHT);
        ASSERT_NE(pRight, nullptr);
        // The line above the control's lookup asks the rule; this one looks at the control, to
        // show that the panel applied the rule when it opened.
        EXPECT_EQ(pRight->m_bActive != 0, c.bEnabled);
    }
}

// Using an item does not take effect in the pop-up itself: the button closes it and sends an
// action for the member, with the slot's number as its first parameter.
TEST(CScreenInventoryPopups, DrinkingQueuesTheUseOfTheSlot)
{
    CPopupFixture f;
    f.OpenOn("POTNT");
    // Filling the slot and opening the pop-up may have sent messages too, so the list is emptied
    // to leave only what the button sends.
    f.world.ClearMessages();
    f.screen.OnItemInfoRightButton();
    EXPECT_FALSE(f.screen.IsPopupOpen());
    EXPECT_EQ(f.Sounds("GAM_07"), 1);
    bool bQueued = false;
    for (const std::string& sMessage : f.world.Messages())
        if (sMessage.find("CMessageAddAction") != std::string::npos &&
            sMessage.find("action 34 param1 " + std::to_string(POPUP_SLOT)) != std::string::npos)
            bQueued = true;
    EXPECT_TRUE(bQueued) << testing::PrintToString(f.world.Messages());
    // A slot emptied meanwhile refuses with 10161 and closes the pop-up.
    f.OpenOn("POTNT");
    f.Put(POPUP_SLOT, nullptr);
    f.screen.OnItemInfoRightButton();
    EXPECT_FALSE(f.screen.IsPopupOpen());
    EXPECT_EQ(f.screen.m_nLastMessage, CSCREENINVENTORY_STRREF_ITEM_GONE);
}

TEST(CScreenInventoryPopups, WritingAScrollShowsTheLearnResultOnTheSecondTick)
{
    CPopupFixture f;
    f.Member()->m_derivedStats.SetClassLevel(11, 5);
    f.Member()->m_derivedStats.m_nINT = 18;
    f.OpenOn("SCRLFIRE");
    ASSERT_TRUE(f.screen.IsItemInfoRightButtonEnabled());
    f.world.ClearMessages();
    f.screen.OnItemInfoRightButton();
    EXPECT_FALSE(f.screen.IsPopupOpen());
    EXPECT_EQ(f.Slot(POPUP_SLOT), nullptr) << "the scroll's one use is spent";
    bool bEffect = false;
    for (const std::string& sMessage : f.world.Messages())
        bEffect = bEffect || sMessage.find("CMessageAddEffect") != std::string::npos;
    EXPECT_TRUE(bEffect) << testing::PrintToString(f.world.Messages());
    // The level comes from the scroll's spell, SPWI304. It is kept because the scroll itself is
    // gone by the time the result is looked up.
    EXPECT_EQ(f.screen.m_nLearnSpellLevel, 3);
    EXPECT_EQ(f.screen.m_nLearnCountdown, 1);
    // Here the spell is written by hand: what the effect would do.
    f.Book(11).Add(f.MasterIndex("SPWI304"), 2, 0, 0, 0);
    f.screen.CheckLearnResult();
    EXPECT_FALSE(f.screen.IsPopupOpen()) << "not on the first tick";
    f.screen.CheckLearnResult();
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_MESSAGE1);
    EXPECT_EQ(f.screen.m_nErrorState, CSCREENINVENTORY_ERROR_LEARN_RESULT);
    EXPECT_EQ(f.screen.m_strErrorText, CSCREENINVENTORY_STRREF_LEARNED);
    EXPECT_EQ(f.screen.m_nLearnCountdown, -1);
    // With the countdown at -1 this call must do nothing. Had it put a second message on the
    // stack, the single Enter below would not close everything.
    f.screen.CheckLearnResult();
    f.Key(VK_RETURN);
    EXPECT_FALSE(f.screen.IsPopupOpen()) << "shown once";
}

TEST(CScreenInventoryColors, ChoicesByColour)
{
    C2daTable table3, table6;
    // Only the table for colour 3 is filled; table6 stays empty and stands for a table that was
    // not found.
    ASSERT_TRUE(table3.ParseText("2DA V1.0\n0\n    VALUE\n0   12\n1   13\n", "SRCOL3"));
    const struct {
        int nColor;
        DWORD nChoice;
        LONG nValue;
    } aCases[] = {
        {1, 0, 36}, {1, 30, 66}, {1, 31, 21}, {1, 32, 22}, {1, 33, 23}, {2, 31, 21}, {2, 33, 23},
        {1, 34, -1}, {3, 0, 12}, {3, 1, 13}, {3, 2, -1}, {6, 0, -1}, // colour 6 without its table
        {4, 0, -1},                                                 // a colour not offered here
    };
    // For colours 1 and 2 the choices 0 to 30 count up from 36, so choice 30 gives 66, and choices
    // 31 to 33 give 21 to 23. Colour 3 takes the choice as a row of its table: 0 gives 12, 1 gives
    // 13, and row 2 does not exist. The result -1 means that nothing is offered.
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << "colour " << c.nColor << " choice " << c.nChoice);
        EXPECT_EQ(CScreenInventory::GetColorChoiceValue(c.nColor, c.nChoice, table3, table6), c.nValue);
    }
}

TEST(CScreenInventoryColors, AChangeRecoloursTheMemberItsPeersAndTheDefaultRestoresIt)
{
    CPopupFixture f;
    CGameSprite* pMember = f.Member();
    // Without the subrace's tables colours 3 and 6 offer nothing.
    for (int nColor : {3, 6}) {
        f.screen.m_nColorSlot = nColor;
        for (DWORD k = 0; k <= CScreenInventory::COLOR_LAST_CHOICE; ++k)
            EXPECT_EQ(f.screen.GetColorChoiceValue(k), -1) << nColor << " " << k;
    }
    f.screen.OnColorButton(1);
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_COLOR);
    // The pop-up opens with the member's present colour as its value, read from the same byte that
    // a choice writes.
    EXPECT_EQ(f.screen.m_nColorValue, pMember->m_baseStats.U8(CCreatureFileBaseStats::COLORS + 1));
    f.world.ClearMessages();
    // Choice 32 of colour 1 is the value 22, as in the list of the test above. The choice closes
    // the pop-up without a further confirmation.
    f.screen.OnColorChoice(32);
    EXPECT_FALSE(f.screen.IsPopupOpen());
    EXPECT_EQ(pMember->m_baseStats.U8(CCreatureFileBaseStats::COLORS + 1), 22);
    bool bSent = false;
    for (const std::string& sMessage : f.world.Messages())
        bSent = bSent || sMessage.find("CMessageSetColorIndices") != std::string::npos;
    EXPECT_TRUE(bSent) << testing::PrintToString(f.world.Messages());
    // The default button restores colour 3 to 12 for a portrait without a "portcolr" row.
    pMember->m_baseStats.SetU8(CCreatureFileBaseStats::COLORS + 3, 99);
    // The byte was set to 99 first, so that the 12 below can only come from the default button. It
    // works for colour 3 although that colour offers no choices here.
    f.screen.OnColorButton(3);
    f.screen.OnColorChoice(CScreenInventory::COLOR_DEFAULT_BUTTON);
    EXPECT_EQ(pMember->m_baseStats.U8(CCreatureFileBaseStats::COLORS + 3), 12);
    EXPECT_FALSE(f.screen.IsPopupOpen());
}

TEST(CScreenInventoryColors, AChangeReachesTheLayersTheWornItemsBring)
{
    CPopupFixture f;
    CGameSprite* pMember = f.Member();
    // A character figure with the sword's layer (0x10) and the shield's (0x20), and no helmet
    // (0x30).
    BYTE aColors[CMessageSetColorIndices::COLORS] = {5, 5, 5, 5, 5, 5, 5};
    // The base stats get the same seven colours as the animation created below, so the figure and
    // the stats agree before the change and a 22 afterwards comes from the change alone.
    for (int n = 0; n < CMessageSetColorIndices::COLORS; ++n)
        pMember->m_baseStats.SetU8(CCreatureFileBaseStats::COLORS + (DWORD)n, aColors[n]);
    pMember->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0x6110);
    pMember->m_animation.reset(CGameAnimationType::Create(0x6110, aColors, 0));
    ASSERT_NE(pMember->m_animation, nullptr);
    f.Put(43, "SWORDS1");
    f.Put(44, "SHIELDD1");
    // The items were put straight into their slots, which does not bring their layers. Everything
    // is taken off, the weapon in use is chosen, and EquipAll then puts on both items with their
    // layers.
    pMember->UnequipAll(TRUE);
    pMember->m_equipment.m_selectedWeapon = 43;
    pMember->m_equipment.m_selectedWeaponAbility = 0;
    pMember->EquipAll(TRUE);
    CGameAnimationType& own = *pMember->m_animation;
    CString sRange;
    // An empty name means that the layer is absent. These checks come before the change, so that a
    // later failure points to the recolouring and not to a layer that was never worn.
    ASSERT_FALSE(own.GetRangeResRef(sRange, 0x10).IsEmpty()) << "the sword's layer";
    ASSERT_FALSE(own.GetRangeResRef(sRange, 0x20).IsEmpty()) << "the shield's layer";
    ASSERT_TRUE(own.GetRangeResRef(sRange, 0x30).IsEmpty()) << "no helmet";
    f.screen.RebuildPaperdoll();
    f.screen.OnColorButton(1);
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_COLOR);
    f.screen.OnColorChoice(32);
    ASSERT_EQ(pMember->m_baseStats.U8(CCreatureFileBaseStats::COLORS + 1), 22);
    // Range 1 of the body and of each worn layer, on the member and on the paperdoll rebuilt
    // after the change; the helmet's layer, not worn, has no palette. The other ranges keep
    // theirs: the body's from the member, the layers' none (they take no colours when worn).
    struct Case {
        BYTE nLayer;
        BYTE nWanted;
    };
    const Case aCases[] = {{0x00, 22}, {0x10, 22}, {0x20, 22}};
    // Both pointers are fetched after the choice, because the change rebuilds the paperdoll and an
    // earlier pointer to it would be out of date.
    for (CGameAnimationType* pAnimation : {pMember->m_animation.get(), f.screen.GetPaperdoll()}) {
        ASSERT_NE(pAnimation, nullptr);
        for (const Case& c : aCases) {
            SCOPED_TRACE(testing::Message() << (pAnimation == f.screen.GetPaperdoll() ? "paperdoll" : "member")
                                            << " layer " << (int)c.nLayer);
            CVidPalette* pPalette = pAnimation->GetLayerPalette(c.nLayer);
            ASSERT_NE(pPalette, nullptr);
            EXPECT_EQ(pPalette->m_nRangeColors[1], c.nWanted);
            // Colour 2 was not touched: the body keeps the 5 it was created with, and the sword
            // and the shield keep 0.
            EXPECT_EQ(pPalette->m_nRangeColors[2], c.nLayer == 0x00 ? 5 : 0) << "the other colours stay";
        }
        EXPECT_EQ(pAnimation->GetLayerPalette(0x30), nullptr);
    }
}

TEST(CScreenInventoryPopups, TheAbilityPopupListsAQuickItemsAbilitiesAndTakesTheChoice)
{
    CPopupFixture f;
    // A potion in the first quick-item slot has one ability: its left button stays hidden.
    f.Put(15, "POTNT");
    f.screen.OpenItemInfoPopup(5);
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_ITEM_INFO);
    EXPECT_EQ(f.screen.m_nItemLeftButtonMode, CSCREENINVENTORY_LEFT_ABILITIES);
    EXPECT_FALSE(f.screen.IsItemInfoLeftButtonEnabled()) << "one ability is no choice";
    // The pop-up itself with a list of its own: a row without an icon is no choice.
    f.screen.SummonPopup(CSCREENINVENTORY_PANEL_ABILITY);
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_ABILITY);
    CQuickButtonData first, iconless;
    first.m_icon = CResRef("ABIL1");
    // The list is filled by hand, so UpdateAbilityPanel has to be called to bring the rows in
    // line. Button n stands for entry n - 1: button 1 is the entry with an icon, button 2 the one
    // without, and button 3 has no entry.
    f.screen.m_aAbilityList = {first, iconless};
    f.screen.m_nChosenAbility = 0;
    f.screen.UpdateAbilityPanel();
    CUIPanel* pPanel = f.Panel(CSCREENINVENTORY_PANEL_ABILITY);
    ASSERT_NE(pPanel->GetControl(3), nullptr);
    EXPECT_FALSE(pPanel->GetControl(3)->m_bActive) << "a row without an entry";
    f.screen.OnAbilityButton(2);
    EXPECT_EQ(f.screen.m_nChosenAbility, 0) << "an entry without an icon is refused, not asserted";
    f.screen.OnAbilityButton(1);
    EXPECT_EQ(f.screen.m_nChosenAbility, 0);
    // Cancelling also empties the list, so the next opening does not start with these entries, and
    // uncovers the item pop-up that was opened first.
    f.screen.OnPopupCancel();
    EXPECT_TRUE(f.screen.m_aAbilityList.empty());
    EXPECT_EQ(f.Top(), CSCREENINVENTORY_PANEL_ITEM_INFO);
}

TEST(CScreenInventoryPaperdoll, TheMembersOwnAnimationStaysItsOwnAroundEveryMove)
{
    CPopupFixture f;
    CGameSprite* pMember = f.Member();
    pMember->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0x6000);
    f.Put(43, "SWORD");
    f.Put(44, "SHIELD");
    // The pointer serves only to compare identities and may be null, which is why the id check
    // below falls back to 0x6000.
    const CGameAnimationType* pOwn = pMember->m_animation.get();
    f.screen.RebuildPaperdoll();
    ASSERT_NE(f.screen.GetPaperdoll(), nullptr);
    EXPECT_NE(f.screen.GetPaperdoll(), pOwn);
    EXPECT_EQ(f.screen.GetPaperdoll()->m_id, pOwn != nullptr ? pOwn->m_id : 0x6000);
    const CGameAnimationType* pDoll = f.screen.GetPaperdoll();
    // A move of the shield into the backpack between the brackets.
    f.screen.PrepareMove();
    // The first swap takes the shield from its slot onto the cursor and the second puts it down in
    // the backpack. Both lie between PrepareMove and FinishMove, after which the member must have
    // its own animation back and the screen the same paperdoll as before.
    EXPECT_TRUE(f.screen.SwapWithSlot(CScreenInventory::GetSlotControlId(44), FALSE, CSCREENINVENTORY_ALL, TRUE));
    EXPECT_TRUE(f.screen.SwapWithSlot(32, FALSE, CSCREENINVENTORY_ALL, TRUE));
    f.screen.FinishMove();
    EXPECT_EQ(pMember->m_animation.get(), pOwn) << "the member's animation is back in its place";
    EXPECT_EQ(f.screen.GetPaperdoll(), pDoll);
    // A dead member's paperdoll is left as it was; leaving frees it.
    pMember->m_derivedStats.m_generalState |= CGAMESPRITE_STATE_DEAD;
    f.screen.RebuildPaperdoll();
    EXPECT_EQ(f.screen.GetPaperdoll(), pDoll);
    f.screen.FreePaperdoll();
    EXPECT_EQ(f.screen.GetPaperdoll(), nullptr);
}

// The description is written in the colours of the pop-up's own display, which the panel
// chose to read on its background: never in black.
TEST(CScreenInventoryPopups, TheItemsDescriptionTakesItsDisplaysColours)
{
    CPopupFixture f;
    f.OpenOn("POTNT");
    ASSERT_EQ(f.Top(), CSCREENINVENTORY_PANEL_ITEM_INFO);
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(
        f.Panel(CSCREENINVENTORY_PANEL_ITEM_INFO)->GetControl(CSCREENINVENTORY_INFO_TEXT));
    ASSERT_NE(pText, nullptr);
    // The list's head is read below, so there must be at least one line.
    ASSERT_GT(pText->GetLineCount(), 0);
    // If the display's colour were 0, lines written in black would pass the comparison below as
    // well.
    ASSERT_NE(pText->m_rgbTextColor, 0u) << "the sample's display has a colour of its own";
    // The list hands out its entries as untyped pointers, hence the cast to the display's line
    // type.
    auto* pFirst = (CUIDisplayLine*)pText->m_plstStrings->GetHead();
    EXPECT_EQ(pFirst->rgbTextColor, pText->m_rgbTextColor);
    EXPECT_EQ(pFirst->rgbLabelColor, pText->m_rgbLabelColor);
}
