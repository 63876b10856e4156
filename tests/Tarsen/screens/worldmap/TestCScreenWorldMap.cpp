// The world map screen: the route and time of a travel with its half-link and encounter rules,
// the arrival in formation with the clock and the rest times, the screen's keys and hover in
// both modes, the visibility table, the map control's scrolling, dragging and pressing, and
// the travel frames between a client and its host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/MapWriter.h"
#include "fixtures/WorldMapWriter.h"
#include "platform/Random.h"
#include "platform/VirtualKeys.h"
#include "sarnic/network/CNetwork.h"
#include "support/FileBytes.h"
#include "support/TestPeers.h"
#include "support/TestWorld.h"
#include "support/UIFixture.h"

namespace {

// Checks travel over a small written map in layers: the plan alone (PlanTravel, GetTravelTime),
// the arrival alone (TravelToArea with a plan filled in by hand), then the screen's own input and
// the session's frames that lead to both. CWorldMapWorld holds the shared state and registers its
// screens with the application until its destructor runs. StartTravel acts within the call, while
// a mouse release over an area leaves the journey to the next OnAsyncTick. An emptied m_aAreaRects
// is how the tests see that the map has closed.
constexpr const char* AREAS[] = {"AR0100", "AR0200", "AR0300", "AR0400", "AR0500", "AR0600", "AR0900"};

// Six areas on a line, AR0100 to AR0400 joined by links of 1, 2 and 3 (and back); AR0500 only
// revealed, AR0600 visible and reachable but joined to nothing, with a black name and a caption.
// The second link's words (encounters, chance) are the case's.
std::string MapText(const std::string& sSecondLink = "")
{
    // The number of a link counts units of 18000 ticks, so 1, 2 and 3 take 18000, 36000 and 54000.
    // The arrival side turns into the party's facing: arrival 8 on the first link comes out as
    // facing 12, arrival 4 on the last as facing 8. The expected numbers in the tests rest on
    // these words, so a change here has to be carried through to them.
    return "map WMBACK 1000 400 WMICONS\n"
           "area AR0100 0x5 100 100 Town\n"
           "area AR0200 0x5 300 100 icon 3 Road\n"
           "area AR0300 0x5 500 100 Ford\n"
           "area AR0400 0x5 700 100 Keep\n"
           "area AR0500 0x2 900 100 Hidden\n"
           "area AR0600 0xD 100 300 icon 23 caption 40300 Marsh\n"
           "link AR0100 AR0200 1 entrance FromWest arrival 8\n"
           "link AR0200 AR0100 1 arrival 2\n"
           "link AR0200 AR0300 2 arrival 1 " +
           sSecondLink +
           "\n"
           "link AR0300 AR0200 2 arrival 2\n"
           "link AR0300 AR0400 3 arrival 4 entrance ENTRY\n"
           "link AR0400 AR0300 3 arrival 1\n";
}

// EXPECT is used because gtest's ASSERT macros do not compile in a function that returns a value.
// A text that does not parse therefore fails the test with its reason, and the call still returns
// bytes.
fixtures::Bytes MapBytes(const std::string& sText)
{
    fixtures::WorldMapDescription description;
    std::string sError;
    EXPECT_TRUE(fixtures::ParseWorldMap(sText, description, &sError)) << sError;
    return fixtures::WriteWorldMap(description);
}

// The panels come from the sample in the source tree, so the map control's size follows that file.
// Tests that need the size read it from the control instead of writing it down.
std::string ReadSamplePanels()
{
    std::string sPanels;
    EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUIWMAP.panels", sPanels));
    return sPanels;
}

// The party of three in AR0100 (the visible area), the other areas loaded beside it, the map
// screen with the sample's panels and the area map screen to return to.
struct CWorldMapWorld {
    // sSecondLink completes the AR0200 to AR0300 link, a non-empty sWorldE becomes WORLDE.2DA, and
    // mode makes this machine a single player, a host or a client. OnGameInit runs last, once the
    // panels, the map and the party are in place.
    explicit CWorldMapWorld(const std::string& sSecondLink = "", CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer,
                            const std::string& sWorldE = "", bool bSaves = false)
    {
        EXPECT_TRUE(world.Resources().Add("GUIWMAP.SNU", PanelFileBytes(ReadSamplePanels())));
        if (!sWorldE.empty())
            EXPECT_TRUE(world.Resources().Add("WORLDE.2DA", fixtures::Bytes(sWorldE.begin(), sWorldE.end())));
        // With bSaves a journey's save goes through: it writes the map back as a resource into
        // the working folders. Without, the save fails and the party travels all the same.
        const fixtures::Bytes map = MapBytes(MapText(sSecondLink));
        if (bSaves) {
            EXPECT_TRUE(world.Resources().Add("WORLDMAP.WMP", map));
            const std::filesystem::path root = world.Resources().Application().Folder().Path();
            for (const char* pszFolder : {"temp", "tempsave", "mpsave"})
                std::filesystem::create_directories(root / pszFolder);
        }
        // The rows are added to a local set and take effect through UseRules. AR0900 has a row
        // although the map text has no such area: it serves as the place of an encounter and, in
        // another test, as an area without a file.
        CRuleTableSet rules = world.Rules();
        for (const char* pszArea : AREAS)
            rules.Row("AREALOAD", pszArea, {"LOAD", pszArea});
        world.UseRules(rules);
        world.SetMode(mode);
        Game().m_sSaveGame = "default";
        // The map is read straight from the bytes, so it is there with or without bSaves; the
        // resource added above is needed just for the save.
        EXPECT_TRUE(Game().m_aWorldMaps[0].Unmarshal(map.data(), (DWORD)map.size(), CResRef("WORLDMAP")));
        // The clock starts at 1000, the base of later sums such as 1000 + 18000 after the journey
        // to AR0200.
        world.SetClock(1000, false);
        pHere = world.AddArea("AR0100", 2000, 1500, true);
        // The entry point tests reckon with this size: the middle of 1600 by 1200 is 800, 600.
        pThere = world.AddArea("AR0200", 1600, 1200);
        for (LONG dx : {0, 30, 60}) {
            const LONG nId = world.AddCreature(pHere, POINT{400 + dx, 400});
            world.AddPartyMember(nId);
            world.Creature(nId)->m_bGlobal = 1;
            // In a session the arrival walks the character slots; this machine controls them.
            Game().m_aCharacterSlots[aParty.size()] = nId;
            world.Creature(nId)->m_remotePlayerId = world.Network().m_nLocalPlayerId;
            // Added last, because until then aParty.size() is this member's own index, 0 to 2, and
            // picks its character slot above.
            aParty.push_back(nId);
        }
        world.App().m_pScreenWorldMap = &screen;
        world.App().m_pScreenMap = &areaMap;
        // No window here: nothing holds the input back while the loading screen comes and goes.
        world.App().m_bSuspended = 0;
        screen.OnGameInit();
    }
    ~CWorldMapWorld()
    {
        // The application holds plain pointers to members of this struct, so they are cleared
        // before those members are destroyed. world is declared first and so goes last, after both
        // screens.
        world.App().m_pActiveEngine = nullptr;
        world.App().m_pScreenWorldMap = nullptr;
        world.App().m_pScreenMap = nullptr;
    }
    COrvGame& Game() { return world.Game(); }
    CWorldMap& Map() { return Game().m_aWorldMaps[0]; }
    LONG Area(const char* pszName)
    {
        DWORD nArea = 0;
        // An unknown name fails the test here but does not stop it, so the callers carry on with
        // whatever number is in nArea.
        EXPECT_TRUE(Map().FindArea(0, CResRef(pszName), nArea)) << pszName;
        return (LONG)nArea;
    }
    LONG Link(const char* pszFrom, const char* pszTo)
    {
        // Links have a direction: AR0200 to AR0300 and AR0300 to AR0200 are two entries with
        // arrival sides of their own, so the order of the names matters.
        return (LONG)Map().FindLinkToArea(0, (DWORD)Area(pszFrom), (DWORD)Area(pszTo));
    }
    // Opens the map for travelling as the party's walk onto it does.
    void OpenForTravel(BOOL bCanChoose = TRUE)
    {
        // The map is set up before it becomes the active engine. With bCanChoose FALSE it opens as
        // it does for a player who watches while another one chooses.
        screen.SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, 4, bCanChoose);
        world.App().SelectEngine(&screen);
    }
    POINT Cell(LONG nId)
    {
        // A cell is 16 pixels wide and 12 high, and the division drops the rest: 1439, 600 lies in
        // cell 89, 50.
        const CGameSprite& sprite = *world.Creature(nId);
        return POINT{sprite.m_pos.x / 16, sprite.m_pos.y / 12};
    }

