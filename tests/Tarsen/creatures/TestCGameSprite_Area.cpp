// A creature entering and leaving its area (footprint, party count, a global one's
// coordinates, the area's counters, the summon table, a host's placement and withdrawal, the
// deletion deferred to the end of an area's pass), what the peers of a session hear of its
// entries and exits, and the globals its death sets on the session's host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSpawnFile.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/game/CVariable.h"
#include "fixtures/CreatureWriter.h"
#include "support/TestPeers.h"
#include "support/TestWorld.h"

namespace {

// What the world told its peers: its location records ("OA") and the whole-state messages
// queued for them.
int AreaCount(const std::vector<std::string>& asLines, const std::string& sStart)
{
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test: a line that merely mentions the name further along is not counted.
    return (int)std::count_if(asLines.begin(), asLines.end(),
                              [&](const std::string& s) { return s.rfind(sStart, 0) == 0; });
}
// Both counters run over everything the world has logged so far, so a test that wants the effect
// of one step clears the logs just before it.
int LocationRecords(CTestWorld& world)
{
    return AreaCount(world.NetworkCalls(), "OA to all");
}
int WholeStates(CTestWorld& world)
{
    return AreaCount(world.Messages(), "CMessageChangeArea");
}

// Host and client hold the same creature file and each its AR0100.
struct CAreaPeers {
    // Each world is selected before its resources and area are set up, and the host is selected
    // last, so a test begins on the host's side. The wolf's file has to be loaded on both sides
    // because the client makes its own copy from it.
    CAreaPeers()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            EXPECT_TRUE(pWorld->Resources().Add("WOLF.CRE", fixtures::WriteCreature(fixtures::CreatureDescription())));
            EXPECT_TRUE(pWorld->Resources().Load());
            pWorld->AddArea("AR0100", 2000, 1500, true);
        }
        peers.On(peers.Host());
    }
    CGameArea* AreaOf(CTestWorld& world) { return world.Game().GetArea(CResRef("AR0100")); }
    // A wolf of the host entered in its table, not yet in an area.
    CGameSprite* NewWolf()
    {
        // Registering the creature writes its handle into m_id. If that fails nobody else holds
        // the object, so it is deleted here and the caller gets null, which the tests assert
        // against before going on.
        CTestWorld& host = peers.On(peers.Host());
        CGameSprite* pSprite = new CGameSprite;
        // No file is read for this object; the name is set by hand so that the peer's copy can be
        // checked for carrying the same one.
        pSprite->m_resRef = "WOLF";
        if (host.Objects().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
            delete pSprite;
            return nullptr;
        }
        return pSprite;
    }
    CTestPeers peers;
};

// A variable that was not created reads as -1, which keeps "nobody touched it" apart from "set to
// 0". The tests below rely on that to prove that nothing was written.
LONG Global(CTestWorld& world, const char* pszName)
{
    CVariable* pVariable = world.Game().GetVariables()->Find(pszName);
    return pVariable != nullptr ? pVariable->m_intValue : -1;
}

// Runs the same entry and exit for a living and a dead creature. The point (58, 66) lies in search
// cell (3, 5), since 58 / 16 = 3 and 66 / 12 = 5, and that cell should read 0x10 for the living
// one and 0 for the dead one.
TEST(CGameSprite, EnteringMarksTheFootprintOfTheLivingOnly)
{
    for (bool bDead : {false, true}) {
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
        CGameSprite* pSprite = new CGameSprite;
        // The dead bit is set before the creature enters, because entry is when the footprint is
        // decided.
        if (bDead)
            pSprite->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
        ASSERT_EQ(world.Objects().Add(&pSprite->m_id, pSprite, -1), CGameObjectArray::SUCCESS);
        pSprite->AddToArea(pArea, POINT{58, 66}, 0, CGameObject::LIST_FRONT);
        EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), bDead ? 0 : 0x10);
        EXPECT_EQ(pSprite->m_posExact.x, 58 * 1024);
        // The exact position is finer than the pixel one, and y is stretched by 4/3 as well: 66 x
        // 4096 / 3 = 90112, where x is simply 58 x 1024 = 59392.
        EXPECT_EQ(pSprite->m_posExact.y, 66 * 4096 / 3);
        EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::START_RECORDED), 1);
        EXPECT_EQ(pSprite->m_baseStats.U16(CCreatureFileBaseStats::START_X), 58);
        pSprite->m_bGlobal = 1; // leaves without being deleted
        pSprite->RemoveFromArea();
        // Checked for the dead creature too: it put nothing in the cell, and its leaving must not
        // disturb the cell either.
        EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), 0);
        EXPECT_EQ(pSprite->GetArea(), nullptr);
        EXPECT_EQ(pSprite->m_pos.x, 58); // a global one keeps its coordinates
        EXPECT_FALSE(pSprite->IsInArea());
    }
}

