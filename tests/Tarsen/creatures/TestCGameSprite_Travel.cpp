// The party's travel: through a travel region into another area (93), onto the world map
// (91), and a global creature's scripted move (110): who must have gathered, who is told,
// where everyone lands, and what a client asks of the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "fixtures/WorldMapWriter.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/GameMessageWriter.h"
#include "fixtures/MapWriter.h"
#include "support/ActionWorld.h"
#include "support/TestPeers.h"
#include "support/TestWorld.h"

namespace {

// The destination's ground: open, with a wall of sight level 1 across the cells east of
// the entrance (50, 50), so that formation points beyond it are out of sight.
fixtures::MapGrid WalledGround()
{
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(160, 160);
    for (int y = 40; y <= 60; ++y)
        grid[(size_t)y][52] = grid[(size_t)y][53] = '0';
    return grid;
}

void AddAreaFiles(CTestWorld& world, const std::string& sName, const std::string& sText,
                  const fixtures::MapGrid& ground)
{
    fixtures::AreaFile area;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseAreaText(sText, area, &sError)) << sError;
    fixtures::WedFile wed;
    wed.aOverlays.push_back({40, 30});
    fixtures::MapLayout map;
    map.grid = ground;
    map.nBitCount = 4;
    EXPECT_TRUE(world.Resources().Add(sName + ".ARE", fixtures::WriteAreaFile(area)));
    EXPECT_TRUE(world.Resources().Add(sName + ".WED", fixtures::WriteWedFile(wed)));
    EXPECT_TRUE(world.Resources().Add(sName + "SR.BMP", fixtures::WriteMap(map)));
}

// Two areas in an override folder: AR0100, where the party stands, with a travel region
// to AR0200's entrance ENTRY (or another entrance named), and AR0200, loaded by the travel.
struct CTravelWorld {
    explicit CTravelWorld(DWORD dwRegionFlags = 0x4, const char* pszEntrance = "ENTRY",
                          CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer)
        : world(*(m_pOwn = std::make_unique<CTestWorld>()))
    {
        Build(dwRegionFlags, pszEntrance, mode);
    }
    // On a world of a session: made a lone client, or kept as its peers connected it.
    CTravelWorld(CTestWorld& sessionWorld, DWORD dwRegionFlags, bool bKeepPeers = false) : world(sessionWorld)
    {
        Build(dwRegionFlags, "ENTRY", CTestWorld::Mode::Client, !bKeepPeers);
    }

    void Build(DWORD dwRegionFlags, const char* pszEntrance, CTestWorld::Mode mode, bool bSetMode = true)
    {
        if (bSetMode)
            world.SetMode(mode);
        // The running game's save, which a travel of the whole party writes again.
        world.Game().m_sSaveGame = "default";
        AddAreaFiles(world, "AR0200", "header wed=AR0200\nentrance name=ENTRY x=808 y=606 facing=4\n",
                     WalledGround());
        AddAreaFiles(world, "AR0100",
                     "header wed=AR0100\ntrigger name=Exit kind=2 box=380,380,420,420 flags=" +
                         std::to_string(dwRegionFlags) + " to=AR0200 entrance=" + pszEntrance + "\n",
                     fixtures::OpenFieldGrid(160, 160));
        EXPECT_TRUE(world.Resources().Load());
        world.SetClock(1000, false);
        pHere = world.Game().LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
        ASSERT_NE(pHere, nullptr);
        world.Game().m_pVisibleArea = pHere;
        world.Reveal(pHere);
        for (BYTE nList = 0; nList < CGameArea::LIST_COUNT && nRegion == -1; ++nList) {
            CPtrList& list = pHere->GetVertList(nList);
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                if (CGameTrigger* pTrigger = world.Get<CGameTrigger>((LONG)(intptr_t)list.GetNext(pos)))
                    nRegion = pTrigger->GetId();
        }
        ASSERT_NE(nRegion, -1);
        ptRegion = *world.Get<CGameTrigger>(nRegion)->GetPosPtr();
    }

    // A party member near the region, offset by (dx, dy).
    LONG AddMember(LONG dx = 0, LONG dy = 0)
    {
        const LONG nId = world.AddCreature(pHere, POINT{ptRegion.x + dx, ptRegion.y + dy});
        world.AddPartyMember(nId);
        // A party member is kept in the game, as a save needs it.
        world.Creature(nId)->m_bGlobal = 1;
        // Counted in its area as a joining member is.
        pHere->m_nPartyMembers = pHere->m_nPartyMembers == CGAMEAREA_NO_PARTY ? 1 : (BYTE)(pHere->m_nPartyMembers + 1);
        world.Creature(nId)->m_nTravelRegionId = nRegion;
        return nId;
    }
    SHORT Travel(LONG nActor)
    {
        CGameSprite& actor = *world.Creature(nActor);
        actor.SetCurrentAction(CActionWorld::Action(93, "", nRegion));
        return actor.UseTransitionRegion(nullptr);
    }
    std::vector<std::string> Sent(const std::string& sClass) const
    {
        std::vector<std::string> asSent;
        for (const std::string& s : world.Messages())
            if (s.rfind(sClass + " ", 0) == 0)
                asSent.push_back(s);
        return asSent;
    }

    std::unique_ptr<CTestWorld> m_pOwn;
    CTestWorld& world;
    CGameArea* pHere = nullptr;
    LONG nRegion = -1;
    POINT ptRegion{0, 0};
};

POINT CellOf(const CGameSprite& sprite)
{
    return POINT{sprite.m_pos.x / 16, sprite.m_pos.y / 12};
}

} // namespace

