// The actions on the area's doors, containers, tiled objects, regions, spawn points and
// statics: the target kinds they take, what they change here, the messages they queue in
// order, and what those messages' runs change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameSpawning.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/areas/CGameTiledObject.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/messages/CMessageToggleDoor.h"
#include "Tarsen/objects/CGameContainer.h"
#include "support/ActionFixture.h"

namespace {

using Sent = std::vector<std::string>;
constexpr SHORT COMPLETED = CGameAIBase::ACTION_STATUS_COMPLETED;
constexpr SHORT ACTION_FAILED = CGameAIBase::ACTION_STATUS_FAILED;

struct CAreaObjectWorld {
    CAreaObjectWorld()
    {
        pArea = world.AddArea("AR0100");
        nActor = world.AddCreature(pArea, {100, 100});
        nDoor = world.Place(new CGameDoor, pArea, {200, 100}, CAIObjectType::INACTIVE);
        nContainer = world.AddContainer(pArea, {300, 100});
    }
    SHORT Run(SHORT nId, LONG nTarget, LONG n1 = 0) { return RunAction(world, nActor, MakeAction(nId, nTarget, n1)); }
    Sent Taken() { return TakeMessages(world); }
    std::string Id(LONG n) const { return std::to_string(n); }
    CGameDoor* Door() { return world.Get<CGameDoor>(nDoor); }

    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nActor = -1;
    LONG nDoor = -1;
    LONG nContainer = -1;
};

} // namespace

TEST(CGameAIBaseAreaObjects, DoorsOpenAndCloseWithTheirTriggers)
{
    CAreaObjectWorld w;
    // Already in the wanted state: nothing at all.
    EXPECT_EQ(w.Run(144, w.nDoor), COMPLETED);
    EXPECT_TRUE(w.Taken().empty());

    EXPECT_EQ(w.Run(143, w.nDoor), COMPLETED);
    EXPECT_TRUE(w.Door()->IsOpen());
    // The toggle announces the door's new state.
    EXPECT_EQ(w.Taken(), (Sent{"CMessageAddTrigger target " + w.Id(w.nDoor) + " trigger 0x0052 param1 0",
                               "CMessageDoorStatus target " + w.Id(w.nDoor) + " open 1 flags 0x1 trapped 0 detected 0"}));
    EXPECT_EQ(w.Run(143, w.nDoor), COMPLETED);
    EXPECT_TRUE(w.Taken().empty());
    EXPECT_EQ(w.Run(144, w.nDoor), COMPLETED);
    EXPECT_FALSE(w.Door()->IsOpen());
    EXPECT_EQ(w.Taken(), (Sent{"CMessageAddTrigger target " + w.Id(w.nDoor) + " trigger 0x0053 param1 0",
                               "CMessageDoorStatus target " + w.Id(w.nDoor) + " open 0 flags 0x0 trapped 0 detected 0"}));
    // The trigger carries the opener's selector.
    w.world.Pump();
    const CPtrList& pending = w.Door()->GetPendingTriggers();
    ASSERT_FALSE(pending.IsEmpty());
    EXPECT_EQ(static_cast<CScriptTrigger*>(pending.GetTail())->m_object.m_nInstance, w.nActor);

    // A locked door is asked, and stays shut.
    w.Door()->m_dwFlags = CGameDoor::FLAG_LOCKED;
    EXPECT_EQ(w.Run(143, w.nDoor), COMPLETED);
    EXPECT_FALSE(w.Door()->IsOpen());
    w.Taken();

    // Wrong kinds and no target fail and send nothing.
    for (LONG nTarget : {w.nContainer, (LONG)-1}) {
        SCOPED_TRACE(nTarget);
        EXPECT_EQ(w.Run(143, nTarget), ACTION_FAILED);
        EXPECT_EQ(w.Run(201, nTarget), ACTION_FAILED);
        EXPECT_TRUE(w.Taken().empty());
    }
    w.world.ExpectNoHolds();
}

TEST(CGameAIBaseAreaObjects, ADoorControlledElsewhereIsOnlyAsked)
{
    CAreaObjectWorld w;
    w.world.SetMode(CTestWorld::Mode::Client);
    w.world.Get<CGameObject>(w.nActor)->m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
    w.Door()->m_remotePlayerId = CTestWorld::HOST_PLAYER;
    EXPECT_EQ(w.Run(143, w.nDoor), COMPLETED);
    EXPECT_FALSE(w.Door()->IsOpen());
    EXPECT_EQ(w.Taken(), (Sent{"CMessageToggleDoor target " + w.Id(w.nDoor) + " open 1"}));

    // Where the door is controlled, the message opens it for the opener.
    CMessageToggleDoor toggle(1, w.nDoor, w.nActor);
    toggle.Run();
    EXPECT_TRUE(w.Door()->IsOpen());
    toggle.Run(); // already open: stays
    EXPECT_TRUE(w.Door()->IsOpen());
    w.world.ExpectNoHolds();
}