TEST(CGameSprite, FirstPartyMemberCountsOne)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
    // 255 stands for an area that has counted no member yet. The first entry must turn it into 1;
    // plain addition would give 256, or 0 in a byte. Leaving then brings it to 0, not back to 255.
    pArea->m_nPartyMembers = 255;
    CGameSprite* pSprite = new CGameSprite;
    ASSERT_EQ(world.Objects().Add(&pSprite->m_id, pSprite, -1), CGameObjectArray::SUCCESS);
    world.AddPartyMember(pSprite->m_id);
    // A global creature is not deleted on leaving, so the object outlives RemoveFromArea below.
    pSprite->m_bGlobal = 1;
    pSprite->AddToArea(pArea, POINT{58, 66}, 0, CGameObject::LIST_FRONT);
    EXPECT_EQ(pArea->m_nPartyMembers, 1);
    pSprite->RemoveFromArea();
    EXPECT_EQ(pArea->m_nPartyMembers, 0);
}

// Bit 21 of the mask (0x200000) is the switch, and bits 0 to 20 each name a team. 0x200003
// therefore raises TEAM_0_ENEMY and TEAM_1_ENEMY, 0x300000 raises TEAM_20_ENEMY, and 0x3 raises
// nothing because the switch is off. The mask comes back unchanged in every case.
TEST(CGameSprite, TeamEnemyVariables)
{
    struct Case {
        DWORD dwMask;
        std::vector<int> aTeams;
    };
    const Case aCases[] = {{0x200000, {}}, {0x200003, {0, 1}}, {0x3, {}}, {0x300000, {20}}};
    for (const Case& c : aCases) {
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
        CGameSprite* pSprite = world.Creature(world.AddCreature(pArea, POINT{58, 66}));
        pSprite->m_dwTeamMask = c.dwMask;
        EXPECT_EQ(pSprite->SetTeamEnemyVariables(), c.dwMask);
        // All 21 names are looked up, not just the expected ones, so an off-by-one bit shows as a
        // variable that should still be missing.
        for (int i = 0; i <= 20; ++i) {
            const bool bSet = std::find(c.aTeams.begin(), c.aTeams.end(), i) != c.aTeams.end();
            EXPECT_EQ(Global(world, ("TEAM_" + std::to_string(i) + "_ENEMY").c_str()), bSet ? 1 : -1) << i;
        }
        // One message goes out for each variable raised, and none when the switch is off or no
        // team bit is set.
        EXPECT_EQ(world.Messages().size(), c.aTeams.size());
        for (const std::string& s : world.Messages())
            EXPECT_NE(s.find("AR0100"), std::string::npos) << s;
    }
}