    CTestWorld world;
    CScreenWorldMap screen;
    CScreenMap areaMap;
    CGameArea* pHere = nullptr;
    CGameArea* pThere = nullptr;
    std::vector<LONG> aParty;
};

} // namespace

TEST(CScreenWorldMap, RouteAndTimeFollowTheLinksAndTheHalfLinkRules)
{
    CWorldMapWorld w;
    w.screen.SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, 4, TRUE);
    const LONG nSecond = w.Link("AR0200", "AR0300");
    struct Case {
        const char* pszName;
        LONG nCurrentLink;
        const char* pszTo;
        BOOL bPlanned;
        BOOL bHere;
        DWORD nTime;
    };
    // On a link the party stands halfway. The second link takes 36000 ticks, so either end is
    // 18000 away, and going on to AR0400 adds the third link's 54000 for 72000 in all. The current
    // area counts as planned with bHere set and no time, which sets it apart from an area that
    // cannot be reached, where the plan itself fails.
    const Case aCases[] = {
        {"links 1 + 2 + 3 make a day", -1, "AR0400", TRUE, FALSE, 108000},
        {"one link", -1, "AR0200", TRUE, FALSE, 18000},
        {"the current area", -1, "AR0100", TRUE, TRUE, 0},
        {"mid-link back to its own area", nSecond, "AR0200", TRUE, FALSE, 18000},
        {"mid-link on to its end", nSecond, "AR0300", TRUE, FALSE, 18000},
        {"mid-link beyond its end", nSecond, "AR0400", TRUE, FALSE, 18000 + 54000},
        {"not visible", -1, "AR0500", FALSE, FALSE, 0},
        {"no route", -1, "AR0600", FALSE, FALSE, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Written directly to put the party on the link without playing an encounter first; -1
        // means that it stands in an area.
        w.screen.m_nCurrentLink = c.nCurrentLink;
        CWorldMapTravel travel;
        BOOL bHere = FALSE;
        EXPECT_EQ(w.screen.PlanTravel(w.Map(), 0, w.Area(c.pszTo), FALSE, travel, bHere), c.bPlanned);
        EXPECT_EQ(bHere, c.bHere);
        // The time is compared just for plans that succeed. GetTravelTime has to agree with the
        // plan, since the player reads the one and travels by the other.
        if (c.bPlanned) {
            EXPECT_EQ(travel.nTime, c.nTime);
            EXPECT_EQ(w.screen.GetTravelTime(w.Area(c.pszTo)), c.nTime);
        }
    }
    // The tooltip's hours: a day is 24.
    w.screen.m_nCurrentLink = -1;
    // A day of 108000 ticks over 24 hours makes 4500 ticks an hour, so a link of length 1 takes
    // four hours.
    EXPECT_EQ(w.screen.GetTravelTime(w.Area("AR0400")) / CSCREENWORLDMAP_HOUR_TICKS, 24u);
    // Without an encounter the last link gives the entrance and the facing (entry side 4: 8).
    CWorldMapTravel travel;
    BOOL bHere = FALSE;
    // ASSERT, because the checks below read a plan that would mean nothing if planning had failed.
    ASSERT_TRUE(w.screen.PlanTravel(w.Map(), 0, w.Area("AR0400"), TRUE, travel, bHere));
    EXPECT_EQ(travel.area, CResRef("AR0400"));
    EXPECT_EQ(travel.sEntrance, CString("ENTRY"));
    EXPECT_EQ(travel.nFacing, 8);
    EXPECT_EQ(travel.bEncounter, 0);
    // The party ends in an area and not on a link, so the next plan starts without the half-link
    // rules.
    EXPECT_EQ(travel.nCurrentLink, -1);
}

TEST(CScreenWorldMap, AnEncounterStopsTheJourneyHalfwayAlongItsLink)
{
    // With chance 100 and a candidate that is not loaded the encounter is certain, so this test
    // needs no seed.
    CWorldMapWorld w("encounter AR0900 chance 100");
    w.screen.SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, 4, TRUE);
    CWorldMapTravel travel;
    BOOL bHere = FALSE;
    ASSERT_TRUE(w.screen.PlanTravel(w.Map(), 0, w.Area("AR0400"), TRUE, travel, bHere));
    EXPECT_EQ(travel.nTime, 18000u + 18000u) << "the first link and half the second";
    EXPECT_EQ(travel.area, CResRef("AR0900"));
    EXPECT_EQ(travel.nFacing, CSCREENWORLDMAP_FACING_ENCOUNTER);
    // No entrance is named for an encounter: the link's entrance belongs to AR0300, which the
    // party has not reached.
    EXPECT_TRUE(travel.sEntrance.IsEmpty());
    EXPECT_EQ(travel.bEncounter, 1);
    // The plan names the link on which the party stopped. The next journey counts from its middle,
    // as in the mid-link cases of the route test.
    EXPECT_EQ(travel.nCurrentLink, w.Link("AR0200", "AR0300"));
    // The arrival puts the party at the area's centre.
    EXPECT_EQ(CScreenWorldMap::GetEntryPoint(1600, 1200, travel.nFacing, travel.bEncounter).x, 800);
}

TEST(CScreenWorldMap, EncountersFollowTheChanceAndTheCandidates)
{
    struct Case {
        const char* pszName;
        const char* pszLink;
        int nLeast;  // encounters in 40 seeded journeys
        int nMost;
    };
    // The last two rows have chance 100 and still give nothing, because a roll that succeeds also
    // needs an area to go to: AR0200 is loaded already, and the last link names none.
    const Case aCases[] = {
        {"chance 0", "encounter AR0900 chance 0", 0, 0},
        {"chance 100 with a candidate", "encounter AR0900 chance 100", 40, 40},
        {"chance 50", "encounter AR0900 chance 50", 5, 35},
        {"the only name is loaded", "encounter AR0200 chance 100", 0, 0},
        {"five empty names", "chance 100", 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new world for each case, as the link's words are part of the map that the constructor
        // reads.
        CWorldMapWorld w(c.pszLink);
        w.screen.SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, 4, TRUE);
        int nEncounters = 0;
        for (UINT nSeed = 1; nSeed <= 40; ++nSeed) {
            // A fixed seed for each journey makes the 40 outcomes the same in every run. At chance
            // 50 about 20 encounters are to be expected; 5 to 35 leaves room for the way the draws
            // fall and still tells the case from 0 and 100.
            CrtSrand(nSeed);
            CWorldMapTravel travel;
            BOOL bHere = FALSE;
            // The way to AR0300 crosses the second link. The journey is planned and not carried
            // out, so all 40 plans start from AR0100.
            ASSERT_TRUE(w.screen.PlanTravel(w.Map(), 0, w.Area("AR0300"), TRUE, travel, bHere));
            if (travel.bEncounter) {
                ++nEncounters;
                EXPECT_EQ(travel.area, CResRef("AR0900")) << "a loaded area is never chosen";
            }
        }
        EXPECT_GE(nEncounters, c.nLeast);
        EXPECT_LE(nEncounters, c.nMost);
    }
}