TEST(CGameSprite_Travel, ARegionPlacesThePartyInFormationEachInSightOfTheOneBefore)
{
    CTravelWorld t;
    const std::vector<LONG> aParty{t.AddMember(), t.AddMember(20, 0), t.AddMember(0, 20), t.AddMember(-20, 0),
                                   t.AddMember(0, -20), t.AddMember(20, 20)};
    EXPECT_EQ(t.Travel(aParty[0]), -1);
    CGameArea* pThere = t.world.Game().GetArea(CResRef("AR0200"));
    ASSERT_NE(pThere, nullptr);
    EXPECT_EQ(t.world.Game().GetVisibleArea(), pThere);
    const CGameSprite* pPrevious = nullptr;
    for (LONG nId : aParty) {
        SCOPED_TRACE(nId);
        CGameSprite& member = *t.world.Creature(nId);
        EXPECT_EQ(member.GetArea(), pThere);
        EXPECT_EQ(member.m_nDirection, 4);
        EXPECT_EQ(member.m_nTravelRegionId, -1);
        EXPECT_LE(std::abs(CellOf(member).x - 50) + std::abs(CellOf(member).y - 50), 20) << "near the entrance";
        if (pPrevious != nullptr) {
            EXPECT_TRUE(pThere->CheckLineOfSight(member.m_pos, pPrevious->m_pos, member.GetTerrainTable(), FALSE));
        }
        pPrevious = &member;
    }
    // Each one told to the peers once; the whole party's travel is saved, its images first.
    EXPECT_EQ(t.Sent("CMessageChangeArea").size(), aParty.size());
    EXPECT_EQ(t.world.Game().GetSaveGameList().size(), 1u);
    // The pictures were taken before the save; the save asks for them to move into its folder.
    EXPECT_EQ(t.world.Game().m_bSaveScreenshotTaken.load(), 1);
    EXPECT_EQ(t.world.Game().m_bSaveScreenshotWanted.load(), 1);
    t.world.ExpectNoHolds();
}

TEST(CGameSprite_Travel, ADeadMemberNeverBlocksAndABlockingOneIsComplainedOfOnce)
{
    CTravelWorld t;
    const LONG nActor = t.AddMember();
    const LONG nDead = t.AddMember(900, 900);
    t.world.Creature(nDead)->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    t.world.Creature(nDead)->m_baseStats.SetStateFlags(CGAMESPRITE_STATE_DEAD);
    const LONG nAway = t.AddMember(900, 0);
    // The living member far off blocks: the actor tries again, complaining once.
    for (int nTry = 0; nTry < 3; ++nTry) {
        EXPECT_EQ(t.Travel(nActor), -2);
        ASSERT_FALSE(t.world.Creature(nActor)->GetActionQueue().IsEmpty());
        const CScriptAction& retry =
            *static_cast<const CScriptAction*>(t.world.Creature(nActor)->GetActionQueue().GetHead());
        EXPECT_EQ(retry.m_nActionId, 93);
        EXPECT_EQ(retry.m_nParam1, t.nRegion);
        t.world.Creature(nActor)->ClearActions(FALSE);
    }
    EXPECT_EQ(t.world.Game().m_nTravelComplaints, 1u);
    EXPECT_EQ(t.world.Creature(nActor)->GetArea(), t.pHere);
    // It comes over: the party leaves, the dead member with it.
    t.world.Creature(nAway)->JumpToPoint(t.ptRegion.x + 30, t.ptRegion.y, FALSE);
    EXPECT_EQ(t.Travel(nActor), -1);
    CGameArea* pThere = t.world.Game().GetArea(CResRef("AR0200"));
    for (LONG nId : {nActor, nDead, nAway})
        EXPECT_EQ(t.world.Creature(nId)->GetArea(), pThere);
}

TEST(CGameSprite_Travel, PresentMembersTakeTheirSummonEntriesWhileThePartyGathers)
{
    CSummonTable& table = CSummonTable::GetInstance();
    table.Clear();
    CTravelWorld t;
    const LONG nActor = t.AddMember();
    const LONG nNear = t.AddMember(20, 0);
    const LONG nAway = t.AddMember(900, 0);
    CCreatureFileBaseStats& base = t.world.Creature(nNear)->m_baseStats;
    base.SetU8(CCreatureFileBaseStats::SUMMON_SLOT, 2);
    base.SetU8(CCreatureFileBaseStats::SUMMON_FLAG, 1);
    t.world.Creature(nAway)->m_baseStats.SetU8(CCreatureFileBaseStats::SUMMON_SLOT, 4);
    // The party waits for the far member; the one already there is handed over now.
    EXPECT_EQ(t.Travel(nActor), -2);
    EXPECT_EQ(table.m_aEntries[1].nSummonId, nNear);
    EXPECT_EQ(table.m_aEntries[1].nFlags, 1);
    EXPECT_EQ(base.U8(CCreatureFileBaseStats::SUMMON_SLOT), 0);
    EXPECT_EQ(table.m_aEntries[3].nSummonId, 0) << "not the one still missing";
    t.world.ExpectNoHolds();
    table.Clear();
}

// The party was sent to the region with a walk there each: the member who arrives first
// moves them all, while the others still walk and hold orders queued behind. Nobody walks on
// in the new area, nor runs an order given in the one it left; the actor's own travel action
// is the one still current, as it completes.
TEST(CGameSprite_Travel, NobodyArrivesWithAnOrderFromTheAreaItLeft)
{
    CTravelWorld t;
    const LONG nActor = t.AddMember();
    const std::vector<LONG> aOthers{t.AddMember(40, 0), t.AddMember(0, 40)};
    CScriptAction walk = CActionWorld::Action(CPartyGroup::ACTION_MOVE_TO_POINT);
    walk.m_ptTarget = POINT{t.ptRegion.x - 150, t.ptRegion.y + 90};
    for (LONG nId : aOthers) {
        t.world.Creature(nId)->SetCurrentAction(walk);
        t.world.Creature(nId)->InsertAction(walk);
    }
    t.world.Creature(nActor)->InsertAction(walk);
    EXPECT_EQ(t.Travel(nActor), -1);
    CGameArea* pThere = t.world.Game().GetArea(CResRef("AR0200"));
    ASSERT_NE(pThere, nullptr);
    for (LONG nId : aOthers) {
        SCOPED_TRACE(nId);
        const CGameSprite& member = *t.world.Creature(nId);
        EXPECT_EQ(member.GetArea(), pThere);
        EXPECT_EQ(member.GetCurrentAction().m_nActionId, 0) << "walks on to the point given in AR0100";
        EXPECT_TRUE(member.GetActionQueue().IsEmpty());
    }
    EXPECT_EQ(t.world.Creature(nActor)->GetCurrentAction().m_nActionId, 93);
    EXPECT_TRUE(t.world.Creature(nActor)->GetActionQueue().IsEmpty()) << "the actor's own walk is left behind";
    t.world.ExpectNoHolds();
}