// The second death variable may hold two names parted by a colon. An empty half raises nothing,
// outer spaces are dropped and letters become capitals, so "  bandits  " raises BANDITS. On a
// client the same calls leave every one of these variables missing.
TEST(CGameSprite, DeathVariablesOnTheHostOnly)
{
    struct Case {
        const char* pszSecond;
        std::vector<const char*> asRaised;
    };
    const Case aCases[] = {{"GUARDS:TOWN", {"GUARDS", "TOWN"}},
                           {":TOWN", {"TOWN"}},
                           {"GUARDS:", {"GUARDS"}},
                           {"  bandits  ", {"BANDITS"}},
                           {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}}};
    for (const Case& c : aCases) {
        for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Client}) {
            CTestWorld world;
            CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
            world.SetMode(mode);
            CGameSprite* pSprite = world.Creature(world.AddNamedCreature(pArea, POINT{58, 66}, CAIObjectType(2, 2, 1), "Guard1"));
            pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::DEATH_VARIABLE_SWITCH, 1);
            // The field is full: 32 characters and no terminator before the next field.
            memcpy(pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::DEATH_VARIABLE_2, c.pszSecond,
                   strlen(c.pszSecond));
            // The bytes after the field are filled so that reading past its 32 characters would
            // give a name ending in XXXX, and the lookup of the right name would then fail.
            memset(pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::DEATH_VARIABLE_2 + 32, 'X', 4);
            pSprite->SetDeathVariables();
            // The second call tells the two kinds of variable apart: Guard1_DEAD is set and stays
            // at 1, while the names from the field are added to and reach 2.
            pSprite->SetDeathVariables();
            const bool bHost = mode == CTestWorld::Mode::SinglePlayer;
            EXPECT_EQ(Global(world, "Guard1_DEAD"), bHost ? 1 : -1);
            for (const char* pszName : c.asRaised)
                EXPECT_EQ(Global(world, pszName), bHost ? 2 : -1) << c.pszSecond << " " << pszName;
        }
    }
}

TEST(CGameSprite, LeavingInsideAnAreasPassIsDeletedAtItsEnd)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
    // The area is marked as loaded and tied to the game by hand, because its AIUpdate is called
    // directly further down.
    pArea->m_bLoaded = TRUE;
    pArea->m_pGame = &world.Game();
    world.SetClock(12 * 4500);
    const LONG nLeaving = world.AddCreature(pArea, POINT{58, 66});
    const LONG nStaying = world.AddCreature(pArea, POINT{258, 66});
    // This creature is not removed by the test itself; the flag makes it leave during its own tick
    // in the area's pass.
    world.Creature(nLeaving)->m_bRemoveOnNextUpdate = 1;
    world.Creature(nLeaving)->m_AIUpdateMask = 0;
    world.Creature(nStaying)->m_AIUpdateMask = 0;

    // Inside a pass the creature is out of its area but still entered.
    world.Game().BeginObjectPass();
    // With a pass open, removal takes the creature out of the area at once but puts off the
    // deletion, so code still walking the objects can look its handle up. Closing the pass is what
    // deletes it, and from then on the handle finds nothing.
    world.Creature(nStaying)->RemoveFromArea();
    EXPECT_NE(world.Creature(nStaying), nullptr);
    EXPECT_EQ(world.Creature(nStaying)->GetArea(), nullptr);
    world.Game().EndObjectPass();
    EXPECT_EQ(world.Creature(nStaying), nullptr);

    // The area's own pass: the creature leaves in its tick and goes when the pass is over.
    pArea->AIUpdate();
    EXPECT_EQ(world.Creature(nLeaving), nullptr);
    // The area opens and closes a pass of its own, so the depth must be back at 0 and the list of
    // waiting deletions empty. A pass left open would hold back later deletions.
    EXPECT_EQ(world.Game().m_nObjectPasses, 0);
    EXPECT_TRUE(world.Game().m_aDeferredDeletes.empty());
    EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), 0);
}