TEST(CScreenWorldMap, ChoosingTheCurrentAreaReturnsWithoutASaveAndNoRouteKeepsTheMapOpen)
{
    CWorldMapWorld w;
    w.OpenForTravel();
    // Counted before the first attempt, so that both the refused journey and the return to the
    // current area can be held against the same number.
    const size_t nSaves = w.Game().GetSaveGameList().size();
    w.screen.StartTravel(w.Area("AR0600"));
    EXPECT_EQ(w.world.App().GetActiveEngine(), &w.screen) << "no route: the map stays open";
    // The rectangles are filled while the map is open and emptied when it closes. Later tests read
    // them in the same way.
    EXPECT_FALSE(w.screen.m_aAreaRects.empty());
    EXPECT_EQ(w.Game().GetSaveGameList().size(), nSaves);
    w.screen.StartTravel(w.Area("AR0100"));
    EXPECT_TRUE(w.screen.m_aAreaRects.empty()) << "the map closed";
    EXPECT_EQ(w.Game().GetSaveGameList().size(), nSaves);
    // Closing the map on the current area is no journey: the leader is still in AR0100.
    EXPECT_EQ(w.world.Creature(w.aParty[0])->GetArea(), w.pHere);
}

// The journey's save is the automatic one: the save the player made and named last is never
// written over by it, and the save screens offer the automatic one afterwards.
TEST(CScreenWorldMap, AJourneySavesAutomaticallyNeverOverThePlayersSave)
{
    CWorldMapWorld w("", CTestWorld::Mode::SinglePlayer, "", true);
    // Stands for a save the player named; if the journey saved under the current name, it would
    // show up in the list below.
    w.Game().m_sSaveGame = "000000011-Mine";
    w.OpenForTravel();
    w.screen.StartTravel(w.Area("AR0200"));
    ASSERT_EQ(w.world.Creature(w.aParty[0])->GetArea(), w.pThere);
    std::vector<std::string> asSaves;
    for (const CString& sName : w.Game().GetSaveGameList())
        asSaves.push_back(sName.GetString());
    // The whole list is compared, which shows at once that the automatic save was written and that
    // no second one came with it.
    EXPECT_EQ(asSaves, std::vector<std::string>{CORVGAME_AUTO_SAVE});
    // The automatic save becomes the game's current one as well; the next test finds the save's
    // folder by this name.
    EXPECT_EQ(w.Game().m_sSaveGame, CString(CORVGAME_AUTO_SAVE));
}

// The journey's save holds the party before it sets out, and its pictures are taken then too:
// its row in the load screen shows what loading it gives, not the place the journey reached
// by the time the next frame took them. Single play, with its session or without: no provider.
TEST(CScreenWorldMap, AJourneysSavePicturesTheGameItHolds)
{
    CWorldMapWorld w("", CTestWorld::Mode::SinglePlayer, "", true);
    // Builds a picture of 6 by 5 pixels with 3 bytes each, 90 bytes of one level. Two levels give
    // files that differ in every pixel, so comparing bytes is enough to tell which portrait was
    // taken.
    auto solid = [](uint8_t nLevel) {
        fixtures::BmpLayout layout;
        layout.nBitCount = 24;
        layout.grid = {6, 5, 3, std::vector<uint8_t>(6 * 5 * 3, nLevel)};
        return fixtures::WriteBmp(layout);
    };
    ASSERT_TRUE(w.world.Resources().Add("BEFORE.BMP", solid(0x40)));
    ASSERT_TRUE(w.world.Resources().Add("AFTER.BMP", solid(0xC0)));
    w.world.App().cDimm.ReloadKeyTable(); // the override folder is listed again, with them
    CGameSprite* pLeader = w.world.Creature(w.aParty[0]);
    // The leader carries the first picture while the journey is saved and gets the other one after
    // the arrival, so the stored file tells when it was taken.
    pLeader->m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, CResRef("BEFORE"));
    w.OpenForTravel();
    w.screen.StartTravel(w.Area("AR0200"));
    ASSERT_EQ(pLeader->GetArea(), w.pThere);
    const std::filesystem::path saves = w.world.Resources().Application().Folder().Path() / "mpsave";
    // The pictures wait in the default folder until the capture moves them. PORTRT0 is the one
    // compared here, that of the first party member.
    const std::string sStaged = ReadFileBytes(saves / "default" / "PORTRT0.BMP");
    ASSERT_FALSE(sStaged.empty()) << "the pictures are taken before the journey";
    // The next frame's capture moves them into the save; what changed on the road stays out.
    pLeader->m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, CResRef("AFTER"));
    // Called by hand, since no frame is drawn in the test.
    w.Game().SaveScreenshotAndPortraits();
    const std::filesystem::path autoSave = saves / w.Game().m_sSaveGame.GetString();
    // A picture taken anew at this point would show AFTER at level 0xC0 and differ from the staged
    // bytes. The staged file has to be gone too: left behind, it could end up in a later save.
    EXPECT_EQ(ReadFileBytes(autoSave / "PORTRT0.BMP"), sStaged);
    EXPECT_FALSE(std::filesystem::exists(saves / "default" / "PORTRT0.BMP"));
}

TEST(CScreenWorldMap, TheEntryPointFollowsTheFacing)
{
    struct Case {
        WORD nFacing;
        BOOL bEncounter;
        POINT pt;
    };
    const LONG W = 1600, H = 1200;
    // Facings 0, 4, 8 and 12 stand at the middle of the top, right, bottom and left edge, 160
    // pixels in from the sides or 120 from the top and bottom. Counted from the last pixel that
    // gives 1600 - 161 = 1439 and 1200 - 121 = 1079. The other values tried, 10, 7 and 0xFFFF,
    // give the centre at 800, 600, and so does an encounter even with facing 4.
    const Case aCases[] = {
        {0, FALSE, {W / 2, 120}},      {4, FALSE, {W - 161, H / 2}}, {8, FALSE, {W / 2, H - 121}},
        {12, FALSE, {160, H / 2}},     {10, FALSE, {W / 2, H / 2}},  {4, TRUE, {W / 2, H / 2}},
        {7, FALSE, {W / 2, H / 2}},    {0xFFFF, FALSE, {W / 2, H / 2}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nFacing);
        const POINT pt = CScreenWorldMap::GetEntryPoint(W, H, c.nFacing, c.bEncounter);
        EXPECT_EQ(pt.x, c.pt.x);
        EXPECT_EQ(pt.y, c.pt.y);
    }
    // Facing 4's cell.
    const POINT pt = CScreenWorldMap::GetEntryPoint(W, H, 4, FALSE);
    EXPECT_EQ(pt.x / 16, (W - 161) / 16);
    EXPECT_EQ(pt.y / 12, (H / 2) / 12);
}

