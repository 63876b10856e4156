// The orders for containers, picking pockets and walking out of the area: who may open what
// from where, what a pocket gives up, and when a leaving creature is taken out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "platform/Random.h"
#include "support/ActionWorld.h"

namespace {
namespace DoorTests {

// A seed whose first CrtRand() values pass the test.
UINT SeedWhere(const std::function<bool()>& passes)
{
    // The search has no upper end, so a condition that no seed meets would loop for ever. The
    // condition makes its own draws, which is why the seed is set again before returning: the code
    // under test then draws the same values from the start. Call it last in the setup, as any draw
    // in between shifts the sequence.
    for (UINT nSeed = 1;; ++nSeed) {
        CrtSrand(nSeed);
        if (passes()) {
            CrtSrand(nSeed);
            return nSeed;
        }
    }
}

// Adds to the action world one selected party member at 300,300 with 10 hit points, and the item
// the pockets hold. Positions in the tests are chosen by their distance from that point.
struct CDoorWorld : CActionWorld {
    CDoorWorld()
    {
        // The item has to be registered and loaded before a test makes a CItem from its name.
        // These are EXPECT checks because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(world.Resources().Add("LOOSE.ITM", LooseItem()));
        EXPECT_TRUE(world.Resources().Load());
        world.Reveal(pArea);
        nMember = world.AddCreature(pArea, {300, 300});
        pMember = world.Creature(nMember);
        pMember->m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, 10);
        pMember->m_nHitPoints = 10;
        world.AddPartyMember(nMember);
        pMember->m_bSelected = TRUE;
    }
    static fixtures::Bytes LooseItem()
    {
        fixtures::AbilityFile file;
        file.item.nType = 1;
        file.dwFlags = 0x4;
        return fixtures::WriteAbilityFile(file);
    }
    LONG nMember = -1;
    CGameSprite* pMember = nullptr;
};

} // namespace DoorTests
} // namespace

using namespace DoorTests;