TEST(CGameSprite, LeavingGivesBackTheAreasCounts)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
    CGameSprite* pSprite = world.Creature(world.AddCreature(pArea, POINT{58, 66}));
    // The three flags say that the creature is included in the matching area counter. They are set
    // together with the counters because leaving subtracts one for each flag: 2 seen enemies
    // become 1, and the other two counts go from 1 to 0.
    pSprite->m_bCountedAsSeenEnemy = TRUE;
    pSprite->m_bInDarkness = 1;
    pSprite->m_bSpawned = 1;
    pArea->m_nSeenEnemies = 2;
    pArea->m_nDarkvisionCount = 1;
    pArea->m_nSpawnedCreatures = 1;
    // The id 77 belongs to no creature of this test; it is there to show that only the leaving
    // one's entry is taken out of the list.
    world.Game().m_aPartySummons = {pSprite->GetId(), 77};
    pSprite->m_bDeleteOnRemove = FALSE; // moving on: not deleted
    pSprite->RemoveFromArea();
    EXPECT_EQ(pArea->m_nSeenEnemies, 1);
    EXPECT_EQ(pArea->m_nDarkvisionCount, 0);
    EXPECT_EQ(pArea->m_nSpawnedCreatures, 0);
    EXPECT_EQ(world.Game().m_aPartySummons, (std::vector<LONG>{77}));
    // These flags have to be cleared along with the counts, or a later exit or death would
    // subtract the same creature again.
    EXPECT_FALSE(pSprite->m_bCountedAsSeenEnemy);
    EXPECT_EQ(pSprite->m_bInDarkness, 0);
    ASSERT_NE(world.Creature(pSprite->GetId()), nullptr);

    // Dying leaves both counts too, once.
    pSprite->AddToArea(pArea, POINT{58, 66}, 0, CGameObject::LIST_FRONT);
    // m_bSpawned was not reset by the test, and entering again puts the creature back into the
    // count of spawned ones. The other two flags were cleared on leaving and are set again by hand
    // below.
    EXPECT_EQ(pArea->m_nSpawnedCreatures, 1);
    pSprite->m_bCountedAsSeenEnemy = TRUE;
    pSprite->m_bInDarkness = 1;
    pSprite->SetDeathVariables();
    // The first call takes the creature out of the counts; the second must find nothing left to
    // take, so the seen enemies go from 1 to 0 and stop there.
    pSprite->SetDeathVariables();
    EXPECT_EQ(pArea->m_nSeenEnemies, 0);
    EXPECT_EQ(pArea->m_nDarkvisionCount, 0);
}

// Slots in the creature's file count from 1 and table entries from 0, so slot 2 fills entry 1 and
// slot 6 fills entry 5. Slot 0 asks for no entry, and slot 9 lies past the end and must leave the
// table alone.
TEST(CGameSprite, TheSummonTableTakesItsSlotOnEntry)
{
    struct Case {
        const char* pszName;
        BYTE nSlot;
        int nEntry; // -1: none changes
    };
    const Case aCases[] = {{"slot 2", 2, 1}, {"slot 6", 6, 5}, {"past the table", 9, -1}, {"none", 0, -1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The table is a single instance that outlives each world. It is emptied before each case,
        // and once more after the last, so that no id leaks into the next case or test.
        CSummonTable::GetInstance().Clear();
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
        CGameSprite* pSprite = new CGameSprite;
        ASSERT_EQ(world.Objects().Add(&pSprite->m_id, pSprite, -1), CGameObjectArray::SUCCESS);
        // Slot and flag are written before the creature enters, since entry is when they are moved
        // into the table.
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::SUMMON_SLOT, c.nSlot);
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::SUMMON_FLAG, 1);
        pSprite->AddToArea(pArea, POINT{58, 66}, 0, CGameObject::LIST_FRONT);
        for (int i = 0; i < CSUMMONTABLE_ENTRIES; ++i) {
            const CSummonTableEntry& entry = CSummonTable::GetInstance().m_aEntries[i];
            EXPECT_EQ(entry.nSummonId, i == c.nEntry ? pSprite->GetId() : 0) << i;
            EXPECT_EQ(entry.nFlags, i == c.nEntry ? 1 : 0) << i;
        }
        // Entering uses the slot up even when it was past the table. The flag goes with it, but
        // stays at 1 when there was no slot: slot 9 leaves 0 and 0, slot 0 leaves 0 and 1.
        EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_SLOT), 0);
        EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_FLAG), c.nSlot == 0 ? 1 : 0);
    }
    CSummonTable::GetInstance().Clear();
}