TEST(CGameSprite_Travel, WithoutTheWholePartyOnlyThoseSentToTheRegionGo)
{
    CTravelWorld t(0);
    const LONG nActor = t.AddMember();
    const LONG nElsewhere = t.AddMember(900, 900);
    t.world.Creature(nElsewhere)->m_nTravelRegionId = -1;
    EXPECT_EQ(t.Travel(nActor), -1);
    EXPECT_EQ(t.world.Creature(nActor)->GetArea(), t.world.Game().GetArea(CResRef("AR0200")));
    EXPECT_EQ(t.world.Creature(nElsewhere)->GetArea(), t.pHere);
    EXPECT_EQ(t.world.Game().m_nTravelComplaints, 0u);
    EXPECT_TRUE(t.world.Game().GetSaveGameList().empty()) << "no automatic save";
}

TEST(CGameSprite_Travel, OnlyAWholePartyRegionWaitsUntilThePartyMayLeave)
{
    struct Case {
        DWORD dwFlags;
        bool bTravels;
    };
    for (const Case& c : {Case{0x4, false}, Case{0x0, true}}) {
        SCOPED_TRACE(c.dwFlags);
        CTravelWorld t(c.dwFlags);
        const LONG nActor = t.AddMember();
        t.world.Game().m_bDialogRunning = 1;
        EXPECT_EQ(t.Travel(nActor), -1);
        EXPECT_EQ(t.world.Creature(nActor)->GetArea() != t.pHere, c.bTravels);
        EXPECT_EQ(t.world.Game().m_nTravelComplaints, 0u) << "a refusal is no complaint";
        t.world.Game().m_bDialogRunning = 0;
        t.world.ExpectNoHolds();
    }
}

// A party refused at the click stays where it was: sent on, it would stand on the region and
// take the next click there for a click on one of its own.
TEST(CGameSprite_Travel, AClickRefusedWhileThePartyIsBusySendsNobodyAndTheNextOneTravels)
{
    CTravelWorld t;
    const LONG nActor = t.AddMember(-120, 0);
    t.world.Game().GetGroup()->Add(t.world.Creature(nActor));
    CGameTrigger& region = *t.world.Get<CGameTrigger>(t.nRegion);
    t.world.Game().m_bCutscene = 1;
    t.world.ClearMessages();
    region.OnActionButton(t.ptRegion);
    EXPECT_TRUE(t.Sent("CMessageAddAction").empty()) << "sent to the region while it may not be used";
    t.world.Game().m_bCutscene = 0;
    region.OnActionButton(t.ptRegion);
    const std::vector<std::string> asOrders = t.Sent("CMessageAddAction");
    ASSERT_EQ(asOrders.size(), 2u);
    EXPECT_NE(asOrders[0].find("action 93 "), std::string::npos);
    t.world.Creature(nActor)->m_pos = t.ptRegion; // walked there
    EXPECT_EQ(t.Travel(nActor), -1);
    EXPECT_EQ(t.world.Creature(nActor)->GetArea(), t.world.Game().GetArea(CResRef("AR0200")));
    t.world.ExpectNoHolds();
}

// A cause of the area's own that comes up while the party walks to its way out (a spell
// that stands there) keeps it waiting on the way out, told once, and it goes once the cause
// is gone, where the walk ended with the party standing on the way out it clicked.
TEST(CGameSprite_Travel, ACauseThatComesUpOnTheWayKeepsThePartyWaitingThenItGoes)
{
    CTravelWorld t;
    const LONG nActor = t.AddMember(-120, 0);
    t.world.Game().GetGroup()->Add(t.world.Creature(nActor));
    t.world.Get<CGameTrigger>(t.nRegion)->OnActionButton(t.ptRegion);
    ASSERT_FALSE(t.Sent("CMessageAddAction").empty()) << "the click is let through";
    // On the way a spell is cast that stands in the area.
    const LONG nSpell = t.world.AddObject(t.pHere, POINT{200, 200});
    CGameSprite& actor = *t.world.Creature(nActor);
    actor.m_pos = t.ptRegion;
    t.world.ClearMessages();
    EXPECT_EQ(t.Travel(nActor), 0) << "waits";
    for (int nTick = 1; nTick <= 3; ++nTick) {
        ++actor.m_actionTicks;
        EXPECT_EQ(actor.UseTransitionRegion(nullptr), 0);
    }
    EXPECT_EQ(actor.GetArea(), t.pHere);
    t.world.Get<CGameObject>(nSpell)->RemoveFromArea();
    t.pHere->SortVertLists(); // its lists follow at the area's next sort
    ++actor.m_actionTicks;
    EXPECT_EQ(actor.UseTransitionRegion(nullptr), -1);
    EXPECT_EQ(t.world.Creature(nActor)->GetArea(), t.world.Game().GetArea(CResRef("AR0200")));
    t.world.ExpectNoHolds();
}

TEST(CGameSprite_Travel, DataFaultsRefuseTheTravel)
{
    {
        SCOPED_TRACE("entrance missing");
        CTravelWorld t(0x4, "NOWHERE");
        const LONG nActor = t.AddMember();
        EXPECT_EQ(t.Travel(nActor), -2);
        EXPECT_EQ(t.world.Creature(nActor)->GetArea(), t.pHere);
        EXPECT_TRUE(t.Sent("CMessageChangeArea").empty());
    }
    {
        SCOPED_TRACE("unusable region, actor far off, not a member");
        CTravelWorld t;
        const LONG nActor = t.AddMember();
        const LONG nFar = t.AddMember(600, 0);
        EXPECT_EQ(t.Travel(nFar), -1) << "beyond the exit's reach";
        const LONG nStranger = t.world.AddCreature(t.pHere, t.ptRegion);
        EXPECT_EQ(t.Travel(nStranger), -1);
        t.world.Get<CGameTrigger>(t.nRegion)->m_dwFlags |= CGameTrigger::FLAG_INACTIVE;
        EXPECT_EQ(t.Travel(nActor), -2);
        EXPECT_EQ(t.world.Creature(nActor)->GetArea(), t.pHere);
    }
}

