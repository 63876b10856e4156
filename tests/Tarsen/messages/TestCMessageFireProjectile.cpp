/*
 * Checks two rules for a projectile message sent by the other machine in a session: who may have
 * it run, and where the projectile may fly. A small world is built as host or client with one
 * creature owned by the remote player, and each test constructs the message directly against that
 * creature. The first test only asks for permission and runs nothing. The second runs the message
 * and then looks up the resulting projectile in the area to read its target.
 */
#include "Tarsen/messages/CMessageFireProjectile.h"

#include <gtest/gtest.h>

#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "support/TestWorld.h"

namespace {

constexpr LONG REMOTE_OBJECT = 0x30003;

// A session machine with one creature at (300, 300) that the other player controls.
struct CPeerWorld {
    explicit CPeerWorld(CTestWorld::Mode mode)
    {
        world.SetMode(mode);
        for (int nSlot = 0; nSlot < 2; ++nSlot)
            world.Game().m_cMultiplayerSettings.SetPlayerID(nSlot, world.Network().GetRawPlayerID(nSlot));
        pArea = world.AddArea("AR0100", 1200, 900);
        nFirer = world.AddCreature(pArea, {300, 300});
        // The controller is the player on the opposite machine: in Host mode it is the client,
        // otherwise the host.
        nController = mode == CTestWorld::Mode::Host ? CTestWorld::CLIENT_PLAYER : CTestWorld::HOST_PLAYER;
        world.Game().GetRemoteObjectArray().Add((LONG)nController, REMOTE_OBJECT, nFirer, FALSE);
        CGameObject* pFirer = world.Get(nFirer);
        // The same owner and remote id just entered in the remote object array are written on the
        // creature, so both records agree.
        pFirer->m_remotePlayerId = (LONG)nController;
        pFirer->m_remoteObjectId = REMOTE_OBJECT;
    }
    // The body of a destructor runs before members are destroyed, so the world is back in single
    // player mode when its own teardown starts.
    ~CPeerWorld() { world.SetMode(CTestWorld::Mode::SinglePlayer); }

    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nFirer = -1;
    DWORD nController = 0;
};

} // namespace

TEST(CMessageFireProjectile, OnlyTheFirersControllerFiresAndOnlyTheHostSpawnsCreatures)
{
    struct Case { const char* pszName; CTestWorld::Mode mode; WORD nStored; bool bFromController; bool bTaken; };
    // The last two rows send the same creature-spawning type from the firer's controller. Only the
    // receiving machine differs, so a client's request is refused by the host while the host's is
    // taken by the client.
    const Case aCases[] = {
        {"a client's arrow", CTestWorld::Mode::Host, 1, true, true},
        {"an arrow from a player who does not control the firer", CTestWorld::Mode::Host, 1, false, false},
        {"a client's creature spawning", CTestWorld::Mode::Host, CMessageFireProjectile::TYPE_SPAWNS_CREATURES, true,
         false},
        {"the host's creature spawning", CTestWorld::Mode::Client, CMessageFireProjectile::TYPE_SPAWNS_CREATURES, true,
         true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPeerWorld w(c.mode);
        CMessageFireProjectile message(c.nStored, -1, POINT{500, 400}, 30, w.nFirer, 0);
        const DWORD nOther = w.nController == CTestWorld::HOST_PLAYER ? CTestWorld::CLIENT_PLAYER : CTestWorld::HOST_PLAYER;
        EXPECT_EQ(message.MayRunFrom(c.bFromController ? w.nController : nOther) == TRUE, c.bTaken);
    }
}

TEST(CMessageFireProjectile, APeersPointIsBroughtInsideTheArea)
{
    struct Case { const char* pszName; POINT pt; POINT ptFlown; };
    // The area is 1200 by 900, so valid points end at (1199, 899). Each axis is clamped alone:
    // (5000, 10) becomes (1199, 10), keeping its y.
    const Case aCases[] = {
        {"inside", {500, 400}, {500, 400}},
        {"far outside", {-2000000000, 2000000000}, {0, 899}},
        {"past the right edge", {5000, 10}, {1199, 10}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPeerWorld w(CTestWorld::Mode::Host);
        // The counter is static and carries over between cases, so only its growth by one is
        // checked.
        const int nCreated = CProjectile::s_nCreated;
        CMessageFireProjectile message(1, -1, c.pt, 30, w.nFirer, 0); // an arrow, at a point
        message.Run();
        EXPECT_EQ(CProjectile::s_nCreated, nCreated + 1);
        w.pArea->SortVertLists();
        CProjectile* pFlying = nullptr;
        CPtrList& list = w.pArea->GetVertList(CGameObject::LIST_FRONT);
        // The list stores object ids in pointer-sized entries, hence the cast back to LONG.
        // Entries that do not resolve to a projectile give null and are passed over.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            if (CProjectile* p = w.world.Get<CProjectile>((LONG)(intptr_t)list.GetNext(pos)))
                pFlying = p;
        ASSERT_NE(pFlying, nullptr);
        EXPECT_EQ(pFlying->m_projectileType, 1);
        EXPECT_EQ(pFlying->m_ptTarget.x, c.ptFlown.x);
        EXPECT_EQ(pFlying->m_ptTarget.y, c.ptFlown.y);
        w.world.ExpectNoHolds();
    }
}