// Placement marks the footprint and sets the position whoever controls the creature, but the party
// count moves only for one controlled on this machine. The area starts at 255, so a local member
// gives 1 and the host's member leaves 255 as it was.
TEST(CGameSprite, AHostsPlacementCountsOnlyWhatIsControlledHere)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        DWORD nController;
        BYTE nPartyCount; // after placing a global party member into an area counting 255
    };
    const Case aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, 0, 1},
        {"client, its own", CTestWorld::Mode::Client, CTestWorld::CLIENT_PLAYER, 1},
        {"client, the host's", CTestWorld::Mode::Client, CTestWorld::HOST_PLAYER, 255},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
        pArea->m_nPartyMembers = 255;
        CGameSprite* pSprite = new CGameSprite;
        ASSERT_EQ(world.Objects().Add(&pSprite->m_id, pSprite, -1), CGameObjectArray::SUCCESS);
        world.AddPartyMember(pSprite->GetId());
        pSprite->m_bGlobal = 1;
        pSprite->m_remotePlayerId = (LONG)c.nController;
        // The creature is put in the area's list first, because PlaceInArea takes the resulting
        // position as an argument instead of adding the entry itself.
        const POSITION pos = pArea->AddToVertList(pSprite->GetId(), CGameObject::LIST_FRONT);
        // The refused call must leave the creature without an area, so that the valid call after
        // it starts from a clean state with the same list position.
        EXPECT_FALSE(pSprite->PlaceInArea(pArea, 58, 66, 0, 3, pos, 0)); // a list type the host cannot mean
        EXPECT_EQ(pSprite->GetArea(), nullptr);
        ASSERT_TRUE(pSprite->PlaceInArea(pArea, 58, 66, 0, CGameObject::LIST_FRONT, pos, 0));
        EXPECT_EQ(pSprite->GetArea(), pArea);
        EXPECT_EQ(pSprite->m_posExact.x, 58 * 1024);
        EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), 0x10);
        EXPECT_EQ(pArea->m_nPartyMembers, c.nPartyCount);
        // Placing records no start location: the host's record already holds it.
        EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::START_RECORDED), 0);
    }
}

// RemoveAndDelete differs from RemoveFromArea on both sides. A global creature survives but loses
// its coordinates and its list position, and one that is not global is deleted even when
// m_bDeleteOnRemove is off.
TEST(CGameSprite, AWithdrawnCreatureGoesWhateverItsFlag)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
    CGameSprite* pGlobal = world.Creature(world.AddCreature(pArea, POINT{58, 66}));
    pGlobal->m_bGlobal = 1;
    pGlobal->RemoveAndDelete();
    EXPECT_EQ(pGlobal->GetArea(), nullptr);
    EXPECT_EQ(pGlobal->m_pos.x, -1);
    EXPECT_EQ(pGlobal->m_pos.y, -1);
    EXPECT_EQ(pGlobal->GetVertListPos(), nullptr);
    EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), 0);
    ASSERT_NE(world.Creature(pGlobal->GetId()), nullptr);

    const LONG nId = world.AddCreature(pArea, POINT{258, 66});
    world.Creature(nId)->m_bDeleteOnRemove = FALSE;
    world.Creature(nId)->RemoveAndDelete();
    EXPECT_EQ(world.Creature(nId), nullptr);
    // The second creature stood at (258, 66), which is cell (16, 5): 258 / 16 = 16 and 66 / 12 =
    // 5.
    EXPECT_EQ(pArea->m_search.GetDynamicByte(16, 5), 0);
}