TEST(CGameSprite_Travel, TheWorldMapWaitsForTheParty)
{
    CTravelWorld t;
    fixtures::WorldMapDescription description;
    ASSERT_TRUE(fixtures::ParseWorldMap("map WMBACK 640 480 WMICONS\narea AR0100 7 10 10\n", description, nullptr));
    const fixtures::Bytes worldMap = fixtures::WriteWorldMap(description);
    ASSERT_TRUE(t.world.Game().m_aWorldMaps[0].Unmarshal(worldMap.data(), (DWORD)worldMap.size(), CResRef("WORLDMAP")));
    const LONG nActor = t.AddMember();
    const LONG nOther = t.AddMember(0, 20);
    CGameSprite& actor = *t.world.Creature(nActor);
    // The exit 200 pixels off: both within reach, neither within the gathering radius. The
    // complaint comes at every try.
    const POINT ptExit{t.ptRegion.x + 200, t.ptRegion.y};
    CScriptAction travel = CActionWorld::Action(91);
    travel.m_ptTarget = ptExit;
    for (int nTry = 0; nTry < 2; ++nTry) {
        actor.SetCurrentAction(travel);
        EXPECT_EQ(actor.TravelToWorldMap(nullptr), -2);
    }
    EXPECT_EQ(t.world.Game().m_nTravelComplaints, 2u);
    CScreenWorldMap screen;
    t.world.App().m_pScreenWorldMap = &screen;
    EXPECT_NE(t.world.App().GetActiveEngine(), &screen);
    // Within 192 pixels: the world map opens for travelling, and this player chooses.
    t.world.Creature(nOther)->JumpToPoint(ptExit.x - 100, ptExit.y, FALSE);
    actor.SetCurrentAction(travel);
    EXPECT_EQ(actor.TravelToWorldMap(nullptr), -1);
    EXPECT_EQ(t.world.App().GetActiveEngine(), &screen);
    EXPECT_EQ(screen.m_nMode, CSCREENWORLDMAP_MODE_TRAVEL);
    EXPECT_EQ(screen.m_bCanChoose, 1);
    t.world.App().m_pActiveEngine = nullptr;
    // Travel not allowed now (a conversation runs), and no world map at all: refused.
    t.world.Game().m_bDialogRunning = 1;
    actor.SetCurrentAction(travel);
    EXPECT_EQ(actor.TravelToWorldMap(nullptr), -1);
    EXPECT_NE(t.world.App().GetActiveEngine(), &screen);
    t.world.Game().m_bDialogRunning = 0;
    t.world.Game().m_aWorldMaps[0].Clear();
    actor.SetCurrentAction(travel);
    EXPECT_EQ(actor.TravelToWorldMap(nullptr), -2);
    EXPECT_EQ(t.world.App().GetActiveEngine(), nullptr);
    t.world.App().m_pScreenWorldMap = nullptr;
}

TEST(CGameSprite_Travel, AClientAsksTheHostAndWaits)
{
    CTestPeers peers;
    CTestWorld& client = peers.On(peers.Client());
    CTravelWorld t(client, 0x4);
    const LONG nActor = t.AddMember();
    CTarsenMessage& session = client.App().m_cTarsenMessage;
    auto asked = [&](const char* pszKind) {
        const std::vector<std::string> asCalls = client.NetworkCalls();
        return std::count_if(asCalls.begin(), asCalls.end(),
                             [&](const std::string& s) { return s.rfind(pszKind, 0) == 0; });
    };
    // The region: asked once ("xR" to the host), then waited on over the action's next ticks;
    // the party stays.
    CGameSprite& actor = *client.Creature(nActor);
    client.ClearNetworkCalls();
    EXPECT_EQ(t.Travel(nActor), 0);
    ++actor.m_actionTicks;
    EXPECT_EQ(actor.UseTransitionRegion(nullptr), 0);
    EXPECT_EQ(asked("xR to Host"), 1);
    EXPECT_EQ(client.Creature(nActor)->GetArea(), t.pHere);
    // The host's "xr": it has moved the party (its "xA" moves the client's members).
    const int nHostSlot = client.Network().FindPlayerLocationByID(CTestWorld::HOST_PLAYER, FALSE);
    const std::vector<BYTE> aDone{0xFF, 'x', 'r', CTarsenMessage::REQUEST_DONE};
    EXPECT_TRUE(session.OnSessionMessage(nHostSlot, aDone.data(), (DWORD)aDone.size()));
    EXPECT_EQ(actor.UseTransitionRegion(nullptr), -1);
    EXPECT_EQ(client.Creature(nActor)->GetArea(), t.pHere) << "the host moves it";
    // The world map: the client asks and ends.
    CScriptAction travel = CActionWorld::Action(91);
    travel.m_ptTarget = t.ptRegion;
    actor.SetCurrentAction(travel);
    client.ClearNetworkCalls();
    EXPECT_EQ(actor.TravelToWorldMap(nullptr), -1);
    const std::vector<std::string> asCalls = client.NetworkCalls();
    EXPECT_EQ(std::count_if(asCalls.begin(), asCalls.end(), [](const std::string& s) { return s.rfind("mr ", 0) == 0; }), 1);
    // A global creature's move into an area the client has not loaded waits for the host,
    // unless the action says to move it here.
    actor.m_bGlobal = 1;
    CScriptAction move = CActionWorld::Action(110, "AR0200", 2);
    move.m_ptTarget = POINT{808, 606};
    actor.SetCurrentAction(move);
    client.ClearNetworkCalls();
    EXPECT_EQ(actor.MoveToArea(nullptr), 0);
    EXPECT_EQ(asked("XR to Host"), 1);
    EXPECT_EQ(actor.GetArea(), t.pHere);
    move.m_nParam2 = 1;
    actor.SetCurrentAction(move);
    EXPECT_EQ(actor.MoveToArea(nullptr), -1);
    EXPECT_EQ(actor.GetArea(), client.Game().GetArea(CResRef("AR0200")));
    client.ExpectNoHolds();
}

