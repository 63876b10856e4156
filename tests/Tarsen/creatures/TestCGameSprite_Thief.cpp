// Hiding, the class-bound modal actions, disarming, picking and forcing locks: the rolls
// against their difficulty classes, what the target object hears and what is sent.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "platform/Random.h"
#include "support/ActionWorld.h"

namespace {
namespace ThiefTests {

// A seed whose first d20 is nRoll.
UINT SeedForRoll(int nRoll)
{
    // Tries seeds from 1 up with the same formula as a d20 roll. nRoll must be from 1 to 20, since
    // the loop has no other way out. The search leaves the generator one draw on, so callers seed
    // it again with the result.
    for (UINT nSeed = 1;; ++nSeed) {
        CrtSrand(nSeed);
        if (CrtRand() % 20 + 1 == nRoll)
            return nSeed;
    }
}

int Count(const std::vector<std::string>& asSent, const std::string& sPart)
{
    // Counts the messages that contain the part, one for each message however often the part
    // occurs in it.
    int n = 0;
    for (const std::string& s : asSent)
        n += s.find(sPart) != std::string::npos;
    return n;
}

// Puts the thief at (100, 100) and a chest 16 units, one cell, to its right, near enough for the
// actions under test to run without a walk first.
struct CThiefWorld : CActionWorld {
    CThiefWorld(CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer) : CActionWorld(mode)
    {
        nThief = world.AddCreature(pArea, {100, 100});
        pThief = world.Creature(nThief);
        nChest = world.AddContainer(pArea, {116, 100});
        pChest = world.Get<CGameContainer>(nChest);
    }
    LONG nThief = -1;
    CGameSprite* pThief = nullptr;
    LONG nChest = -1;
    CGameContainer* pChest = nullptr;
};

} // namespace ThiefTests
} // namespace

using namespace ThiefTests;