TEST(CScreenWorldMap, TheLastRestMovesOnSoThatAJourneyAddsAtMostADay)
{
    struct Case {
        const char* pszName;
        DWORD nRested;
        DWORD nNow;
        DWORD nTime;
        DWORD nAfter;
    };
    // The rest time moves on by as much as the wait at arrival exceeds a day of 108000 ticks, and
    // at most by the journey. First row: arrival at 336000 is 136000 after the rest, 28000 too
    // many, so 200000 becomes 228000. Third row: the wait would be 252000, 144000 too many, so the
    // full 36000 is added. In the second and the last row the wait stays under a day and nothing
    // moves.
    const Case aCases[] = {
        {"rested 100,000 ticks ago, 36,000 to travel", 200000, 300000, 36000, 228000},
        {"rested 10 ticks ago", 299990, 300000, 36000, 299990},
        {"rested two days ago: the whole journey", 84000, 300000, 36000, 120000},
        {"no travel", 100, 300000, 0, 100},
        {"a rest time after now", 300500, 300000, 36000, 300500},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CScreenWorldMap::AdjustLastRest(c.nRested, c.nNow, c.nTime), c.nAfter);
    }
}

TEST(CScreenWorldMap, TheArrivalPlacesThePartyInFormationAndMovesTheClockOn)
{
    CWorldMapWorld w;
    w.screen.SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, 4, TRUE);
    w.world.SetClock(200000, false);
    w.world.Creature(w.aParty[0])->m_timeOfLastRest = 100000;
    w.world.Creature(w.aParty[1])->m_timeOfLastRest = 199990;
    // Filled in by hand to test the arrival apart from the route. With no entrance named, the
    // facing decides where the party comes in.
    CWorldMapTravel travel;
    travel.area = CResRef("AR0200");
    travel.nFacing = 4;
    travel.nTime = 36000;
    ASSERT_TRUE(w.screen.TravelToArea(travel));
    const POINT entry = CScreenWorldMap::GetEntryPoint(1600, 1200, 4, FALSE);
    const POINT entryCell{entry.x / 16, entry.y / 12};
    // The expected places are taken from the game's own formation. Its offsets are thousandths of
    // a cell, so 2000 means two cells; the division by 1000 below turns them into cells.
    const std::vector<POINT> aOffsets = w.Game().GetGroup()->GetFormationPoints(w.Game().m_nCurrentFormation, 270, TRUE);
    ASSERT_GE(aOffsets.size(), 3u);
    for (size_t i = 0; i < w.aParty.size(); ++i) {
        SCOPED_TRACE(i);
        CGameSprite& member = *w.world.Creature(w.aParty[i]);
        EXPECT_EQ(member.GetArea(), w.pThere);
        const POINT cell = w.Cell(w.aParty[i]);
        EXPECT_EQ(cell.x, entryCell.x + aOffsets[i].x / 1000);
        EXPECT_EQ(cell.y, entryCell.y + aOffsets[i].y / 1000);
    }
    EXPECT_EQ(w.Game().m_worldTime.m_gameTime, 200000u + 36000u);
    // Arrival at 236000 less a day of 108000 is 128000. The second member rested 10 ticks before
    // leaving, stays well under a day and keeps its time.
    EXPECT_EQ(w.world.Creature(w.aParty[0])->m_timeOfLastRest, 128000u);
    EXPECT_EQ(w.world.Creature(w.aParty[1])->m_timeOfLastRest, 199990u);
    EXPECT_EQ(w.Game().GetVisibleArea(), w.pThere);
    w.world.ExpectNoHolds();
}

TEST(CScreenWorldMap, AMemberWalledOffFromTheOneBeforeIsPlacedNearIt)
{
    CWorldMapWorld w;
    // A wall of sight across the cells east of the entry: offsets beyond it are out of sight.
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(100, 100);
    const POINT entry = CScreenWorldMap::GetEntryPoint(1600, 1200, 0, FALSE);
    const POINT entryCell{entry.x / 16, entry.y / 12};
    // The entry is in column 50, so columns 51 and 52 are walled from the first row to the last
    // and there is no way to see round the end.
    for (int y = 0; y < 100; ++y)
        grid[(size_t)y][(size_t)entryCell.x + 1] = grid[(size_t)y][(size_t)entryCell.x + 2] = '0';
    ASSERT_TRUE(w.world.AddSearchMap(w.pThere, grid));
    w.world.Reveal(w.pThere);
    // Three more members make six, so the formation has more places to fill, and with them more
    // chances to reach across the wall.
    for (int i = 0; i < 3; ++i) {
        const LONG nId = w.world.AddCreature(w.pHere, POINT{500 + 20 * i, 500});
        w.world.AddPartyMember(nId);
        w.aParty.push_back(nId);
    }
    CWorldMapTravel travel;
    travel.area = CResRef("AR0200");
    travel.nFacing = 0;
    ASSERT_TRUE(w.screen.TravelToArea(travel));
    // Starts at 1, because the first member has nobody before it. Sight is checked from one member
    // to the next and not from the entry.
    for (size_t i = 1; i < w.aParty.size(); ++i) {
        SCOPED_TRACE(i);
        const CGameSprite& previous = *w.world.Creature(w.aParty[i - 1]);
        const CGameSprite& member = *w.world.Creature(w.aParty[i]);
        EXPECT_TRUE(w.pThere->CheckLineOfSight(previous.m_pos, member.m_pos,
                                               w.world.Creature(w.aParty[i])->GetTerrainTable(), FALSE));
    }
}

TEST(CScreenWorldMap, AJourneyOfNoTicksChangesNoClockAndNoRest)
{
    CWorldMapWorld w;
    w.world.SetClock(50000, false);
    w.world.Creature(w.aParty[0])->m_timeOfLastRest = 100;
    // nTime is not set, which makes this the journey without ticks; the arrival itself is the
    // usual one at the bottom edge.
    CWorldMapTravel travel;
    travel.area = CResRef("AR0200");
    travel.nFacing = 8;
    ASSERT_TRUE(w.screen.TravelToArea(travel));
    EXPECT_EQ(w.Game().m_worldTime.m_gameTime, 50000u);
    EXPECT_EQ(w.world.Creature(w.aParty[0])->m_timeOfLastRest, 100u);
}

TEST(CScreenWorldMap, AnAreaThatDoesNotLoadLeavesThePartyWhereItWas)
{
    CWorldMapWorld w;
    CWorldMapTravel travel;
    travel.area = CResRef("AR0900"); // no file for it
    // The failure must be known before anyone leaves AR0100. A party taken out first would stand
    // in no area at all.
    EXPECT_FALSE(w.screen.TravelToArea(travel));
    EXPECT_EQ(w.world.Creature(w.aParty[0])->GetArea(), w.pHere);
    w.world.ExpectNoHolds();
}