TEST(CGameSprite_Travel, TheAreaThePartyLeavesEmptyIsKeptInTheCache)
{
    {
        SCOPED_TRACE("through a region");
        CTravelWorld t;
        const LONG nActor = t.AddMember();
        const LONG nOther = t.AddMember(20, 0);
        EXPECT_EQ(t.Travel(nActor), -1);
        const std::vector<BYTE>* pLeft = t.world.Game().GetCachedArea(CResRef("AR0100"));
        ASSERT_NE(pLeft, nullptr);
        EXPECT_FALSE(pLeft->empty());
        EXPECT_EQ(t.world.Game().GetCachedArea(CResRef("AR0200")), nullptr);
        EXPECT_EQ(t.world.Game().m_aAreaCache.size(), 1u) << "written once, when the last member left";
        EXPECT_LT(t.world.Game().m_nLoadingPicture, 5);
        (void)nOther;
        t.world.ExpectNoHolds();
    }
    {
        SCOPED_TRACE("a global creature's move, one member staying behind");
        CTravelWorld t;
        const LONG nMover = t.AddMember();
        const LONG nStaying = t.AddMember(20, 0);
        CGameSprite& mover = *t.world.Creature(nMover);
        mover.m_bGlobal = 1;
        CScriptAction move = CActionWorld::Action(110, "AR0200", 2, 0, 0, "MYPIC");
        move.m_ptTarget = POINT{808, 606};
        mover.SetCurrentAction(move);
        EXPECT_EQ(mover.MoveToArea(nullptr), -1);
        EXPECT_EQ(t.world.Game().m_nLoadingPicture, 5);
        EXPECT_EQ(t.world.Game().m_loadingPicture, CResRef("MYPIC"));
        EXPECT_EQ(t.world.Game().GetCachedArea(CResRef("AR0100")), nullptr) << "a party member is still there";
        // The last one follows: now the area is left empty.
        CGameSprite& staying = *t.world.Creature(nStaying);
        staying.m_bGlobal = 1;
        move.m_sParam2 = "";
        staying.SetCurrentAction(move);
        EXPECT_EQ(staying.MoveToArea(nullptr), -1);
        EXPECT_NE(t.world.Game().GetCachedArea(CResRef("AR0100")), nullptr);
        EXPECT_LT(t.world.Game().m_nLoadingPicture, 5);
    }
}

TEST(CGameSprite_Travel, TheThreeDimensionalDisplayTakesNoScreenshotOfItsOwn)
{
    CTravelWorld t;
    const LONG nActor = t.AddMember();
    t.world.App().cVideo.m_b3d = TRUE;
    EXPECT_EQ(t.Travel(nActor), -1);
    t.world.App().cVideo.m_b3d = FALSE;
    EXPECT_EQ(t.world.Game().GetSaveGameList().size(), 1u) << "saved all the same";
    EXPECT_EQ(t.world.Game().m_bSaveScreenshotTaken.load(), 0) << "the 3D display's frame takes the pictures";
}

TEST(CGameSprite_Travel, InASessionTheTravelBringsTheWorldScreenBack)
{
    for (const CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Host}) {
        SCOPED_TRACE(mode == CTestWorld::Mode::Host ? "host" : "single player");
        CTravelWorld t(0x4, "ENTRY", mode);
        const LONG nActor = t.AddMember();
        CTarsenSarnic& app = t.world.App();
        CScreenWorld world;
        CScreenInventory inventory;
        app.m_pScreenWorld = &world;
        app.SelectEngine(&inventory);
        app.m_bSuspended = 0; // the main thread's input step, which the loading screen waits for
        if (mode == CTestWorld::Mode::Host) {
            // The other player has arrived already: the host's barrier does not wait.
            const int nClientSlot = t.world.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE);
            const std::vector<BYTE> aArrived{0xFF, 'S', 'S', 'S', '3'};
            app.m_cTarsenMessage.OnSessionMessage(nClientSlot, aArrived.data(), (DWORD)aArrived.size());
        }
        EXPECT_EQ(t.Travel(nActor), -1);
        EXPECT_EQ(t.world.Creature(nActor)->GetArea(), t.world.Game().GetArea(CResRef("AR0200")));
        EXPECT_EQ(app.GetActiveEngine(), mode == CTestWorld::Mode::Host ? (CEngine*)&world : (CEngine*)&inventory);
        app.m_pActiveEngine = nullptr;
        app.m_pScreenWorld = nullptr;
    }
}

namespace {

// The frames of one machine, by kind, destination and payload in hex ("SS to all 4334").
bool SentFrame(CTestWorld& world, const std::string& sPrefix)
{
    for (const std::string& sCall : world.NetworkCalls())
        if (sCall.rfind(sPrefix, 0) == 0)
            return true;
    return false;
}

} // namespace

// In a session the host moves the whole party for everyone: it saves, tells the others
// ("xA"), places its members in formation, and holds everyone at its barrier until each
// player has arrived ("S3") or the time-out has removed those that do not; then "C4".
TEST(CGameSprite_Travel, TheHostMovesThePartyForTheSessionAndReleasesEveryoneAtItsBarrier)
{
    struct Case {
        const char* pszName;
        const char* pszEntrance;
        bool bClientArrived;
        bool bPlaced;
        bool bKicked;
    };
    const Case aCases[] = {
        {"the client has arrived", "ENTRY", true, true, false},
        {"an entrance the destination lacks: nobody placed, still released", "NOWHERE", true, false, false},
        {"a silent client is removed after the time-out", "ENTRY", false, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTravelWorld t(0x4, c.pszEntrance, CTestWorld::Mode::Host);
        const LONG nActor = t.AddMember();
        const LONG nOther = t.AddMember(30, 0);
        CTarsenSarnic& app = t.world.App();
        app.m_cTarsenMessage.m_nClientTimeout = 1;
        const int nClientSlot = t.world.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE);
        if (c.bClientArrived) {
            const std::vector<BYTE> aArrived{0xFF, 'S', 'S', 'S', '3'};
            app.m_cTarsenMessage.OnSessionMessage(nClientSlot, aArrived.data(), (DWORD)aArrived.size());
        }
        t.world.ClearNetworkCalls();
        EXPECT_EQ(t.Travel(nActor), -1);
        CGameArea* pThere = t.world.Game().GetArea(CResRef("AR0200"));
        ASSERT_NE(pThere, nullptr) << "the destination loads either way";
        for (LONG nId : {nActor, nOther}) {
            CGameSprite* pMember = t.world.Creature(nId);
            EXPECT_EQ(pMember->GetArea(), c.bPlaced ? pThere : t.pHere);
            if (c.bPlaced) {
                EXPECT_NEAR(pMember->m_pos.x, 808, 5 * 16);
                EXPECT_NEAR(pMember->m_pos.y, 606, 5 * 12);
            }
        }
        if (c.bPlaced)
            EXPECT_NE(t.world.Creature(nActor)->m_pos.x * 1000 + t.world.Creature(nActor)->m_pos.y,
                      t.world.Creature(nOther)->m_pos.x * 1000 + t.world.Creature(nOther)->m_pos.y)
                << "each at its own point of the formation";
        EXPECT_TRUE(SentFrame(t.world, "xA to all")) << "the others are told";
        EXPECT_TRUE(SentFrame(t.world, "SS to all 4334")) << "everyone is released";
        if (c.bPlaced)
            EXPECT_EQ(t.world.Game().m_aTransitionSavedAreas, (std::vector<CResRef>{CResRef("AR0100")}))
                << "only the first old area is written";
        const std::vector<DWORD> aRemoved = t.world.Network().GetRemovedPlayers();
        EXPECT_EQ(std::find(aRemoved.begin(), aRemoved.end(), CTestWorld::CLIENT_PLAYER) != aRemoved.end(), c.bKicked);
        EXPECT_EQ(std::find(aRemoved.begin(), aRemoved.end(), CTestWorld::HOST_PLAYER), aRemoved.end())
            << "never the host itself";
        t.world.ExpectNoHolds();
    }
}