TEST(CGameSprite_Thief, LocksArePickedBySkillAgainstDifficulty)
{
    struct Case {
        const char* pszName;
        signed char nStat26;
        WORD nDifficulty;
        bool bOpens;
    };
    // No seed is set for these rows, so the outcome must not hang on a roll. For a skill of 5 the
    // border lies between 35 and 36, and a difficulty of 100 holds even against a skill of 100.
    const Case aCases[] = {
        {"35 is picked by 5", 5, 35, true},
        {"36 is not", 5, 36, false},
        {"a negative skill never opens", -1, 1, false},
        {"impossible", 100, 100, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CThiefWorld w;
        w.pThief->m_derivedStats.m_aSkills[10] = c.nStat26;
        // Guards the setup: stat 26 is read from m_aSkills[10], and if that link changed, the rows
        // would be setting some other skill.
        ASSERT_EQ(w.pThief->m_derivedStats.GetStat(26), c.nStat26);
        w.pChest->m_dwFlags = 0x1;
        w.pChest->m_nLockDifficulty = c.nDifficulty;
        // The action completes whether or not the lock opens. The outcome shows in the messages: a
        // new lock state and trigger 0x0057 on success, trigger 0x0060 on failure.
        EXPECT_EQ(w.pThief->PickLock(w.pChest), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(Count(w.Sent("CMessageSetLocked"), ""), c.bOpens ? 1 : 0);
        EXPECT_EQ(Count(w.Sent("CMessageAddTrigger"), c.bOpens ? "0x0057" : "0x0060"), 1);
        EXPECT_EQ(Count(w.Sent("CMessagePlaySound"), c.bOpens ? "AMB_D21D" : "AMB_D21"), 1);
    }
}

TEST(CGameSprite_Thief, ForcingALockOf60NeedsTwenty)
{
    struct Case {
        int nRoll;
        bool bOpens;
    };
    for (const Case& c : {Case{20, true}, Case{19, false}}) {
        SCOPED_TRACE(c.nRoll);
        CThiefWorld w;
        w.pThief->m_derivedStats.m_nSTR = 10; // modifier 0
        // 0x9 is the lock bit 0x1 plus the bit 0x8, which has to survive the opening.
        w.pChest->m_dwFlags = 0x9;
        w.pChest->m_nLockDifficulty = 60;
        CrtSrand(SeedForRoll(c.nRoll));
        EXPECT_EQ(w.pThief->ForceLock(w.pChest), CGameAIBase::ACTION_STATUS_COMPLETED);
        const std::vector<std::string> asLocks = w.Sent("CMessageSetLocked");
        // Asserted, so that a missing message ends the test before the first element is read.
        ASSERT_EQ(asLocks.size(), c.bOpens ? 1u : 0u);
        if (c.bOpens)
            EXPECT_NE(asLocks[0].find("flags 0x8"), std::string::npos); // only the lock bit goes
        EXPECT_EQ(Count(w.Sent("CMessageAddTrigger"), c.bOpens ? "0x0057" : "0x0060"), 1);
    }
}

TEST(CGameSprite_Thief, ATrapOf70NeedsATotalOf21)
{
    struct Case {
        BYTE nBonus;
        bool bDisarmed;
    };
    // Both rows roll 20, so the bonus decides: 20 + 1 = 21 disarms the trap of 70 and 20 + 0 does
    // not.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.nBonus);
        CThiefWorld w;
        w.pThief->m_nTrapDisarmBonus = c.nBonus;
        w.pChest->m_dwFlags = 0x8; // the trap resets: one that goes off stays armed
        w.pChest->m_nTrapped = 1;
        w.pChest->m_nTrapDetectionDifficulty = 70;
        CrtSrand(SeedForRoll(20));
        EXPECT_EQ(w.pThief->RemoveTraps(w.pChest), CGameAIBase::ACTION_STATUS_COMPLETED);
        // The 0x8 flag keeps a sprung trap armed, so in this loop a 0 can come only from
        // disarming.
        EXPECT_EQ(w.pChest->m_nTrapped, c.bDisarmed ? 0 : 1);
        EXPECT_EQ(Count(w.Sent("CMessageAddTrigger"), "0x0056"), c.bDisarmed ? 1 : 0);
        EXPECT_EQ(Count(w.Sent("CMessageContainerStatus"), ""), c.bDisarmed ? 1 : 0);
        // 70 - 20 is past 25: a failure sets the trap off.
        EXPECT_EQ(Count(w.Sent("CMessageAddTrigger"), "0x0052"), c.bDisarmed ? 0 : 1);
        EXPECT_EQ(Count(w.Sent("CMessageAddTrigger"), "0x005f"), c.bDisarmed ? 0 : 1);
    }
    {
        SCOPED_TRACE("a trap that does not reset is spent when it goes off");
        CThiefWorld w;
        // The 0x8 flag is not set here, so a roll of 1 springs the trap and also clears
        // m_nTrapped. Outside the loop above, a cleared value alone does not prove that a trap was
        // disarmed.
        w.pChest->m_nTrapped = 1;
        w.pChest->m_nTrapDetectionDifficulty = 70;
        CrtSrand(SeedForRoll(1));
        w.pThief->RemoveTraps(w.pChest);
        EXPECT_EQ(w.pChest->m_nTrapped, 0);
        EXPECT_EQ(Count(w.Sent("CMessageContainerStatus"), ""), 1);
    }
}

TEST(CGameSprite_Thief, AClientDisarmsFromTwiceTheDistance)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        bool bReaches;
    };
    // 5 cells away: 25 is past 16 but within 32.
    const Case aCases[] = {
        {"alone, it walks", CTestWorld::Mode::SinglePlayer, false},
        {"a client reaches", CTestWorld::Mode::Client, true},
        {"the host walks", CTestWorld::Mode::Host, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CThiefWorld w(c.mode);
        // 5 cells of 16 units put the container at x = 180. The limits 16 and 32 are compared with
        // the square of the distance in cells, 5 * 5 = 25, and only the client's doubled limit
        // covers that.
        const LONG nFar = w.world.AddContainer(w.pArea, {100 + 5 * 16, 100});
        const SHORT nStatus = w.pThief->RemoveTraps(w.world.Get<CGameContainer>(nFar));
        // Any status other than completed counts as not reached, and the status itself is printed
        // if the check fails.
        EXPECT_EQ(nStatus == CGameAIBase::ACTION_STATUS_COMPLETED, c.bReaches) << nStatus;
        EXPECT_EQ(w.pThief->PickLock(nullptr), CGameAIBase::ACTION_STATUS_FAILED);
    }
}