TEST(CScreenWorldMap, ViewingFromTheAreaMapChoosesNothingAndEscReturns)
{
    CWorldMapWorld w;
    w.screen.SetupMap(CSCREENWORLDMAP_MODE_VIEW, 8, FALSE);
    w.world.App().SelectEngine(&w.screen);
    ASSERT_NE(w.screen.m_pMapControl, nullptr);
    // The pointer over the map, on the party's own area.
    RECT r;
    w.screen.m_pMapControl->GetScreenRect(r);
    // The application keeps the mouse in screen coordinates, so the point is built from the
    // control's screen rectangle, 20 pixels inside its corner.
    w.world.App().m_nMouseX = r.left + 20;
    w.world.App().m_nMouseY = r.top + 20;
    w.screen.UpdateHover();
    EXPECT_EQ(w.screen.m_nCursorNumber, CSCREENWORLDMAP_CURSOR_MAP);
    EXPECT_EQ(w.screen.m_nHighlightArea, -1);
    // In view mode Esc leads back to the area map. In travel mode the same key closes the map
    // towards the world screen, as the next test shows.
    w.screen.OnKey(VK_ESCAPE);
    EXPECT_EQ(w.world.App().GetActiveEngine(), &w.areaMap);
    EXPECT_TRUE(w.screen.m_aAreaRects.empty());
}

TEST(CScreenWorldMap, OnlyTheChooserWithoutARequestOutMayLeave)
{
    CWorldMapWorld w;
    struct Case {
        const char* pszName;
        BOOL bCanChoose;
        BYTE bPending;
    };
    const Case aCases[] = {{"may not choose", FALSE, 0}, {"its choice is out", TRUE, 1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.OpenForTravel(c.bCanChoose);
        // Set after the map is opened, because opening clears it: the last step of this test
        // leaves by Esc although the second case had set it.
        w.screen.m_bRequestPending = c.bPending;
        w.screen.OnKey(VK_RETURN);
        w.screen.OnKey(VK_ESCAPE);
        w.screen.OnDone();
        EXPECT_EQ(w.world.App().GetActiveEngine(), &w.screen);
        EXPECT_FALSE(w.screen.m_aAreaRects.empty());
        // Nor may it press an area.
        w.screen.m_aAreaRects[1] = RECT{0, 0, 1000, 400};
        w.screen.m_ptScroll = POINT{0, 0};
        w.screen.OnMapLButtonDown(POINT{w.screen.m_pMapControl->m_nX + 5, w.screen.m_pMapControl->m_nY + 5});
        EXPECT_EQ(w.screen.m_nPressedArea, -1);
        w.screen.OnMapLButtonUp(POINT{w.screen.m_pMapControl->m_nX + 5, w.screen.m_pMapControl->m_nY + 5});
    }
    // The chooser leaves to the world screen (none here: the map closes).
    w.OpenForTravel(TRUE);
    w.screen.OnKey(VK_ESCAPE);
    EXPECT_TRUE(w.screen.m_aAreaRects.empty());
}

TEST(CScreenWorldMap, TheVisibilityTableKeepsFlagOneAndClearsReachability)
{
    // The rows try a variable that is 0, one that is 1, one that does not exist and a row whose
    // area is left out with an asterisk. Row 4 repeats SEEN_FORD, so an empty area name must do no
    // harm to the result of row 1.
    CWorldMapWorld w("", CTestWorld::Mode::SinglePlayer,
                     "2DA V1.0\n*\n          VARIABLE  AREA\nROW1      SEEN_FORD AR0300\nROW2      SEEN_HIDE AR0500\n"
                     "ROW3      SEEN_NONE AR0400\nROW4      SEEN_FORD *\n");
    for (const char* pszName : {"SEEN_FORD", "SEEN_HIDE"}) {
        CVariable variable;
        variable.SetName(pszName);
        variable.m_intValue = std::string(pszName) == "SEEN_HIDE" ? 1 : 0;
        w.Game().GetVariables()->Add(&variable);
    }
    // Raised by hand so that the clearing can be seen: the map text gives AR0300 0x5, which has no
    // revealed flag.
    w.Map().GetArea(0, (DWORD)w.Area("AR0300")).m_dwFlags |= CWORLDMAPAREA_FLAGS_REVEALED;
    w.screen.SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, 4, TRUE);
    w.screen.ApplyAreaVisibility();
    const DWORD dwFord = w.Map().GetArea(0, (DWORD)w.Area("AR0300")).m_dwFlags;
    EXPECT_NE(dwFord & CWORLDMAPAREA_FLAGS_VISIBLE, 0u) << "flag 1 stays";
    EXPECT_EQ(dwFord & CWORLDMAPAREA_FLAGS_REVEALED, 0u);
    EXPECT_EQ(dwFord & CWORLDMAPAREA_FLAGS_REACHABLE, 0u);
    // AR0500 starts as 0x2, revealed and not visible. Its variable is 1, so the table adds the
    // visible flag.
    const DWORD dwHidden = w.Map().GetArea(0, (DWORD)w.Area("AR0500")).m_dwFlags;
    EXPECT_EQ(dwHidden & (CWORLDMAPAREA_FLAGS_VISIBLE | CWORLDMAPAREA_FLAGS_REVEALED),
              CWORLDMAPAREA_FLAGS_VISIBLE | CWORLDMAPAREA_FLAGS_REVEALED);
    // A missing variable only clears reachability; the neighbour stays reachable.
    EXPECT_EQ(w.Map().GetArea(0, (DWORD)w.Area("AR0400")).m_dwFlags & CWORLDMAPAREA_FLAGS_REACHABLE, 0u);
    // AR0200 and AR0100 are in no row of the table, so their reachability must not be touched.
    EXPECT_NE(w.Map().GetArea(0, (DWORD)w.Area("AR0200")).m_dwFlags & CWORLDMAPAREA_FLAGS_REACHABLE, 0u);
    EXPECT_NE(w.Map().GetArea(0, (DWORD)w.Area("AR0100")).m_dwFlags & CWORLDMAPAREA_FLAGS_REACHABLE, 0u);
}

TEST(CScreenWorldMap, TheScrollStopsAtTheMapsLastColumnAndRow)
{
    CWorldMapWorld w;
    w.screen.SetupMap(CSCREENWORLDMAP_MODE_VIEW, 8, FALSE);
    ASSERT_NE(w.screen.m_pMapControl, nullptr);
    const LONG nWidth = w.screen.m_pMapControl->m_nWidth;
    const LONG nHeight = w.screen.m_pMapControl->m_nHeight;
    struct Case {
        POINT pt;
        POINT expected;
    };
    // The far limit is the map's size less the control's, which puts the last column and row at
    // the control's right and bottom edges.
    const Case aCases[] = {
        {{-50, -50}, {0, 0}},
        {{100000, 100000}, {1000 - nWidth, 400 - nHeight}},
        {{50, 10}, {50, 10}},
    };
    for (const Case& c : aCases) {
        w.screen.SetScrollPosition(c.pt);
        EXPECT_EQ(w.screen.m_ptScroll.x, c.expected.x);
        EXPECT_EQ(w.screen.m_ptScroll.y, c.expected.y);
    }
    // The arrow keys move by 20.
    w.screen.SetScrollPosition(POINT{0, 0});
    w.screen.OnKey(VK_DOWN);
    EXPECT_EQ(w.screen.m_ptScroll.y, 20);
    w.screen.OnKey(VK_UP);
    EXPECT_EQ(w.screen.m_ptScroll.y, 0);
    // A map smaller than the control cannot be scrolled.
    w.Map().GetMap(0).m_nWidth = 200;
    w.Map().GetMap(0).m_nHeight = 100;
    w.screen.SetScrollPosition(POINT{30, 30});
    EXPECT_EQ(w.screen.m_ptScroll.x, 0);
    EXPECT_EQ(w.screen.m_ptScroll.y, 0);
}

