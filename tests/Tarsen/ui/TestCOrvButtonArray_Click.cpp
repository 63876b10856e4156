// Clicks on the action bar: the next state, the pressed type and the world cursor each click
// leaves, and what it queues for the leader.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "fixtures/GameFileWriter.h"
#include "support/PartyFixture.h"
#include "support/WorldScreenFixture.h"

namespace {

// The items of these tests, in the folder before the world screen reads it.
bool AddClickItems(CTestWorld& world)
{
    const std::pair<const char*, uint16_t> aItems[] = {{"SWORD", 20}, {"SHIELD", 47}, {"DAGGER", 16}};
    for (const auto& item : aItems) {
        fixtures::AbilityFile file;
        file.item.nType = item.second;
        file.aAbilities = {fixtures::AbilityRecord{}};
        file.aAbilities[0].nLocation = 1;
        file.aAbilityEffects = {0};
        EXPECT_TRUE(world.Resources().Add(std::string(item.first) + ".ITM", fixtures::WriteAbilityFile(file)));
    }
    return true;
}

struct CClickWorld {
    CTestWorld world;
    bool bItems = AddClickItems(world);
    std::vector<LONG> aIds = AddParty(world, 1);
    CWorldScreenFixture fixture{world};
    COrvGame& game = world.Game();
    COrvButtonArray& bar = world.Game().m_cButtonArray;
    CClickWorld()
    {
        game.SelectCharacter(aIds[0], TRUE);
        game.UpdateActionBar();
    }
    CGameSprite& Leader() { return *world.Creature(aIds[0]); }
    // Button i shows the type (the character bar's own layout otherwise).
    void Show(int nButton, LONG nType) { bar.m_aButtonTypes[nButton] = nType; }
};

} // namespace