TEST(CGameAIBaseAreaObjects, LocksWakeTheTargetFirst)
{
    CAreaObjectWorld w;
    const std::string sContainer = w.Id(w.nContainer);
    const std::string sDoor = w.Id(w.nDoor);
    w.world.Get<CGameContainer>(w.nContainer)->m_dwFlags = CGameContainer::FLAG_LOCKED | 0x20;
    EXPECT_EQ(w.Run(196, w.nContainer), COMPLETED);
    EXPECT_EQ(w.Taken(), (Sent{"CMessageWakeScripts target " + sContainer + " wake 1",
                               "CMessageAddTrigger target " + sContainer + " trigger 0x0057 param1 0",
                               "CMessageSetLocked target " + sContainer + " flags 0x20"}));
    w.world.Pump();
    EXPECT_EQ(w.world.Get<CGameContainer>(w.nContainer)->m_dwFlags, 0x20u);
    EXPECT_TRUE(w.world.Get<CGameAIBase>(w.nContainer)->m_forceEvaluation2);
    w.world.ClearMessages();

    // Locking a locked door only wakes it.
    w.Door()->m_dwFlags = CGameDoor::FLAG_LOCKED;
    EXPECT_EQ(w.Run(195, w.nDoor), COMPLETED);
    EXPECT_EQ(w.Taken(), (Sent{"CMessageWakeScripts target " + sDoor + " wake 1"}));
    // Unlocking it changes it here at once; the lock message's run announces its state.
    EXPECT_EQ(w.Run(196, w.nDoor), COMPLETED);
    EXPECT_FALSE(w.Door()->IsLocked());
    EXPECT_EQ(w.Taken(), (Sent{"CMessageWakeScripts target " + sDoor + " wake 1",
                               "CMessageAddTrigger target " + sDoor + " trigger 0x0057 param1 0",
                               "CMessageSetLocked target " + sDoor + " flags 0x0"}));
    w.world.Pump();
    EXPECT_EQ(w.Taken(), (Sent{"CMessageDoorStatus target " + sDoor + " open 0 flags 0x0 trapped 0 detected 0"}));

    // A scripted target that is neither fails, and sends nothing.
    EXPECT_EQ(w.Run(195, w.nActor), ACTION_FAILED);
    EXPECT_TRUE(w.Taken().empty());
    w.world.ExpectNoHolds();
}

TEST(CGameAIBaseAreaObjects, RevealingASecretDoor)
{
    CAreaObjectWorld w;
    EXPECT_EQ(w.Run(201, w.nDoor), COMPLETED); // not secret: nothing
    EXPECT_EQ(w.Door()->m_nHighlightCountdown, 0);
    EXPECT_TRUE(w.Taken().empty());
    w.Door()->m_dwFlags = CGameDoor::FLAG_SECRET;
    EXPECT_EQ(w.Run(201, w.nDoor), COMPLETED);
    EXPECT_EQ(w.Door()->m_nHighlightCountdown, 400);
    EXPECT_EQ(w.Door()->m_dwFlags, CGameDoor::FLAG_SECRET | CGameDoor::FLAG_FOUND);
    EXPECT_EQ(w.Taken(), (Sent{"CMessageDoorStatus target " + w.Id(w.nDoor) + " open 0 flags 0x180 trapped 0 detected 0"}));
    // Found once: highlighted again, announced no more.
    w.Door()->m_nHighlightCountdown = 3;
    EXPECT_EQ(w.Run(201, w.nDoor), COMPLETED);
    EXPECT_EQ(w.Door()->m_nHighlightCountdown, 400);
    EXPECT_TRUE(w.Taken().empty());
    w.world.ExpectNoHolds();
}