TEST(CGameSprite_Thief, HidingRolls)
{
    {
        SCOPED_TRACE("a roll of 20 fails whatever the skills");
        CThiefWorld w;
        w.pThief->m_derivedStats.m_aSkills[6] = 100;
        w.pThief->m_derivedStats.m_aSkills[9] = 100;
        CrtSrand(SeedForRoll(20));
        // Set to a pressed button beforehand, so the last check of this block can see that the
        // attempt releases it.
        w.world.Game().m_cButtonArray.m_nPressedType = 5;
        EXPECT_EQ(w.pThief->Hide(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.pThief->m_bHiding, 0);
        EXPECT_EQ(w.pThief->m_nLastRollFeedback, 13);
        EXPECT_EQ(w.pThief->m_nHideRetryDelay, 90);
        EXPECT_EQ(w.world.Game().m_cButtonArray.m_nPressedType, CORVBUTTONARRAY_BUTTON_NONE);
    }
    {
        SCOPED_TRACE("the no-hiding flag fails without a roll shown");
        CThiefWorld w;
        w.pThief->m_bNoHiding = 1;
        // 3 is the modal state that a successful Hide sets, as the next block shows. The refused
        // attempt has to end it and leave 0.
        w.pThief->m_nModalState = 3;
        w.pThief->Hide(nullptr);
        EXPECT_EQ(w.pThief->m_bHiding, 0);
        EXPECT_EQ(w.pThief->m_nLastRollFeedbackRef, 0u);
        EXPECT_EQ(w.pThief->m_nModalState, 0);
    }
    {
        SCOPED_TRACE("no enemy: a high chance passes, and a second roll plays no sound");
        CThiefWorld w;
        w.pThief->m_derivedStats.m_aSkills[6] = 100;
        w.pThief->m_derivedStats.m_aSkills[9] = 100;
        CrtSrand(SeedForRoll(5));
        w.pThief->Hide(nullptr);
        EXPECT_EQ(w.pThief->m_bHiding, 1);
        EXPECT_EQ(w.pThief->m_nModalState, 3);
        EXPECT_EQ(Count(w.Sent("CMessagePlaySound"), "ACT_07"), 1);
        EXPECT_EQ(Count(w.Sent("CMessageAddEffect"), ""), 1);
        // Seeded again so that the second attempt rolls the same 5 and passes too. It sends
        // another effect, making 2, but the sound stays at 1 because the creature is hiding
        // already.
        CrtSrand(SeedForRoll(5));
        w.pThief->Hide(nullptr);
        EXPECT_EQ(Count(w.Sent("CMessagePlaySound"), "ACT_07"), 1);
        EXPECT_EQ(Count(w.Sent("CMessageAddEffect"), ""), 2);
    }
    {
        SCOPED_TRACE("no enemy: no skill fails a roll above the chance");
        CThiefWorld w;
        // The roll is scaled by 5 like the chance: 19 * 5 = 95, which is above 50.
        CrtSrand(SeedForRoll(19)); // chance 5 x 10 = 50, roll 95
        w.pThief->Hide(nullptr);
        EXPECT_EQ(w.pThief->m_bHiding, 0);
        EXPECT_EQ(w.pThief->m_nLastRollFeedback, 13);
    }
}

TEST(CGameSprite_Thief, ModalActionsNeedTheirClasses)
{
    CThiefWorld w;
    EXPECT_EQ(w.pThief->StartSearching(nullptr), CGameAIBase::ACTION_STATUS_FAILED);
    EXPECT_EQ(w.pThief->m_nModalState, 0);
    // The mask has one bit per class at (number - 1): class 9 gives 0x100 and allows searching,
    // class 3 gives 0x4 and allows turning. Each assignment replaces the mask, so the creature has
    // one class at a time.
    w.pThief->m_typeAI.m_dwClassMask = 1u << (9 - 1);
    EXPECT_EQ(w.pThief->StartSearching(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pThief->m_nModalState, 2);
    EXPECT_EQ(w.pThief->StartTurningUndead(nullptr), CGameAIBase::ACTION_STATUS_FAILED);
    w.pThief->m_typeAI.m_dwClassMask = 1u << (3 - 1);
    EXPECT_EQ(w.pThief->StartTurningUndead(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pThief->m_nModalState, 4);
}

// Personal spaces p and q leave d = (p - 1) / 2 + (q - 1) / 2 - 1 between the two, and the
// speaker talks within d + 2 cells: spaces of 3 give d = 1, spaces of 1 and 3 give d = 0.
TEST(CGameSprite_Thief, TalkingDistanceIsInCells)
{
    struct Case {
        const char* pszName;
        LONG nDistance;
        BYTE nPersonalSpace;
        BYTE nOtherSpace;
        LONG nCells;
        bool bClose;
    };
    // The rows come in pairs around a limit. Spaces 3 and 3 give d = 1 + 1 - 1 = 1 and a limit of
    // 3 cells, so 3 talks and 4 walks; spaces 1 and 3 give d = 0 + 1 - 1 = 0 and a limit of 2.
    const Case aCases[] = {
        {"distance 3 talks at 3 cells", 3, 3, 3, 3, true},
        {"distance 3 walks at 4", 3, 3, 3, 4, false},
        {"distance 0, d 0, talks at 2 cells", 0, 1, 3, 2, true},
        {"distance 0, d 0, walks beyond 2", 0, 1, 3, 3, false},
        {"distance 0 and spaces 3 talk at 3 cells", 0, 3, 3, 3, true},
        {"distance 0 and spaces 3 walk beyond 3", 0, 3, 3, 4, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CThiefWorld w;
        w.world.Reveal(w.pArea);
        // Cells become map units at 16 each, along x only: 3 cells put the other creature at x =
        // 148.
        const LONG nOther = w.world.AddCreature(w.pArea, {100 + 16 * (int)c.nCells, 100});
        CGameSprite* pOther = w.world.Creature(nOther);
        w.pThief->m_dialogDistance = c.nDistance;
        w.pThief->m_nPersonalSpace = c.nPersonalSpace;
        pOther->m_nPersonalSpace = c.nOtherSpace;
        EXPECT_EQ(w.pThief->IsWithinDialogDistance(*pOther, FALSE) != FALSE, c.bClose);
    }
}

TEST(CGameSprite_Thief, DialogueFilesChangeForThePeers)
{
    CThiefWorld w(CTestWorld::Mode::Host);
    CScriptAction action = CActionWorld::Action(138, "TALKER");
    // Action 138 does two things: it changes the creature's first dialogue slot on the spot and
    // sends the new name in one message.
    EXPECT_EQ(w.Run(w.nThief, action), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pThief->m_aDialog[0], CResRef("TALKER"));
    EXPECT_EQ(Count(w.Sent("CMessageSetDialog"), "TALKER"), 1);
    // Both ways of starting a dialogue fail on a target that cannot talk: none at all here, and a
    // chest in the next call.
    EXPECT_EQ(w.pThief->Dialog(nullptr), CGameAIBase::ACTION_STATUS_FAILED);
    EXPECT_EQ(w.pThief->ForceDialog(w.pChest), CGameAIBase::ACTION_STATUS_FAILED);
}