// A client makes the host's party move ("xA") only from a frame that reads whole and names
// what it knows; it places its own members, signals "S3" and waits for the host's "C4" at
// most the session's time-out, so a host that has gone cannot hold it.
TEST(CGameSprite_Travel, AClientMakesTheHostsPartyMoveOnlyFromASoundFrame)
{
    struct Case {
        const char* pszName;
        std::string sArea;
        bool bKnownPair;
        int nExtraBytes;
        bool bHostReleases;
        bool bMoves;
    };
    const Case aCases[] = {
        {"sound, the host releases", "AR0200", true, 0, true, true},
        {"sound, the host has gone silent", "AR0200", true, 0, false, true},
        {"name-9", "AR0200XYZ", true, 0, true, false},
        {"not a resource name", "..\\AR02", true, 0, true, false},
        {"a creature no machine made", "AR0200", false, 0, true, false},
        {"a byte past its fields", "AR0200", true, 1, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTravelWorld t(0x4, "ENTRY", CTestWorld::Mode::Client);
        const LONG nActor = t.AddMember();
        CTarsenSarnic& app = t.world.App();
        app.m_cTarsenMessage.m_nClientTimeout = 1;
        const int nHostSlot = t.world.Network().FindPlayerLocationByID(CTestWorld::HOST_PLAYER, FALSE);
        if (c.bHostReleases) {
            const std::vector<BYTE> aReleased{0xFF, 'S', 'S', 'C', '4'};
            app.m_cTarsenMessage.OnSessionMessage(nHostSlot, aReleased.data(), (DWORD)aReleased.size());
        }
        CGameObject* pActor = t.world.Get(nActor);
        CGameObject* pRegion = t.world.Get(t.nRegion);
        std::vector<BYTE> aFrame{0xFF, 'x', 'A'};
        auto u32 = [&](LONG n) {
            for (int i = 0; i < 4; ++i)
                aFrame.push_back((BYTE)((DWORD)n >> (8 * i)));
        };
        u32(c.bKnownPair ? pActor->m_remotePlayerId : 0x7777);
        u32(c.bKnownPair ? pActor->m_remoteObjectId : 0x7777);
        u32(pRegion->m_remotePlayerId);
        u32(pRegion->m_remoteObjectId);
        aFrame.push_back((BYTE)c.sArea.size());
        aFrame.insert(aFrame.end(), c.sArea.begin(), c.sArea.end());
        aFrame.insert(aFrame.end(), (size_t)c.nExtraBytes, 0);
        t.world.ClearNetworkCalls();
        EXPECT_EQ(app.m_cTarsenMessage.OnSessionMessage(nHostSlot, aFrame.data(), (DWORD)aFrame.size()) == TRUE,
                  c.bMoves);
        CGameArea* pThere = t.world.Game().GetArea(CResRef("AR0200"));
        EXPECT_EQ(t.world.Creature(nActor)->GetArea() == pThere && pThere != nullptr, c.bMoves);
        EXPECT_EQ(SentFrame(t.world, "SS to Host 5333"), c.bMoves) << "the arrival is signalled";
        EXPECT_FALSE(SentFrame(t.world, "xA")) << "a client tells nobody";
        EXPECT_TRUE(t.world.Network().GetSessionOpen());
        t.world.ExpectNoHolds();
    }
}

// A game of one player is a session on the null provider, hosted alone: the host's party
// move places every member itself, in formation, with nobody to wait for.
TEST(CGameSprite_Travel, OnTheNullProviderTheHostsPartyMovePlacesEveryMember)
{
    CTravelWorld t(0x4, "ENTRY", CTestWorld::Mode::Host);
    t.world.Network().m_nServiceProvider = 0;
    t.world.Network().RemovePlayer(CTestWorld::CLIENT_PLAYER, TRUE);
    t.world.App().m_cTarsenMessage.m_nClientTimeout = 1;
    const LONG nActor = t.AddMember();
    const LONG nOther = t.AddMember(30, 0);
    EXPECT_EQ(t.Travel(nActor), -1);
    CGameArea* pThere = t.world.Game().GetArea(CResRef("AR0200"));
    ASSERT_NE(pThere, nullptr);
    for (LONG nId : {nActor, nOther}) {
        SCOPED_TRACE(nId);
        const CGameSprite* pMember = t.world.Creature(nId);
        EXPECT_EQ(pMember->GetArea(), pThere);
        EXPECT_NEAR(pMember->m_pos.x, 808, 5 * 16);
        EXPECT_NEAR(pMember->m_pos.y, 606, 5 * 12);
        EXPECT_EQ(pMember->m_nTravelRegionId, -1) << "the region is behind it";
    }
    EXPECT_NE(CellOf(*t.world.Creature(nActor)).y * 1000 + CellOf(*t.world.Creature(nActor)).x,
              CellOf(*t.world.Creature(nOther)).y * 1000 + CellOf(*t.world.Creature(nOther)).x)
        << "each at its own point of the formation";
    EXPECT_EQ(t.world.Game().GetVisibleArea(), pThere);
    t.world.ExpectNoHolds();
}

namespace {

// A frame of the game-message writer, whole or with the fault named.
std::vector<BYTE> AreaFrame(const std::string& sText, fixtures::GameMessageFault fault = fixtures::GameMessageFault::None)
{
    fixtures::Bytes frame;
    std::string sError;
    EXPECT_TRUE(fixtures::WriteGameMessage(sText, frame, fault, &sError)) << sError;
    return std::vector<BYTE>(frame.begin(), frame.end());
}

std::string PairText(const CGameObject& object)
{
    return "pair " + std::to_string(object.m_remotePlayerId) + " " + std::to_string(object.m_remoteObjectId) + "\n";
}

} // namespace

// A client's requests to leave its area, on the host: answered ("Xr", "xr") and made for
// everyone ("XA", "xA") only for a creature the sender controls and, for the party's move,
// with its travel permission; a frame that does not read whole, or names no plain area, is
// dropped unanswered and moves nothing.
TEST(CGameSprite_Travel, TheHostAnswersAClientsAreaRequestsForItsOwnCreaturesOnly)
{
    enum class Who { Client, Host, Unknown };
    struct Case {
        const char* pszName;
        char cKind;          // 'X' a creature's move to a point, 'x' the party's through the region
        Who who;
        std::string sArea;
        fixtures::GameMessageFault fault;
        bool bPermission;
        bool bAreaLoaded;    // the host holds the destination already
        DWORD nMode;         // the host's interaction mode
        const char* pszReply; // the answer sent to the client, or nullptr for none
        bool bMoved;
    };
    using F = fixtures::GameMessageFault;
    const Case aCases[] = {
        {"the client's creature into an area the host has not loaded", 'X', Who::Client, "AR0200", F::None, true, false, 0, "Xr to Client 01", true},
        {"an area the host holds already: the client moves it itself", 'X', Who::Client, "AR0200", F::None, true, true, 0, "Xr to Client 03", false},
        {"not-controller: the host's own creature", 'X', Who::Host, "AR0200", F::None, true, false, 0, "Xr to Client 00", false},
        {"a creature no machine made", 'X', Who::Unknown, "AR0200", F::None, true, false, 0, "Xr to Client 00", false},
        {"during a dialogue", 'X', Who::Client, "AR0200", F::None, true, false, CGAMEDIALOG_MODE, "Xr to Client 00", false},
        {"name-9", 'X', Who::Client, "AR0200XYZ", F::None, true, false, 0, nullptr, false},
        {"not a resource name", 'X', Who::Client, "..\\AR02", F::None, true, false, 0, nullptr, false},
        {"a byte past its fields", 'X', Who::Client, "AR0200", F::TrailingBytes, true, false, 0, nullptr, false},
        {"the party through the region", 'x', Who::Client, "AR0200", F::None, true, false, 0, "xr to Client 01", true},
        {"without the travel permission", 'x', Who::Client, "AR0200", F::None, false, false, 0, "xr to Client 00", false},
        {"not-controller: the party led by the host's creature", 'x', Who::Host, "AR0200", F::None, true, false, 0, "xr to Client 00", false},
        {"name-9 for the party", 'x', Who::Client, "AR0200XYZ", F::None, true, false, 0, nullptr, false},
        {"a party frame one byte short", 'x', Who::Client, "AR0200", F::Truncated, true, false, 0, nullptr, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTravelWorld t(0x4, "ENTRY", CTestWorld::Mode::Host);
        CTarsenSarnic& app = t.world.App();
        app.m_cTarsenMessage.m_nClientTimeout = 1;
        const LONG nHosts = t.AddMember();
        const LONG nClients = t.AddMember(30, 0);
        // The second member is the client's: made there, mapped here.
        CGameObject* pClients = t.world.Get(nClients);
        pClients->m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
        pClients->m_remoteObjectId = 0x55;
        t.world.Game().GetRemoteObjectArray().AddLocal(CTestWorld::CLIENT_PLAYER, 0x55, nClients);
        const int nClientSlot = t.world.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE);
        t.world.Game().m_cMultiplayerSettings.SetPermission(nClientSlot, 1, c.bPermission ? TRUE : FALSE, FALSE);
        t.world.Game().m_nInteractionMode = c.nMode;
        if (c.bAreaLoaded)
            ASSERT_NE(t.world.Game().LoadArea(CResRef("AR0200"), 0, FALSE, FALSE), nullptr);
        // The client has arrived already: a move's barrier does not wait.
        const std::vector<BYTE> aArrived{0xFF, 'S', 'S', 'S', '3'};
        app.m_cTarsenMessage.OnSessionMessage(nClientSlot, aArrived.data(), (DWORD)aArrived.size());
        const std::string sPair = c.who == Who::Client ? PairText(*pClients)
                                  : c.who == Who::Host ? PairText(*t.world.Get(nHosts))
                                                       : std::string("pair 30583 30583\n");
        const std::string sText =
            c.cKind == 'X' ? std::string("kind X R\n") + sPair + "u32 808\nu32 606\nu16 4\nresref8 -\nresref8 " + c.sArea + "\n"
                           : std::string("kind x R\n") + sPair + PairText(*t.world.Get(t.nRegion)) + "resref8 " + c.sArea + "\n";
        const std::vector<BYTE> aFrame = AreaFrame(sText, c.fault);
        t.world.ClearNetworkCalls();
        const BOOL bTaken = app.m_cTarsenMessage.OnSessionMessage(nClientSlot, aFrame.data(), (DWORD)aFrame.size());
        EXPECT_EQ(bTaken == TRUE, c.pszReply != nullptr);
        if (c.pszReply != nullptr)
            EXPECT_TRUE(SentFrame(t.world, c.pszReply)) << "the client is answered";
        else
            EXPECT_FALSE(SentFrame(t.world, std::string(1, c.cKind) + "r")) << "a dropped frame has no answer";
        EXPECT_EQ(SentFrame(t.world, std::string(1, c.cKind) + "A to all"), c.bMoved) << "everyone is told of the move";
        if (c.cKind == 'x') {
            CGameArea* pThere = t.world.Game().GetArea(CResRef("AR0200"));
            EXPECT_EQ(t.world.Creature(nHosts)->GetArea() == pThere && pThere != nullptr, c.bMoved)
                << "the host places its own member";
        }
        EXPECT_TRUE(t.world.Network().GetSessionOpen());
        t.world.ExpectNoHolds();
    }
}

// Two machines of one session: the client's member leads the party into the travel region.
// The client asks ("xR"); the host moves the party for both ("xA"); each machine places the
// member it controls in formation at the entrance; the host's barrier takes the client's
// arrival ("S3") and the client's member's change of area, takes over nobody and releases
// everyone ("C4"); the client keeps the host's answer ("xr"). In one thread the client's
// receive step runs inside the host's wait, so the client's own wait for "C4" ends by its
// time-out and takes the release afterwards.
TEST(CGameSprite_Travel, TwoMachinesMoveThePartyTogetherWhenTheClientLeads)
{
    CTestPeers peers;
    CTestWorld& host = peers.Host();
    CTestWorld& client = peers.Client();
    peers.On(host);
    CTravelWorld h(host, 0x4, true);
    peers.On(client);
    CTravelWorld c(client, 0x4, true);
    const std::vector<LONG> aHosts = peers.AddSharedCreature(host, h.ptRegion);
    const std::vector<LONG> aClients = peers.AddSharedCreature(client, POINT{h.ptRegion.x + 30, h.ptRegion.y});
    std::vector<CTravelWorld*> apTravel{&h, &c};
    const int nClientSlot = host.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE);
    for (size_t i = 0; i < 2; ++i) {
        CTestWorld& w = peers.On(*peers.Worlds()[i]);
        // Both time-outs are short: the host's wait takes the client's arrival in the pass
        // that finds it, before its time-out could remove the client; the client's wait, which
        // in one thread cannot end by the host's release, ends by its own.
        w.App().m_cTarsenMessage.m_nClientTimeout = 1;
        for (LONG nId : {aHosts[i], aClients[i]}) {
            w.AddPartyMember(nId);
            w.Creature(nId)->m_bGlobal = 1;
            w.Creature(nId)->m_nTravelRegionId = apTravel[i]->nRegion;
        }
        apTravel[i]->pHere->m_nPartyMembers = 2;
        w.Game().m_cMultiplayerSettings.SetCharacterControlledByPlayer(1, nClientSlot, FALSE, FALSE);
    }
    // Each machine made its own region: the other's pair names it.
    const CGameObject* pHostRegion = host.Get(h.nRegion);
    const CGameObject* pClientRegion = client.Get(c.nRegion);
    host.Game().GetRemoteObjectArray().AddLocal(pClientRegion->m_remotePlayerId, pClientRegion->m_remoteObjectId,
                                                h.nRegion);
    client.Game().GetRemoteObjectArray().AddLocal(pHostRegion->m_remotePlayerId, pHostRegion->m_remoteObjectId,
                                                  c.nRegion);
    host.Game().m_cMultiplayerSettings.SetPermission(nClientSlot, 1, TRUE, FALSE);
    // The client's update thread, run inside each pass of the host's waits: its receive step
    // makes the host's move there. Its demands of the destination's files are answered from
    // its own copy, since inside the host's wait the host cannot answer them.
    client.App().m_cTarsenMessage.m_fnWaitPass = [&] {
        client.AnswerDemandsAsHost();
        peers.ServeOthers(client);
    };
    host.App().m_cTarsenMessage.m_fnWaitPass = [&] {
        peers.Settle();
        peers.On(client).App().m_cMessageDispatcher.ProcessIncomingMessages();
        peers.Settle();
        peers.On(host);
    };

    peers.On(client);
    client.ClearNetworkCalls();
    EXPECT_EQ(c.Travel(aClients[1]), 0) << "the client asks and waits";
    EXPECT_TRUE(SentFrame(client, "xR to Host"));
    host.ClearNetworkCalls();
    peers.Pump(host);
    peers.Pump(client);

    EXPECT_TRUE(SentFrame(host, "xA to all"));
    EXPECT_TRUE(SentFrame(client, "SS to Host 5333")) << "the client has arrived";
    EXPECT_TRUE(SentFrame(host, "SS to all 4334")) << "the host releases everyone";
    EXPECT_TRUE(SentFrame(host, "xr to Client 01")) << "and answers the client";
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "on the host" : "on the client");
        CTestWorld& w = peers.On(*peers.Worlds()[i]);
        CGameArea* pThere = w.Game().GetArea(CResRef("AR0200"));
        ASSERT_NE(pThere, nullptr);
        for (LONG nId : {aHosts[i], aClients[i]}) {
            EXPECT_EQ(w.Creature(nId)->GetArea(), pThere);
            EXPECT_NEAR(w.Creature(nId)->m_pos.x, 808, 5 * 16);
            EXPECT_NEAR(w.Creature(nId)->m_pos.y, 606, 5 * 12);
        }
        EXPECT_NE(CellOf(*w.Creature(aHosts[i])).x * 1000 + CellOf(*w.Creature(aHosts[i])).y,
                  CellOf(*w.Creature(aClients[i])).x * 1000 + CellOf(*w.Creature(aClients[i])).y)
            << "each at its own point of the formation";
        EXPECT_EQ(w.Game().m_cMultiplayerSettings.GetCharacterControlledByPlayer(1), nClientSlot)
            << "the client's member stays the client's";
        w.ExpectNoHolds();
    }
    peers.On(client);
    EXPECT_EQ(client.App().m_cTarsenMessage.RequestAreaMove(aClients[1], c.nRegion, "AR0200"),
              CTarsenMessage::REQUEST_DONE)
        << "the host's answer is kept for the client's next ask";
    const std::vector<DWORD> aRemoved = host.Network().GetRemovedPlayers();
    EXPECT_EQ(std::find(aRemoved.begin(), aRemoved.end(), CTestWorld::CLIENT_PLAYER), aRemoved.end())
        << "nobody is removed";
}