TEST(CGameAIBaseAreaObjects, TiledObjectsRegionsSpawnPointsAndStatics)
{
    CAreaObjectWorld w;
    const LONG nTiled = w.world.Place(new CGameTiledObject, w.pArea, {0, 0}, CAIObjectType::INACTIVE);
    const LONG nRegion = w.world.Place(new CGameTrigger, w.pArea, {400, 100}, CAIObjectType::INACTIVE);
    const LONG nSpawn = w.world.Place(new CGameSpawning, w.pArea, {500, 100}, CAIObjectType::INACTIVE);
    const LONG nStatic = w.world.Place(new CGameStatic, w.pArea, {600, 100}, CAIObjectType::INACTIVE);
    CGameTiledObject* pTiled = w.world.Get<CGameTiledObject>(nTiled);

    // 172: bit 0 becomes (p1 = 0).
    EXPECT_EQ(w.Run(172, nTiled, 5), COMPLETED);
    EXPECT_EQ(pTiled->m_dwFlags, 0u);
    EXPECT_EQ(w.Run(172, nTiled, 0), COMPLETED);
    EXPECT_EQ(pTiled->m_dwFlags, CGameTiledObject::FLAG_SECONDARY);
    EXPECT_EQ(pTiled->m_overlay.m_nRequestedState, CGameTiledObject::STATE_SECONDARY);
    EXPECT_EQ(w.Run(172, w.nDoor, 0), ACTION_FAILED);

    // 177: 0 sets flag 0x100, anything else clears it; the word travels with the trap values.
    CGameTrigger* pRegion = w.world.Get<CGameTrigger>(nRegion);
    pRegion->m_nTrapped = 1;
    pRegion->m_nTrapDetected = 2;
    EXPECT_EQ(w.Run(177, nRegion, 0), COMPLETED);
    EXPECT_EQ(pRegion->m_dwFlags, CGameTrigger::FLAG_INACTIVE);
    EXPECT_EQ(w.Run(177, nRegion, 1), COMPLETED);
    EXPECT_EQ(w.Taken(), (Sent{"CMessageSetTriggerFlags target " + w.Id(nRegion) + " flags 0x100 trapped 1 detected 2",
                               "CMessageSetTriggerFlags target " + w.Id(nRegion) + " flags 0x0 trapped 1 detected 2"}));

    // A disabled spawn point does not fire; enabled, it fires at the actor.
    CGameSpawning* pSpawn = w.world.Get<CGameSpawning>(nSpawn);
    pSpawn->m_nEnabled = 0;
    EXPECT_EQ(w.Run(211, nSpawn), COMPLETED);
    EXPECT_EQ(w.Run(210, nSpawn), COMPLETED);
    EXPECT_TRUE(w.Taken().empty());
    EXPECT_EQ(w.Run(209, nSpawn), COMPLETED);
    EXPECT_EQ(w.Taken(), (Sent{"CMessageSetSpawnPointEnabled target " + w.Id(nSpawn) + " enabled 1"}));
    w.world.Pump();
    EXPECT_EQ(pSpawn->m_nEnabled, 1);
    EXPECT_EQ(w.Run(209, nSpawn), COMPLETED);
    EXPECT_EQ(w.Run(211, nSpawn), COMPLETED);
    EXPECT_EQ(w.Taken(), (Sent{"CMessageSpawnPoint target " + w.Id(nSpawn) + " point 100,100"}));
    w.world.Pump();
    EXPECT_EQ(pSpawn->m_nSpawns, 1);
    EXPECT_EQ(pSpawn->m_ptLastSpawn.x, 100);

    // 213 clears flag 8 only when set, 214 sets it only when clear.
    CGameStatic* pStatic = w.world.Get<CGameStatic>(nStatic);
    pStatic->m_dwFlags = CGameStatic::FLAG_ON | CGameStatic::FLAG_FROZEN;
    EXPECT_EQ(w.Run(214, nStatic), COMPLETED);
    EXPECT_TRUE(w.Taken().empty());
    EXPECT_EQ(w.Run(213, nStatic), COMPLETED);
    EXPECT_EQ(w.Taken(), (Sent{"CMessageSetStaticFlag target " + w.Id(nStatic) + " clear 1"}));
    w.world.Pump();
    EXPECT_EQ(pStatic->m_dwFlags, CGameStatic::FLAG_ON);
    EXPECT_EQ(w.Run(214, nStatic), COMPLETED);
    w.world.Pump();
    EXPECT_EQ(pStatic->m_dwFlags, CGameStatic::FLAG_ON | CGameStatic::FLAG_FROZEN);

    // 16 raises trigger 6 in any scripted object, with p1.
    w.world.ClearMessages();
    EXPECT_EQ(w.Run(16, w.nDoor, 9), COMPLETED);
    EXPECT_EQ(w.Taken(), (Sent{"CMessageAddTrigger target " + w.Id(w.nDoor) + " trigger 0x0006 param1 9"}));
    EXPECT_EQ(w.Run(16, nStatic, 9), ACTION_FAILED); // a static is no scripted object
    EXPECT_TRUE(w.Taken().empty());
    w.world.ExpectNoHolds();
}