TEST(CScreenWorldMap, ADragStartsBeyondFivePixelsAcrossAndFourDown)
{
    CWorldMapWorld w;
    w.screen.SetupMap(CSCREENWORLDMAP_MODE_VIEW, 8, FALSE);
    struct Case {
        POINT offset;
        BYTE bDrags;
    };
    // Across, 5 pixels are still a click and 6 are a drag; down, 4 are a click and 5 a drag, the
    // same in both directions. The last row shows that the two distances are judged apart: 5 and 4
    // together start nothing.
    const Case aCases[] = {{{5, 0}, 0}, {{6, 0}, 1}, {{-6, 0}, 1}, {{0, 4}, 0}, {{0, 5}, 1}, {{0, -5}, 1}, {{5, 4}, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
        // Set again for each case, since the drag before has moved it. 100, 10 leaves room to
        // scroll either way.
        w.screen.SetScrollPosition(POINT{100, 10});
        const POINT ptPress{200, 200};
        w.screen.OnMapLButtonDown(ptPress);
        w.screen.OnMapMouseMove(POINT{ptPress.x + c.offset.x, ptPress.y + c.offset.y});
        EXPECT_EQ(w.screen.m_bDragging, c.bDrags);
        // The map follows the mouse, so the scroll runs against it: 6 pixels to the right turn 100
        // into 94, 6 to the left into 106.
        EXPECT_EQ(w.screen.m_ptScroll.x, c.bDrags ? 100 - c.offset.x : 100);
        w.screen.OnMapLButtonUp(ptPress);
        EXPECT_EQ(w.screen.m_bDragging, 0);
    }
}

TEST(CScreenWorldMap, PressingOffAndBackAndReleasingOverTheAreaTravels)
{
    CWorldMapWorld w;
    w.OpenForTravel();
    CUIControlBase& map = *w.screen.m_pMapControl;
    // The areas' icons stand in rectangles the test gives: AR0200's at the control's corner.
    const LONG nRoad = w.Area("AR0200");
    // An empty rectangle holds no point, so the one set below is the single area that can be hit.
    for (RECT& r : w.screen.m_aAreaRects)
        r = RECT{0, 0, 0, 0};
    w.screen.m_ptScroll = POINT{0, 0};
    w.screen.m_aAreaRects[(size_t)nRoad] = RECT{0, 0, 40, 40};
    // The button handlers take points that include the control's own position, hence the added
    // m_nX and m_nY.
    const POINT ptOver{map.m_nX + 10, map.m_nY + 10};
    const POINT ptOff{map.m_nX + 200, map.m_nY + 200};
    RECT rScreen;
    map.GetScreenRect(rScreen);
    // UpdateHover reads the application's mouse in screen coordinates. The lambda takes off the
    // control's position and adds its screen corner, so ptOver becomes 10, 10 inside the control
    // on the screen.
    auto hover = [&](POINT pt) {
        w.world.App().m_nMouseX = rScreen.left + pt.x - map.m_nX;
        w.world.App().m_nMouseY = rScreen.top + pt.y - map.m_nY;
        w.screen.UpdateHover();
    };
    // Released elsewhere: no travel.
    w.screen.OnMapLButtonDown(ptOver);
    EXPECT_EQ(w.screen.m_nPressedArea, nRoad);
    w.screen.OnMapLButtonUp(ptOff);
    // A tick would carry out a choice if there were one, so the party still in AR0100 proves that
    // releasing off the area made none.
    w.screen.OnAsyncTick();
    EXPECT_EQ(w.world.Creature(w.aParty[0])->GetArea(), w.pHere);
    EXPECT_EQ(w.screen.m_nPressedArea, -1);
    // Off and back: the white colour goes and comes; the release travels.
    w.screen.OnMapLButtonDown(ptOver);
    hover(ptOff);
    EXPECT_EQ(w.screen.m_bPressedOver, 0);
    hover(ptOver);
    EXPECT_EQ(w.screen.m_bPressedOver, 1);
    // No screen draws the loading screen here: the travel runs as behind the frame.
    w.world.App().m_pActiveEngine = nullptr;
    w.screen.OnMapLButtonUp(ptOver);
    EXPECT_EQ(w.world.Creature(w.aParty[0])->GetArea(), w.pHere) << "the update thread travels";
    w.screen.OnAsyncTick();
    EXPECT_EQ(w.world.Creature(w.aParty[0])->GetArea(), w.pThere);
    EXPECT_EQ(w.Game().m_worldTime.m_gameTime, 1000u + 18000u);
    EXPECT_TRUE(w.screen.m_aAreaRects.empty());
    // The automatic save could not be written here: its text and why went to a box and the
    // party travelled all the same.
    EXPECT_NE(w.Game().m_sSaveFailureText.Find("could not be saved"), -1) << w.Game().m_sSaveFailureText.GetString();
}

TEST(CScreenWorldMap, HitTestingTakesTheLowerAreaAndCallersCheckVisibility)
{
    CWorldMapWorld w;
    w.OpenForTravel();
    for (RECT& r : w.screen.m_aAreaRects)
        r = RECT{0, 0, 0, 0};
    w.screen.m_ptScroll = POINT{0, 0};
    const LONG nRoad = w.Area("AR0200"), nFord = w.Area("AR0300");
    // The rectangles share the square from 20, 20 to 40, 40. Point 30, 30 lies in both and goes to
    // AR0200, the lower area number; 50, 50 lies in AR0300 alone.
    w.screen.m_aAreaRects[(size_t)nRoad] = RECT{0, 0, 40, 40};
    w.screen.m_aAreaRects[(size_t)nFord] = RECT{20, 20, 60, 60};
    EXPECT_EQ(w.screen.GetAreaAt(POINT{30, 30}), nRoad);
    EXPECT_EQ(w.screen.GetAreaAt(POINT{50, 50}), nFord);
    EXPECT_EQ(w.screen.GetAreaAt(POINT{40, 10}), -1) << "the right edge is outside";
    // Reachable but not visible: reported, but not pressed.
    w.Map().GetArea(0, (DWORD)nFord).m_dwFlags = CWORLDMAPAREA_FLAGS_REACHABLE;
    EXPECT_EQ(w.screen.GetAreaAt(POINT{50, 50}), nFord);
    const CUIControlBase& map = *w.screen.m_pMapControl;
    w.screen.OnMapLButtonDown(POINT{map.m_nX + 50, map.m_nY + 50});
    EXPECT_EQ(w.screen.m_nPressedArea, -1);
    w.screen.OnMapLButtonUp(POINT{map.m_nX + 50, map.m_nY + 50});
}

TEST(CScreenWorldMap, ThePulseStepsThroughEightShades)
{
    const DWORD rgb = CSCREENWORLDMAP_NAME_COLOR; // red 0xE0, green 0xB4, blue 0x0F
    struct Case {
        DWORD nUpdate;
        int d;
    };
    // d counts the thirds of the way from the name's colour to 191, 0, 0. A shade lasts two
    // updates, so 0 and 1 both give 3. The eight steps run 3, 2, 1, 0, 0, 1, 2, 3, and update 16
    // begins again.
    const Case aCases[] = {{0, 3}, {2, 2}, {4, 1}, {6, 0}, {8, 0}, {10, 1}, {12, 2}, {14, 3}, {1, 3}, {16, 3}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nUpdate);
        // Red is the lowest byte and moves towards 191 while green and blue move towards 0. For d
        // = 1 this gives 224 - 11 = 213, 180 - 60 = 120 and 15 - 5 = 10.
        const int b0 = 0xE0 + ((191 - 0xE0) * c.d) / 3;
        const int b1 = 0xB4 - (0xB4 * c.d) / 3;
        const int b2 = 0x0F - (0x0F * c.d) / 3;
        EXPECT_EQ(CScreenWorldMap::PulseColor(rgb, c.nUpdate), (DWORD)(b0 | (b1 << 8) | (b2 << 16)));
    }
    EXPECT_EQ(CScreenWorldMap::PulseColor(rgb, 0), 0x0000BFu);
    EXPECT_EQ(CScreenWorldMap::PulseColor(rgb, 6), rgb);
}