TEST(CGameSprite_Doors, ContainersOpenForSelectedMembersWithinReachAndWithTheKey)
{
    struct Case {
        const char* pszName;
        POINT ptChest;
        DWORD dwFlags;
        bool bMember;
        SHORT nStatus;
        bool bOpens;
    };
    // The limit is 64 pixels, with y stretched by four thirds. 65 across is just too far, and so
    // is 49 down, which counts as 65; 48 down would count as exactly 64. The chests at 340 are 40
    // away, well within reach, so the lock or the selection decides those cases.
    const Case aCases[] = {
        {"an open chest at hand", {340, 300}, 0, true, CGameAIBase::ACTION_STATUS_PREEMPTIBLE, true},
        {"a locked chest without its key", {340, 300}, 0x1, true, CGameAIBase::ACTION_STATUS_COMPLETED, false},
        {"past 64 pixels", {300 + 65, 300}, 0, true, CGameAIBase::ACTION_STATUS_COMPLETED, false},
        {"y counts four thirds", {300, 300 + 49}, 0, true, CGameAIBase::ACTION_STATUS_COMPLETED, false},
        {"no member of the party", {340, 300}, 0, false, CGameAIBase::ACTION_STATUS_COMPLETED, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDoorWorld w;
        // This clears the selection only; the creature stays in the party, so it is being selected
        // that the order asks for.
        if (!c.bMember)
            w.pMember->m_bSelected = FALSE;
        const LONG nChest = w.world.AddContainer(w.pArea, c.ptChest);
        w.world.Get<CGameContainer>(nChest)->m_dwFlags = c.dwFlags;
        // The chest's id travels as the action's number. A refusal also ends as completed, not
        // failed, so the status alone tells an opened chest from a refused one only by being
        // preemptible.
        EXPECT_EQ(w.Run(w.nMember, CActionWorld::Action(112, "", nChest)), c.nStatus);
        // Opened, the game names the container and its opener for the world screen's panel.
        EXPECT_EQ(w.world.Game().m_nCurrentContainer == nChest && w.world.Game().m_nContainerOpener == w.nMember,
                  c.bOpens);
        // Once under way the order only keeps the member waiting.
        EXPECT_EQ(w.Tick(w.nMember), CGameAIBase::ACTION_STATUS_PREEMPTIBLE);
    }
}

TEST(CGameSprite_Doors, APocketTotalOfTwentyIsAlwaysNoticed)
{
    CDoorWorld w;
    const LONG nMark = w.world.AddCreature(w.pArea, {316, 300}, CAIObjectType(128, 2, 1));
    CGameSprite* pMark = w.world.Creature(nMark);
    pMark->m_equipment.m_items[20] = new CItem(CResRef("LOOSE"), 1, 0, 0, 0, 0);
    // Stat 29 is set as high as 100 to show that skill does not help against a roll of 20.
    w.pMember->m_derivedStats.SetStat(29, 100);
    // The first draw is the notice roll, taken as remainder by 20 plus 1, so a remainder of 19
    // gives the 20 wanted here.
    SeedWhere([] { return CrtRand() % 20 + 1 == 20; });
    EXPECT_EQ(w.pMember->PickPocket(pMark), CGameAIBase::ACTION_STATUS_COMPLETED);
    int nNoticed = 0; // trigger 93, to the mark
    // Trigger 93 appears in the message text in hex, as 0x005d, and must be addressed to the mark
    // exactly once.
    for (const std::string& s : w.Sent("CMessageAddTrigger"))
        nNoticed += s.find("0x005d") != std::string::npos && s.find("target " + std::to_string(nMark)) != std::string::npos;
    EXPECT_EQ(nNoticed, 1);
    EXPECT_EQ(w.pMember->m_nLastRollFeedback, 32);
    EXPECT_TRUE(w.Sent("CMessageTakeItemFromSlot").empty());
}

TEST(CGameSprite_Doors, APickedPocketGivesAnItemOrGold)
{
    struct Case {
        const char* pszName;
        bool bGold;
    };
    for (const Case& c : {Case{"an item", false}, Case{"gold", true}}) {
        SCOPED_TRACE(c.pszName);
        CDoorWorld w;
        const LONG nMark = w.world.AddCreature(w.pArea, {316, 300}, CAIObjectType(128, 2, 1));
        CGameSprite* pMark = w.world.Creature(nMark);
        pMark->m_equipment.m_items[20] = new CItem(CResRef("LOOSE"), 1, 0, 0, 0, 0);
        w.pMember->m_derivedStats.SetStat(29, 100);
        // A low notice roll, any start, and the third draw for or against gold.
        SeedWhere([&] {
            const bool bLow = CrtRand() % 20 + 1 < 10;
            CrtRand();
            return bLow && (CrtRand() % 3 == 0) == c.bGold;
        });
        EXPECT_EQ(w.pMember->PickPocket(pMark), CGameAIBase::ACTION_STATUS_COMPLETED);
        // The two outcomes exclude each other: either one gold message or one item taken from the
        // mark, with the same feedback number, 35, for both.
        EXPECT_EQ(w.Sent("CMessageChangePartyGold").size(), c.bGold ? 1u : 0u);
        EXPECT_EQ(w.Sent("CMessageTakeItemFromSlot").size(), c.bGold ? 0u : 1u);
        // A party member's loot goes to the first free inventory slot.
        EXPECT_EQ(w.pMember->m_equipment.m_items[18] != nullptr, !c.bGold);
        EXPECT_EQ(w.pMember->m_nLastRollFeedback, 35);
    }
}

TEST(CGameSprite_Doors, ALeavingCreatureIsTakenOutOfTheArea)
{
    {
        SCOPED_TRACE("already outside the view: at once");
        CDoorWorld w;
        // The member at 300,300 lies beyond this 200 by 200 view, so nothing has to be waited for
        // and the first run completes.
        w.pArea->m_cViewport.SetViewportRect(RECT{0, 0, 200, 200});
        EXPECT_EQ(w.Run(w.nMember, CActionWorld::Action(108)), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.pMember->m_bRemoveOnNextUpdate, 1);
        EXPECT_EQ(w.world.Game().GetPartySlot(w.nMember), -1); // a member leaves the party first
        EXPECT_EQ(w.pMember->m_bLeavingArea, 1);
        EXPECT_EQ(w.Sent("CMessageSetLeavingArea").size(), 1u);
    }
    {
        SCOPED_TRACE("action 176 with 4 seconds: within 60 steps");
        CDoorWorld w;
        // Now the member is well inside the view and cannot be taken out at once, so the time
        // given with the action has to run down.
        w.pArea->m_cViewport.SetViewportRect(RECT{0, 0, 1600, 1200});
        SHORT nStatus = w.Run(w.nMember, CActionWorld::Action(176, "", 4));
        int nSteps = 0;
        // The cap of 100 keeps a creature that never leaves from hanging the test; the checks
        // after the loop then fail instead.
        while (nStatus == CGameAIBase::ACTION_STATUS_RUNNING && nSteps < 100) {
            nStatus = w.Tick(w.nMember);
            ++nSteps;
        }
        EXPECT_EQ(nStatus, CGameAIBase::ACTION_STATUS_COMPLETED);
        // 4 seconds at 15 steps a second make 60.
        EXPECT_LE(nSteps, 60);
        EXPECT_EQ(w.pMember->m_bRemoveOnNextUpdate, 1);
        // One message over the whole wait: the later steps must not announce the leaving again.
        EXPECT_EQ(w.Sent("CMessageSetLeavingArea").size(), 1u);
    }
}