TEST(COrvButtonArray_Click, ClicksMoveTheBarAndTheCursor)
{
    struct Case {
        const char* pszName;
        std::function<void(CClickWorld&)> click;
        LONG nState;
        LONG nPressed;
        WORD nMode;
        BYTE nTargeting; // checked with mode 2
    };
    const Case aCases[] = {
        {"attack", [](CClickWorld& w) { w.Show(4, 8); w.bar.OnLButtonClick(4); }, 114, 8, 2, 12},
        {"attack twice ends it",
         [](CClickWorld& w) { w.Show(4, 8); w.bar.OnLButtonClick(4); w.bar.OnLButtonClick(4); }, 114, 100, 0, 0},
        {"guard", [](CClickWorld& w) { w.bar.OnLButtonClick(0); }, 114, 7, 3, 0},
        {"guard twice ends it", [](CClickWorld& w) { w.bar.OnLButtonClick(0); w.bar.OnLButtonClick(0); }, 114, 100,
         0, 0},
        {"thieving", [](CClickWorld& w) { w.Show(4, 12); w.bar.OnLButtonClick(4); }, 114, 12, 2, 36},
        {"Shift on a quick weapon picks its weapon",
         [](CClickWorld& w) {
             w.world.App().m_pActiveEngine = &w.fixture.m_screen;
             w.fixture.m_screen.SetShiftKeyState(TRUE);
             w.bar.OnLButtonClick(1);
             w.fixture.m_screen.SetShiftKeyState(FALSE);
             w.world.App().m_pActiveEngine = nullptr;
         },
         101, 100, 0, 0},
        {"a disabled button ignores a left click",
         [](CClickWorld& w) { w.bar.m_aButtons[0].m_bDisabled = TRUE; w.bar.OnLButtonClick(0); }, 114, 100, 0, 0},
        {"a disabled button still opens the menu on a right click",
         [](CClickWorld& w) {
             w.Show(3, 5);
             w.bar.m_aButtons[3].m_bDisabled = TRUE;
             w.bar.OnRButtonClick(3);
         },
         117, 100, 0, 0},
        {"the thief menu", [](CClickWorld& w) { w.Show(3, 5); w.bar.OnLButtonClick(3); }, 115, 100, 0, 0},
        {"an index past the bar", [](CClickWorld& w) { EXPECT_FALSE(w.bar.OnLButtonClick(12)); }, 114, 100, 0, 0},
        {"a negative index", [](CClickWorld& w) { EXPECT_FALSE(w.bar.OnRButtonClick(-1)); }, 114, 100, 0, 0},
        {"a hot key outside the character bar",
         [](CClickWorld& w) { w.bar.SetState(110, FALSE); EXPECT_FALSE(w.bar.OnCustomHotKey(5)); }, 110, 100, 0, 0},
        {"a hot key opens its menu", [](CClickWorld& w) { EXPECT_TRUE(w.bar.OnCustomHotKey(5)); }, 115, 100, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CClickWorld w;
        ASSERT_EQ(w.bar.m_nState, COrvButtonArray::STATE_CHARACTER);
        c.click(w);
        EXPECT_EQ(w.bar.m_nState, c.nState);
        EXPECT_EQ(w.bar.m_nPressedType, c.nPressed);
        EXPECT_EQ(w.game.m_nPointerMode, c.nMode);
        if (c.nMode == 2)
            EXPECT_EQ(w.game.m_nChosenCursor, c.nTargeting);
    }
}

TEST(COrvButtonArray_Click, AnOffHandQuickWeaponBesideAShieldSelectsItsSetsWeapon)
{
    struct Case {
        const char* pszName;
        const char* pszOffHand; // null: empty
        BOOL bSetWeapon;        // the set's weapon was chosen, else the off hand's own button
    };
    const Case aCases[] = {
        {"empty off hand", nullptr, TRUE}, {"shield", "SHIELD", TRUE}, {"second weapon", "DAGGER", FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CClickWorld w;
        w.Leader().m_equipment.m_items[43] = new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0);
        if (c.pszOffHand != nullptr)
            w.Leader().m_equipment.m_items[44] = new CItem(CResRef(c.pszOffHand), 1, 0, 0, 0, 0);
        // Quick weapon 0 names the main hand's sword; quick weapon 1 names nothing.
        w.Leader().m_quickWeapons[0].m_abilityId.m_nItemSlot = 43;
        w.Leader().m_quickWeapons[0].m_abilityId.m_nItemAbility = 0;
        w.Leader().m_quickWeapons[1] = CQuickButtonData();
        w.Leader().m_interrupt = FALSE;
        w.bar.m_aButtons[2].m_bDisabled = FALSE; // the bar greys an off hand it shows as empty
        w.bar.OnLButtonClick(2);                 // type 61
        // Only a quick weapon that names a slot interrupts the leader to take it up.
        EXPECT_EQ(w.Leader().m_interrupt == TRUE, c.bSetWeapon == TRUE);
    }
}

TEST(COrvButtonArray_Click, TheQuickSaveSlotButtonQueuesItsEffectOnTheLeader)
{
    CClickWorld w;
    w.Show(5, 119);
    const size_t nBefore = w.world.App().m_cMessageDispatcher.GetRunList().GetCount();
    EXPECT_TRUE(w.bar.OnLButtonClick(5));
    EXPECT_EQ(w.bar.m_nPressedType, 100);
    const CPtrList& run = w.world.App().m_cMessageDispatcher.GetRunList();
    ASSERT_GT(run.GetCount(), nBefore);
    const CMessageAddEffect* pMessage = dynamic_cast<const CMessageAddEffect*>((CMessage*)run.GetTail());
    ASSERT_NE(pMessage, nullptr);
    EXPECT_EQ(pMessage->m_targetId, w.aIds[0]);
}

TEST(COrvButtonArray_Click, CustomButtonsChangeThroughTheirMenus)
{
    // Choosing a quick item's ability in state 104 leaves the custom buttons as they were.
    {
        CClickWorld w;
        const std::vector<LONG> aBefore(std::begin(w.bar.m_aCustomButtons), std::end(w.bar.m_aCustomButtons));
        w.bar.SetState(104, TRUE);
        w.bar.m_aButtonList = {CQuickButtonData()};
        w.bar.m_bHasButtonList = TRUE;
        w.bar.m_nSelectedIndex = 1;
        w.bar.OnLButtonClick(0);
        EXPECT_EQ(std::vector<LONG>(std::begin(w.bar.m_aCustomButtons), std::end(w.bar.m_aCustomButtons)), aBefore);
    }
    // Customising slot j: the right click picks it, the menu's choice writes bar and leader.
    {
        CClickWorld w;
        w.Show(5, 70);
        w.bar.OnRButtonClick(5); // custom slot 2
        ASSERT_EQ(w.bar.m_nState, COrvButtonArray::STATE_CUSTOMIZE);
        EXPECT_EQ(w.bar.m_nSelectedIndex, 2);
        w.Show(0, 39); // special abilities
        w.bar.OnLButtonClick(0);
        EXPECT_EQ(w.bar.m_aCustomButtons[2], 10);
        EXPECT_EQ(w.Leader().m_quickSpellClasses[2], 10u);
        EXPECT_EQ(w.bar.m_nState, COrvButtonArray::STATE_CHARACTER);
    }
}