TEST(CScreenWorldMap, OnALinkThePartyMarkerStandsHalfway)
{
    CWorldMapWorld w;
    // Set before SetupMap, so the map opens with the party already between two areas.
    w.Game().m_nWorldMapTravelEntry = w.Link("AR0200", "AR0300");
    w.screen.SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, 0, TRUE);
    const POINT pt = w.screen.GetPartyMarkerPosition();
    // AR0200 stands at 300, 100 and AR0300 at 500, 100, so the middle is 400, 100.
    EXPECT_EQ(pt.x, 400);
    EXPECT_EQ(pt.y, 100);
}

TEST(CScreenWorldMap, AClientsChoiceWaitsForTheHost)
{
    CWorldMapWorld w("", CTestWorld::Mode::Client);
    w.OpenForTravel();
    // Cleared after the map is open, so the calls read below come from the choice.
    w.world.ClearNetworkCalls();
    w.screen.StartTravel(w.Area("AR0200"));
    EXPECT_EQ(w.screen.m_bRequestPending, 1);
    EXPECT_EQ(w.world.Creature(w.aParty[0])->GetArea(), w.pHere) << "the host's answer moves the party";
    const std::vector<std::string> asCalls = w.world.NetworkCalls();
    ASSERT_FALSE(asCalls.empty());
    // "AR0200", link -1, "FromWest", facing 12, no encounter, 18000 ticks.
    EXPECT_EQ(asCalls.back(), "mQ to all 06415230323030ffffffff0846726f6d576573740c000050460000");
    // Further clicks and the keys wait for the answer.
    w.screen.OnKey(VK_ESCAPE);
    EXPECT_EQ(w.world.App().GetActiveEngine(), &w.screen);
}

TEST(CScreenWorldMap, TheHostsAnnouncementPlacesTheClientsPartyAndClosesItsMap)
{
    CWorldMapWorld w("", CTestWorld::Mode::Client);
    w.OpenForTravel();
    w.screen.m_bRequestPending = 1;
    w.world.App().m_pActiveEngine = nullptr; // no frame draws the loading screen here
    CTarsenMessage& session = w.world.App().m_cTarsenMessage;
    // Frames are handed over with the sender's slot and not its player id, so the id is looked up
    // first.
    const int nHostSlot = w.world.Network().FindPlayerLocationByID(CTestWorld::HOST_PLAYER, FALSE);
    // The host's C4 is in already: the client does not wait.
    const std::vector<BYTE> aDone{0xFF, 'S', 'S', CTarsenMessage::SYNC_LETTER_HOST, 4};
    // It has to come before the announcement, because the whole arrival, with its wait for the
    // host, runs inside the next call and no further frame could be passed in meanwhile.
    session.OnSessionMessage(nHostSlot, aDone.data(), (DWORD)aDone.size());
    // "AR0200", link -1, "", facing 7 (none of the five: the centre), no encounter, 18000.
    const std::vector<BYTE> aAnnounce{0xFF, 'm', 'a', 6, 'A', 'R', '0', '2', '0', '0', 0xFF, 0xFF, 0xFF, 0xFF,
                                      0, 7, 0, 0, 0x50, 0x46, 0, 0};
    EXPECT_TRUE(session.OnSessionMessage(nHostSlot, aAnnounce.data(), (DWORD)aAnnounce.size()));
    EXPECT_EQ(w.screen.m_bRequestPending, 0);
    EXPECT_TRUE(w.screen.m_aAreaRects.empty());
    EXPECT_EQ(w.world.Creature(w.aParty[0])->GetArea(), w.pThere);
    const POINT cell = w.Cell(w.aParty[0]);
    // The centre is cell 50, 50. The margin of 3 allows for the leader's own offset in the
    // formation.
    EXPECT_NEAR(cell.x, 800 / 16, 3);
    EXPECT_NEAR(cell.y, 600 / 12, 3);
    EXPECT_TRUE(w.world.Network().GetSessionOpen());
}

TEST(CScreenWorldMap, AClientWithoutTheHostsAnswerLeavesTheSession)
{
    CWorldMapWorld w("", CTestWorld::Mode::Client);
    CTarsenMessage& session = w.world.App().m_cTarsenMessage;
    // Shortened so that the wait for the host's sync soon runs out. Nothing feeds that message in
    // here, unlike in the test before.
    session.m_nClientTimeout = 1;
    CWorldMapTravel travel;
    travel.area = CResRef("AR0200");
    travel.nFacing = 8;
    w.screen.TravelToArea(travel);
    EXPECT_FALSE(w.world.Network().GetSessionOpen());
}

TEST(CScreenWorldMap, TheHostTakesAChoiceOnlyFromTheChooserAndWhole)
{
    CTestPeers peers(2);
    CTestWorld& host = peers.On(peers.Host());
    CScreenWorldMap screen;
    host.App().m_pScreenWorldMap = &screen;
    // Mode and chooser are set by hand instead of through SetupMap. The map of this host has no
    // AR0200, which the last case rests on.
    screen.m_nMode = CSCREENWORLDMAP_MODE_TRAVEL;
    screen.m_nChooserId = CTestWorld::CLIENT_PLAYER;
    host.App().SelectEngine(&screen);
    CTarsenMessage& session = host.App().m_cTarsenMessage;
    const int nChooser = host.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE);
    const int nOther = host.Network().FindPlayerLocationByID(CTestPeers::SECOND_CLIENT_PLAYER, FALSE);
    const std::vector<BYTE> aQuery{0xFF, 'm', 'Q', 6, 'A', 'R', '0', '2', '0', '0', 0xFF, 0xFF, 0xFF, 0xFF,
                                   0, 12, 0, 0, 0x50, 0x46, 0, 0};
    struct Case {
        const char* pszName;
        int nSender;
        std::vector<BYTE> aFrame;
    };
    std::vector<BYTE> aLong = aQuery;
    aLong.push_back(0);
    // The length byte says 9 and nine letters follow, so the frame agrees with itself and stands
    // out by the length of the name alone.
    std::vector<BYTE> aOverlong{0xFF, 'm', 'Q', 9, 'A', 'R', '0', '2', '0', '0', 'X', 'Y', 'Z',
                                0xFF, 0xFF, 0xFF, 0xFF, 0, 12, 0, 0, 0x50, 0x46, 0, 0};
    // Built in the same way: 33 letters after a length byte of 33, then the facing, encounter and
    // time of aQuery.
    std::vector<BYTE> aLongEntrance{0xFF, 'm', 'Q', 6, 'A', 'R', '0', '2', '0', '0', 0xFF, 0xFF, 0xFF, 0xFF, 33};
    aLongEntrance.insert(aLongEntrance.end(), 33, 'E');
    aLongEntrance.insert(aLongEntrance.end(), {12, 0, 0, 0x50, 0x46, 0, 0});
    const Case aCases[] = {
        {"a forged query from another client", nOther, aQuery},
        {"one byte too many", nChooser, aLong},
        {"an area name of nine", nChooser, aOverlong},
        {"an entrance of 33", nChooser, aLongEntrance},
        {"an area the host's map does not have", nChooser, aQuery},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_FALSE(session.OnSessionMessage(c.nSender, c.aFrame.data(), (DWORD)c.aFrame.size()));
        // A refused frame must leave no trace: no travel area is noted and the map is still the
        // active screen.
        EXPECT_TRUE(host.Game().m_worldMapTravelArea.IsEmpty());
        EXPECT_EQ(host.App().GetActiveEngine(), &screen);
    }
    // A cancel from the other client is not the chooser's either.
    const std::vector<BYTE> aCancel{0xFF, 'm', 'c'};
    EXPECT_FALSE(session.OnSessionMessage(nOther, aCancel.data(), (DWORD)aCancel.size()));
    EXPECT_EQ(host.App().GetActiveEngine(), &screen);
    // screen is declared after peers and destroyed before it, so the host must let go of the
    // pointers first.
    host.App().m_pActiveEngine = nullptr;
    host.App().m_pScreenWorldMap = nullptr;
}