// The host's creature entering an area: the client builds its copy there from the location
// record, and the host queues its whole state; the copy's own entry tells nobody anything.
TEST(CGameSprite, APeerBuildsItsCopyOfAnEnteringCreature)
{
    CAreaPeers w;
    CTestWorld& host = w.peers.Host();
    CTestWorld& client = w.peers.Client();
    CGameSprite* pWolf = w.NewWolf();
    ASSERT_NE(pWolf, nullptr);
    const LONG nId = pWolf->GetId();
    host.ClearNetworkCalls();
    host.ClearMessages();
    pWolf->AddToArea(w.AreaOf(host), POINT{200, 150}, 0, CGameObject::LIST_FRONT);
    EXPECT_EQ(LocationRecords(host), 1);
    ASSERT_EQ(WholeStates(host), 1);
    // Target and source are both the creature's own id, and the message is the first in the queue.
    // The second argument of rfind ties the match to the start of the line.
    EXPECT_EQ(host.Messages()[0].rfind("CMessageChangeArea target " + std::to_string(nId) + " source " +
                                           std::to_string(nId), 0),
              0u)
        << host.Messages()[0];

    // The client's logs are emptied before it handles the record, so anything counted afterwards
    // was sent by the building of the copy.
    client.ClearNetworkCalls();
    client.ClearMessages();
    w.peers.Pump(client);
    LONG nCopy = -1;
    // The copy has a handle of the client's own. It is found through the pair of the host's player
    // number and the host's handle, which is how later messages about the wolf can reach it.
    ASSERT_TRUE(client.Game().GetRemoteObjectArray().Find((LONG)CTestWorld::HOST_PLAYER, nId, nCopy));
    CGameSprite* pCopy = client.Creature(nCopy);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetArea(), w.AreaOf(client));
    EXPECT_EQ(pCopy->m_resRef, CResRef("WOLF"));
    // With cells of 16 by 12, (200, 150) falls in cell (12, 12), whose corner is 12 x 16 = 192 and
    // 12 x 12 = 144.
    EXPECT_EQ(pCopy->m_pos.x, 192); // the open cell's corner under the record's point
    EXPECT_EQ(pCopy->m_pos.y, 144);
    EXPECT_FALSE(pCopy->IsLocallyControlled());
    EXPECT_EQ(LocationRecords(client), 0);
    EXPECT_EQ(WholeStates(client), 0);
    w.peers.On(host);
    host.ExpectNoHolds();
    client.ExpectNoHolds();
}

// A record of a creature the host knows, from a client that was handed it (it names its maker,
// the host), is dropped without a word; one that names another player for an object nobody
// knows is refused and said in the log.
TEST(CGameSprite, AHostDropsTheRecordOfACreatureItKnowsFromAnyPlayer)
{
    CAreaPeers w;
    CTestWorld& host = w.peers.Host();
    CGameSprite* pWolf = w.NewWolf();
    ASSERT_NE(pWolf, nullptr);
    const LONG nId = pWolf->GetId();
    // Builds the frame byte by byte: three header bytes, then player and object id with the low
    // byte first (0x00010002 becomes 02 00 01 00), the object type, a four-byte length of 1 and
    // one zero byte of data, 17 bytes in all.
    const auto record = [](LONG nPlayer, LONG nRemote) {
        std::vector<BYTE> a = {0xFF, 'O', 'A'};
        for (LONG n : {nPlayer, nRemote})
            for (int i = 0; i < 4; ++i)
                a.push_back((BYTE)((DWORD)n >> (8 * i)));
        a.push_back(CGameObject::TYPE_SPRITE);
        a.insert(a.end(), {1, 0, 0, 0, 0}); // one byte of record
        return a;
    };
    struct Case {
        const char* pszName;
        std::vector<BYTE> aFrame;
        bool bSaid;
    };
    const Case aCases[] = {
        {"the host's wolf, from the client that was handed it", record((LONG)CTestWorld::HOST_PLAYER, nId), false},
        {"an unknown object under the host's name", record((LONG)CTestWorld::HOST_PLAYER, nId + 0x10000), true},
    };
    w.peers.On(host);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Both frames make OnObjectAdd return false, so the log is the one thing that tells a
        // quiet drop from a refusal. Every capture must be ended by reading it before the next one
        // starts.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(host.App().m_cTarsenMessage.OnObjectAdd(1, c.aFrame.data(), (DWORD)c.aFrame.size()));
        const std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sLog.find("OA:") != std::string::npos, c.bSaid) << sLog;
    }
    host.ExpectNoHolds();
}

