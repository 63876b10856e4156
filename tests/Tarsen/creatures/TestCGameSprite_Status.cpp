/*
 * Drives a creature's status step, RebuildAnimation, and checks what it does to effects, to the
 * action queue and to the party's summons. Most tests set a request flag on the creature, run the
 * step and read the outcome from a counter, the queue or a list. CNestingEffect calls the step
 * from inside its own effect pass and reports through file-wide variables, which have to be set
 * after the effect is added and before the step runs. The last test follows a timed effect through
 * the area's update, from the message that brings it to the tick that ends it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "support/RecordingEffect.h"
#include "support/TestPeers.h"
#include "support/TestWorld.h"

namespace {

// File-wide because the effect is handed to the creature when it is added and the test keeps no
// pointer to it.
int s_nApplied = 0;
int s_nNested = 0;

// Each application counts one pass; the first asks for the update s_nNested times more.
class CNestingEffect : public CGameEffectCopy<CNestingEffect> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override
    {
        // The counter goes up before the nested calls, so an application reached through them sees
        // a value above 0 and does not start nested calls of its own.
        if (s_nApplied++ == 0)
            for (int i = 0; i < s_nNested; ++i)
                pSprite->RebuildAnimation();
        return 1;
    }
};

} // namespace

TEST(CGameSprite_Status, NestedCallsCostOneMorePassEachUpToFive)
{
    struct Case {
        int nNested;
        int nPasses;
    };
    // One pass is due anyway and each nested call adds one: 3 nested calls give 4 passes and 5
    // give 6. The sixth is the first that adds nothing, so 6 also gives 6.
    for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{5, 6}, Case{6, 6}}) {
        SCOPED_TRACE(c.nNested);
        CTestWorld world;
        CGameSprite& sprite = *world.Creature(world.AddCreature(world.AddArea("AR0001"), POINT{50, 50}));
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, 23);
        record.durationType = 1;
        sprite.AddEffect(new CNestingEffect(record, POINT{0, 0}, -1, -1, -1, CGAMEEFFECT_PLACEMENT_LEVEL), 0, TRUE,
                         FALSE);
        sprite.m_bUpdateRequested = 1; // every pass rebuilds
        // Zeroed only now, so that an application caused by adding the effect is not counted.
        s_nApplied = 0;
        s_nNested = c.nNested;
        EXPECT_EQ(sprite.RebuildAnimation(), 1);
        EXPECT_EQ(s_nApplied, c.nPasses);
        EXPECT_TRUE(sprite.m_bEffectPassIdle);
    }
}

TEST(CGameSprite_Status, ClientCopyOfAHostCreatureRunsNoUpdate)
{
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    // Makes the client the current peer, so the step runs as it would there. The host is made
    // current again at the end, before the peers are torn down.
    peers.On(peers.Client());
    CGameSprite& copy = *peers.Client().Creature(aIds[1]);
    copy.m_bEffectsChanged = TRUE;
    EXPECT_EQ(copy.RebuildAnimation(), 0);
    // Still set, which shows that the refused call did not use up the request.
    EXPECT_TRUE(copy.m_bEffectsChanged);
    peers.On(peers.Host());
}

TEST(CGameSprite_Status, PanicReturnsAtEveryRebuildAndBerserkNeedsAnEnemyInSight)
{
    struct Case {
        DWORD dwState;
        BOOL bEnemySeen;
        SHORT nForced; // 0: the queue is left as it was
    };
    // State 0x4 forces action 24 with no enemy seen, while 0x2 forces action 124 only once an
    // enemy is seen; otherwise the waiting action 63 stays.
    for (const Case& c : {Case{0x4, FALSE, 24}, Case{0x2, FALSE, 0}, Case{0x2, TRUE, 124}}) {
        SCOPED_TRACE(testing::Message() << c.dwState << " " << c.bEnemySeen);
        CTestWorld world;
        CGameSprite& sprite = *world.Creature(world.AddCreature(world.AddArea("AR0001"), POINT{50, 50}));
        sprite.m_baseStats.SetStateFlags(c.dwState);
        sprite.m_bEnemySeen = c.bEnemySeen;
        // The second turn puts the waiting action back and rebuilds again, to show that the state
        // forces its action each time and not just when it begins.
        for (int nRebuild = 0; nRebuild < 2; ++nRebuild) {
            CScriptAction waiting;
            waiting.m_nActionId = 63;
            sprite.ClearActions(FALSE);
            sprite.InsertAction(waiting);
            sprite.m_bUpdateRequested = 1;
            sprite.RebuildAnimation();
            ASSERT_FALSE(sprite.GetActionQueue().IsEmpty());
            const SHORT nHead = static_cast<const CScriptAction*>(sprite.GetActionQueue().GetHead())->m_nActionId;
            EXPECT_EQ(nHead, c.nForced != 0 ? c.nForced : 63) << nRebuild;
            // A count of 1 means that the forced action replaced the waiting one; had it been put
            // in front, there would be 2.
            EXPECT_EQ(sprite.GetActionQueue().GetCount(), 1) << nRebuild;
        }
    }
}

// Allies of the party travel with it as its summons; one turned hostile leaves them, and a
// party member never joins them.
TEST(CGameSprite_Status, AlliesJoinThePartysSummonsAndEnemiesLeaveThem)
{
    struct Case {
        const char* pszName;
        BYTE nAllegiance;
        bool bPartyMember;
        bool bListedBefore;
        bool bListedAfter;
    };
    // Allegiances 5 and 7 are added and 255 is removed, while 128 and 29 leave the list as it is:
    // not added if absent, not removed if present.
    const Case aCases[] = {
        {"an ally", 5, false, false, true},
        {"a controlled creature", 7, false, false, true},
        {"an ally already listed", 5, false, true, true},
        {"a party member", 5, true, false, false},
        {"a neutral creature", 128, false, false, false},
        {"a listed creature turned enemy", 255, false, true, false},
        {"a listed creature turned neutral stays", 29, false, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        const LONG nId = world.AddCreature(world.AddArea("AR0001"), POINT{50, 50});
        CGameSprite& sprite = *world.Creature(nId);
        if (c.bPartyMember)
            world.AddPartyMember(nId);
        if (c.bListedBefore)
            world.Game().m_aPartySummons.push_back(nId);
        sprite.m_typeAI.m_nEnemyAlly = c.nAllegiance;
        sprite.m_bEffectsChanged = TRUE;
        sprite.RebuildAnimation();
        const std::vector<LONG>& aSummons = world.Game().m_aPartySummons;
        // Counting, where a search would do for presence, also catches an ally that was already
        // listed and got added a second time.
        EXPECT_EQ(std::count(aSummons.begin(), aSummons.end(), nId), c.bListedAfter ? 1 : 0);
    }
}

// The road of a timed effect in the game: a message hands it to a creature of an area, the
// area's update runs the creature's status step, whose effect pass applies it while it lasts
// and drops it at its end tick; between, with nothing due or changed, no pass runs. Written
// with the creature and read back, it keeps its end tick.
TEST(CGameSprite_Status, TimedEffectRunsThroughTheAreaUpdate)
{
    CTestWorld world;
    CRecordedEffects recorded;
    CGameArea* pArea = world.AddArea("AR0001");
    pArea->m_pGame = &world.Game();
    pArea->m_bLoaded = TRUE;
    const LONG nId = world.AddCreature(pArea, POINT{50, 50});
    CGameSprite& sprite = *world.Creature(nId);
    // Applications of the effect under test; the creature's update may build others.
    auto applied = [&recorded]() {
        size_t n = 0;
        for (const auto& pEffect : recorded.Applied())
            n += pEffect->m_opcode == 20 ? 1 : 0;
        return n;
    };
    world.SetClock(1000);
    pArea->AIUpdate(); // the first step after entering, with nothing to apply
    ASSERT_EQ(applied(), 0u);

    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 20);
    // The duration of 2 becomes the end tick 1000 + 2 * 15 = 1030 when the effect arrives, so it
    // counts in units of 15 ticks.
    record.duration = 2;
    world.App().m_cMessageDispatcher.QueueMessage(
        new CMessageAddEffect(CGameEffect::CreateFromItemEffect(&record, POINT{50, 50}, nId, POINT{50, 50}), nId, nId),
        FALSE);
    world.Pump();
    ASSERT_EQ(sprite.m_aEffects.GetCount(), 1);
    EXPECT_EQ(sprite.m_aEffects.GetEffectAt(0)->m_duration, 1030u);
    EXPECT_EQ(applied(), 1u) << "applied as it arrives";
    pArea->AIUpdate();
    EXPECT_EQ(applied(), 2u) << "and again in the pass its arrival asks for";
    // Steps through the 29 ticks from 1001 to 1029, the last one before the end.
    for (DWORD nNow = 1001; nNow < 1030; ++nNow) {
        world.SetClock(nNow);
        pArea->AIUpdate();
    }
    EXPECT_EQ(applied(), 2u) << "nothing due, nothing changed: no pass";
    ASSERT_EQ(sprite.m_aEffects.GetCount(), 1);

    std::vector<BYTE> aData;
    SHORT nFacing = 0;
    // Written at tick 1029, while the effect is running. The copy has to carry the same absolute
    // end tick 1030; a duration started afresh on reading would end later.
    sprite.Marshal(aData, nFacing, TRUE, TRUE);
    BYTE nStatus = 0;
    CGameSprite* pCopy = CGameSprite::Create(aData.data(), (DWORD)aData.size(), FALSE, 0, -1, 0, 0, 0xFFFFFF, 0, 0,
                                             nFacing, nStatus);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->m_aEffects.GetCount(), 1);
    EXPECT_EQ(pCopy->m_aEffects.GetEffectAt(0)->m_duration, 1030u);
    EXPECT_EQ(pCopy->m_aEffects.GetEffectAt(0)->m_timing, CGAMEEFFECT_TIMING_RUNNING);
    CGameObject* pObject = nullptr;
    // The copy has an id in the world's object array. The id is taken out first, so that the array
    // keeps no pointer to a deleted object, and the object is then freed here.
    world.Objects().Delete(pCopy->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
    delete pCopy;

    world.SetClock(1030);
    // The end tick is no longer part of the effect's life: at 1030 it is dropped without being
    // applied, so the count stays at 2.
    pArea->AIUpdate();
    EXPECT_TRUE(sprite.m_aEffects.IsEmpty()) << "dropped in the first pass at its end";
    EXPECT_EQ(applied(), 2u) << "the ending pass applies nothing";
    world.ExpectNoHolds();
}