TEST(CScreenWorldMap, TheHostTravelsByItsOwnRouteForTheChoosersQuery)
{
    CWorldMapWorld w("", CTestWorld::Mode::Host);
    w.world.App().m_cTarsenMessage.m_nClientTimeout = 1; // the client here never answers
    w.OpenForTravel(FALSE);
    // Set after opening. The host may not choose for itself here, so the journey can come just
    // from this client's query.
    w.screen.m_nChooserId = CTestWorld::CLIENT_PLAYER;
    w.world.App().m_pActiveEngine = nullptr; // no frame draws the loading screen here
    const int nChooser = w.world.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE);
    // AR0200 at facing 3 in one tick: the host's map says facing 12 and 18000 ticks.
    const std::vector<BYTE> aQuery{0xFF, 'm', 'Q', 6, 'A', 'R', '0', '2', '0', '0', 0xFF, 0xFF, 0xFF, 0xFF,
                                   0, 3, 0, 0, 1, 0, 0, 0};
    EXPECT_TRUE(w.world.App().m_cTarsenMessage.OnSessionMessage(nChooser, aQuery.data(), (DWORD)aQuery.size()));
    EXPECT_EQ(w.world.Creature(w.aParty[0])->GetArea(), w.pThere);
    EXPECT_EQ(w.Game().m_worldTime.m_gameTime, 1000u + 18000u);
    EXPECT_EQ(w.world.Creature(w.aParty[0])->m_nDirection, 12);
    // The journey is over, so nobody is the chooser any more; 0 stands for none.
    EXPECT_EQ(w.screen.m_nChooserId, 0u);
    // The announcement carries the host's values.
    const std::vector<std::string> asCalls = w.world.NetworkCalls();
    // The query had no entrance, facing 3 and one tick. The announcement has FromWest, 0c00 for 12
    // and 50460000 for 18000, so the other players get the host's plan and not the chooser's
    // numbers. It is searched for among all calls, as the arrival sends others too.
    EXPECT_TRUE(std::any_of(asCalls.begin(), asCalls.end(), [](const std::string& s) {
        return s == "ma to all 06415230323030ffffffff0846726f6d576573740c000050460000";
    }));
}

// The chooser of a journey leaves the session: the host chooses in its place and tells the
// others; another player's leaving hands nothing over.
TEST(CScreenWorldMap, TheHostChoosesWhenTheChooserLeaves)
{
    struct Case {
        const char* pszName;
        DWORD nLeaver;
        DWORD nChooserAfter;
        BYTE bCanChooseAfter;
    };
    // 0x7777 is neither the host nor the chooser, so its leaving must change nothing on the map.
    const Case aCases[] = {
        {"another player leaves", 0x7777, CTestWorld::CLIENT_PLAYER, 0},
        {"the chooser leaves", CTestWorld::CLIENT_PLAYER, CTestWorld::HOST_PLAYER, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CWorldMapWorld w("", CTestWorld::Mode::Host);
        w.OpenForTravel(FALSE);
        w.screen.m_nChooserId = CTestWorld::CLIENT_PLAYER;
        // Cleared after the map has opened, so that the count below covers just what the leaving
        // player sets off.
        w.world.ClearNetworkCalls();
        const int nSlot = w.world.Network().FindPlayerLocationByID(c.nLeaver, TRUE);
        w.Game().m_cMultiplayerSettings.OnPlayerLeft(c.nLeaver, nSlot);
        EXPECT_EQ(w.screen.m_nChooserId, c.nChooserAfter);
        EXPECT_EQ(w.screen.m_bCanChoose, c.bCanChooseAfter);
        EXPECT_EQ(w.screen.m_nMode, CSCREENWORLDMAP_MODE_TRAVEL);
        EXPECT_EQ(w.world.App().GetActiveEngine(), &w.screen);
        const std::vector<std::string> asCalls = w.world.NetworkCalls();
        // rfind from position 0 tests how the text begins. bCanChooseAfter doubles as the expected
        // count: one such message when the choice passes to the host, none when another player
        // leaves.
        EXPECT_EQ(std::count_if(asCalls.begin(), asCalls.end(),
                                [](const std::string& s) { return s.rfind("ms to all 01", 0) == 0; }),
                  c.bCanChooseAfter)
            << ::testing::PrintToString(asCalls);
    }
}

// A session that opens finds the map as no session left it: no chooser, no choice and no
// request waiting for the host; and the world screen without the last session's pause
// times, pause by request and end sync.
TEST(CScreenWorldMap, ANewSessionStartsWithoutTheLastOnesChooser)
{
    CWorldMapWorld w("", CTestWorld::Mode::Host);
    CScreenWorld world;
    w.world.App().m_pScreenWorld = &world;
    // Each field gets a value that differs from its expected one, so a reset that leaves one out
    // is noticed.
    w.screen.m_nChooserId = CTestWorld::CLIENT_PLAYER;
    w.screen.m_bCanChoose = 1;
    w.screen.m_bRequestPending = 1;
    w.screen.m_nChosenArea = 3;
    world.m_nLastPauseTime = world.m_nLastPauseRequestTime = 5000;
    world.m_bPausedByRequest = TRUE;
    world.m_bEndSyncStarted = world.m_bEndSyncAnswered = TRUE;
    // OnSessionOpened asks for these three strings; the test does not look at them.
    CString sJoined, sRemoved, sLeft;
    w.world.App().OnSessionOpened(sJoined, sRemoved, sLeft);
    EXPECT_EQ(w.screen.m_nChooserId, 0u);
    EXPECT_EQ(w.screen.m_bCanChoose, 0);
    EXPECT_EQ(w.screen.m_bRequestPending, 0);
    // -1 stands for no choice, because 0 is an area's number. The field is atomic, hence the load.
    EXPECT_EQ(w.screen.m_nChosenArea.load(), -1);
    EXPECT_EQ(world.m_nLastPauseTime, CSCREENWORLD_NO_TIME);
    EXPECT_EQ(world.m_nLastPauseRequestTime, CSCREENWORLD_NO_TIME);
    EXPECT_FALSE(world.m_bPausedByRequest);
    EXPECT_FALSE(world.m_bEndSyncStarted);
    EXPECT_FALSE(world.m_bEndSyncAnswered);
    // world is destroyed before w, and the destructor of w does not clear this pointer, so it is
    // done here.
    w.world.App().m_pScreenWorld = nullptr;
}