// Nothing goes out while the game builds or moves its world, or applies a peer's change; the
// area's spawning still sends the record, without the whole state.
TEST(CGameSprite, EntriesAreQuietWhileTheGameBuildsItsWorld)
{
    struct Case {
        const char* pszName;
        // A pointer to the member lets one loop raise a different flag of the game in each row.
        BYTE COrvGame::*pFlag;
        int nRecords;
    };
    const Case aCases[] = {
        {"loading or starting a game", &COrvGame::m_bInLoadingGame, 0},
        {"loading an area", &COrvGame::m_bInLoadArea, 0},
        {"loading an area at the host's request", &COrvGame::m_bLoadingArea, 0},
        {"moving creatures between areas", &COrvGame::m_bMovingCreatures, 0},
        {"applying a peer's change of area", &COrvGame::m_bSuppressStateBroadcast, 0},
        {"moving creatures, while the area spawns", &COrvGame::m_bMovingCreatures, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAreaPeers w;
        CTestWorld& host = w.peers.Host();
        CGameArea* pArea = w.AreaOf(host);
        CGameSprite* pWolf = w.NewWolf();
        ASSERT_NE(pWolf, nullptr);
        // A row that expects a record is also the row in which the area is spawning. It raises the
        // same flag as the row before it, so the spawn in progress is the sole difference between
        // 0 records and 1.
        if (c.nRecords != 0) {
            pArea->m_pSpawnFile = std::make_unique<CSpawnFile>();
            pArea->m_pSpawnFile->m_bInProgress = TRUE;
        }
        host.ClearNetworkCalls();
        host.ClearMessages();
        // The flag is up just for the entry itself and is lowered before the counts are read.
        host.Game().*c.pFlag = 1;
        pWolf->AddToArea(pArea, POINT{200, 150}, 0, CGameObject::LIST_FRONT);
        host.Game().*c.pFlag = 0;
        EXPECT_EQ(LocationRecords(host), c.nRecords);
        EXPECT_EQ(WholeStates(host), 0);
    }
}

// A global creature of the host leaving its area: the client's copy leaves too; one that is
// not global leaves without a word, and so does one the host does not control.
TEST(CGameSprite, AGlobalCreatureLeavingTakesThePeersCopyOut)
{
    CAreaPeers w;
    CTestWorld& host = w.peers.Host();
    CTestWorld& client = w.peers.Client();
    CGameSprite* pWolf = w.NewWolf();
    ASSERT_NE(pWolf, nullptr);
    const LONG nId = pWolf->GetId();
    // Set before the creature enters, so that it is already global when the record of it is made
    // for the client.
    pWolf->m_bGlobal = 1;
    pWolf->AddToArea(w.AreaOf(host), POINT{200, 150}, 0, CGameObject::LIST_FRONT);
    w.peers.Pump(client);
    LONG nCopy = -1;
    ASSERT_TRUE(client.Game().GetRemoteObjectArray().Find((LONG)CTestWorld::HOST_PLAYER, nId, nCopy));
    ASSERT_NE(client.Creature(nCopy), nullptr);
    ASSERT_EQ(client.Creature(nCopy)->GetArea(), w.AreaOf(client));

    w.peers.On(host);
    // Drops the message queued by the entry, so that the one counted below comes from leaving.
    host.ClearMessages();
    pWolf->RemoveFromArea();
    EXPECT_EQ(pWolf->GetArea(), nullptr);
    EXPECT_EQ(pWolf->m_pos.x, 200); // it keeps its coordinates
    EXPECT_EQ(WholeStates(host), 1);
    w.peers.Pump(client);
    ASSERT_NE(client.Creature(nCopy), nullptr) << "the copy is not the client's to delete";
    EXPECT_EQ(client.Creature(nCopy)->GetArea(), nullptr);

    struct Case {
        const char* pszName;
        BYTE bGlobal;
        DWORD nController;
    };
    const Case aCases[] = {
        {"not global", 0, CTestWorld::HOST_PLAYER},
        {"global, the client's", 1, CTestWorld::CLIENT_PLAYER},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.peers.On(host);
        CGameSprite* pOther = w.NewWolf();
        ASSERT_NE(pOther, nullptr);
        pOther->m_bGlobal = c.bGlobal;
        // Keeps the creature that is not global from being deleted on leaving, so both rows differ
        // from the wolf above just in the property they name.
        pOther->m_bDeleteOnRemove = FALSE;
        pOther->AddToArea(w.AreaOf(host), POINT{400, 300}, 0, CGameObject::LIST_FRONT);
        // Control changes hands after the entry, which was therefore made as the host's own
        // creature. Clearing the messages next removes what that entry queued.
        pOther->m_remotePlayerId = (LONG)c.nController;
        host.ClearMessages();
        pOther->RemoveFromArea();
        EXPECT_EQ(WholeStates(host), 0);
    }
}

} // namespace
