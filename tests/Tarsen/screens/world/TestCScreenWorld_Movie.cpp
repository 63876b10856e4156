// The world screen's movies and end of the game: where a movie plays in each mode, the
// host's checks of a client's request (NR) and its announcement (NA) between the machines of
// CTestPeers, the end-of-game panel of the sample's "GUIW08" by reason and role, and the rest
// of the side bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/TlkWriter.h"
#include "platform/Profile.h"
#include "sarnic/res/CAliasEntry.h"
#include "support/MessageWindow.h"
#include "support/PartyFixture.h"
#include "support/TestPeers.h"
#include "support/WorldScreenFixture.h"

namespace {

constexpr int MOVIE_HOST_SLOT = 0;
constexpr int MOVIE_CLIENT_SLOT = 1;

// The movie files the machine holds, in its override folder, found through its "HD0:".
void AddMovies(CTestWorld& world, std::initializer_list<const char*> aNames)
{
    const std::filesystem::path folder = world.Resources().Application().Folder().Path();
    world.App().m_lAliases.AddAlias(new CAliasEntry(CString("HD0:=") + folder.string().c_str() + "/"));
    std::filesystem::create_directories(folder / "override");
    for (const char* pszName : aNames)
        std::ofstream(folder / "override" / (std::string(pszName) + ".mve")).flush();
}

// The movie frames a machine handed to its network: "NR to Host 054f54484552" and the like.
std::vector<std::string> MovieCalls(CTestWorld& world)
{
    std::vector<std::string> asCalls;
    for (const std::string& sCall : world.NetworkCalls())
        if (sCall[0] == 'N')
            asCalls.push_back(sCall);
    return asCalls;
}

// The peers of a session, each with a bare world screen.
struct CMoviePeers {
    CMoviePeers()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            pWorld->App().m_pScreenWorld = &screens[pWorld == &peers.Host() ? 0 : 1];
            pWorld->Game().m_bGameRunning = 1;
        }
        peers.On(peers.Host());
        AddMovies(peers.Host(), {"OTHER"});
    }
    ~CMoviePeers()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            pWorld->Game().m_bGameRunning = 0;
            pWorld->App().m_pScreenWorld = nullptr;
        }
    }
    CScreenWorld& Host() { return screens[0]; }
    CScreenWorld& Client() { return screens[1]; }
    // A movie frame from the sender's slot, handed to the machine's session handler.
    BOOL Deliver(CTestWorld& to, int nSenderSlot, BYTE nSubType, const std::string& sName)
    {
        std::vector<BYTE> aFrame{0xFF, CTarsenMessage::TYPE_MOVIE, nSubType, (BYTE)sName.size()};
        aFrame.insert(aFrame.end(), sName.begin(), sName.end());
        peers.On(to);
        return to.App().m_cTarsenMessage.OnSessionMessage(nSenderSlot, aFrame.data(), (DWORD)aFrame.size());
    }

    CTestPeers peers;
    CScreenWorld screens[2];
};

} // namespace

TEST(CScreenWorld, MoviesPlayAtOnceOnlyInSinglePlayer)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::SinglePlayer);
    CScreenWorld screen;
    world.App().m_pScreenWorld = &screen;
    EXPECT_EQ(screen.PlayMovie(CResRef("OTHER"), 0), 1);
    // The death movie a script plays is only a movie: the end panel comes from the game's end.
    EXPECT_EQ(screen.PlayMovie(CResRef("DEATH1"), 0), 1);
    EXPECT_FALSE(screen.m_bShowEndScreen);
    EXPECT_TRUE(screen.m_movieResource.IsEmpty());
    EXPECT_TRUE(MovieCalls(world).empty());
    world.App().m_pScreenWorld = nullptr;
}

TEST(CScreenWorld, AClientsMoviePlaysOnlyOnTheHostsAnnouncement)
{
    CMoviePeers w;
    CTestWorld& host = w.peers.Host();
    CTestWorld& client = w.peers.Client();
    host.Game().m_cMultiplayerSettings.SetListenToJoin(TRUE, FALSE);
    w.peers.On(client);
    // The day, night and death movies are the host's alone: a client's own ask goes nowhere.
    for (const char* pszOwn : {"TSSUNRIS", "TSSUNSET", "DEATH1"})
        EXPECT_EQ(w.Client().PlayMovie(CResRef(pszOwn), 0), 0);
    EXPECT_TRUE(MovieCalls(client).empty());
    EXPECT_EQ(w.Client().PlayMovie(CResRef("OTHER"), 0), 0);
    EXPECT_EQ(MovieCalls(client), std::vector<std::string>{"NR to Host 054f54484552"});
    // The host pauses every machine with its notice, announces and plays it.
    w.peers.Pump(host);
    EXPECT_EQ(w.Host().m_bPaused, 1);
    EXPECT_TRUE(w.Host().m_bWaitingForSync);
    EXPECT_FALSE(host.Game().m_cMultiplayerSettings.GetListenToJoin());
    EXPECT_EQ(MovieCalls(host), std::vector<std::string>{"NA to all 054f54484552"});
    // The announcement plays on the client with from-network 1: the death movie's panel follows.
    EXPECT_TRUE(w.Deliver(client, MOVIE_HOST_SLOT, 'A', "DEATH1"));
    EXPECT_TRUE(w.Client().m_bShowEndScreen);
    // Only the host announces.
    EXPECT_FALSE(w.Deliver(client, MOVIE_CLIENT_SLOT, 'A', "OTHER"));
    EXPECT_FALSE(w.Deliver(host, MOVIE_HOST_SLOT, 'A', "OTHER"));
}

TEST(CScreenWorld, TheHostTakesAMovieRequestOnlyWhenItIsSound)
{
    struct Case {
        const char* pszName;
        std::string sMovie;
        bool bAskedBefore;
        BOOL bTaken;
    };
    const Case aCases[] = {
        {"a movie the host holds", "OTHER", false, TRUE},
        {"a second request within ten seconds", "OTHER", true, FALSE},
        {"a movie the host does not hold", "NOSUCH", false, FALSE},
        {"a name with a path in it", "..\\OTHER", false, FALSE},
        {"a name longer than eight", "OTHERMOVIE", false, FALSE},
        {"an empty name", "", false, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CMoviePeers w;
        CTestWorld& host = w.peers.Host();
        if (c.bAskedBefore) {
            ASSERT_TRUE(w.Deliver(host, MOVIE_CLIENT_SLOT, 'R', "OTHER"));
            // The first movie's wait is over: only the rate limit stands in the way.
            w.Host().FinishMultiplayerSave();
            w.Host().m_bWaitingForSync = FALSE;
            w.Host().m_bSaveSyncWaiting = 0;
            host.ClearNetworkCalls();
        }
        EXPECT_EQ(w.Deliver(host, MOVIE_CLIENT_SLOT, 'R', c.sMovie), c.bTaken);
        EXPECT_EQ(MovieCalls(host).size(), c.bTaken ? 1u : 0u);
    }
}

TEST(CScreenWorld, AHostPausedAlreadyStaysPausedAfterAMovieForAll)
{
    CMoviePeers w;
    CTestWorld& host = w.peers.Host();
    CTestWorld& client = w.peers.Client();
    w.Host().TogglePauseGame(0, 1, 0);
    host.ClearNetworkCalls();
    w.Host().PlayMovieForAll(CResRef("OTHER"));
    // No notice and no pause change go out: only the announcement.
    EXPECT_EQ(MovieCalls(host), std::vector<std::string>{"NA to all 054f54484552"});
    for (const std::string& sCall : host.NetworkCalls())
        EXPECT_NE(sCall[0], 'Q') << sCall;
    w.peers.On(client);
    client.App().m_cTarsenMessage.SendSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_SAVE);
    w.peers.Pump(host);
    w.Host().FinishMultiplayerSave();
    EXPECT_FALSE(w.Host().m_bWaitingForSync);
    EXPECT_EQ(w.Host().m_bPaused, 1);
}

namespace {

// The world screen with its panels and the end-of-game texts.
struct CEndWorld {
    explicit CEndWorld(CTestWorld::Mode mode) : bModeSet((world.SetMode(mode), true))
    {
        const std::string sTable = "at 500\ntext - 0 0 The script ends it\n"
                                   "at 11331\ntext - 0 0 Client text\n"
                                   "at 13906\ntext - 0 0 Leave\n"
                                   "at 15417\ntext - 0 0 Quit\n"
                                   "at 15590\ntext - 0 0 Load\n"
                                   "at 16498\ntext - 0 0 Party dead\n"
                                   "at 19377\ntext - 0 0 Host text\n"
                                   "at 32848\ntext - 0 0 Creature died\n";
        std::vector<fixtures::TlkEntry> aEntries;
        std::string sError;
        EXPECT_TRUE(fixtures::ParseTlkTable(sTable, aEntries, &sError)) << sError;
        const std::string sTlk = world.Resources().Folder().Path() + "../end.tlk";
        EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        fixture.Start(true);
    }
    CUIPanel& Panel() { return *screen.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_END_GAME); }
    std::string Label() { return static_cast<CUIControlLabel*>(Panel().GetControl(0x0FFFFFFF))->m_sText.GetString(); }
    BOOL Enabled(DWORD nButton) { return static_cast<CUIControlButton*>(Panel().GetControl(nButton))->m_bEnabled; }

    CTestWorld world;
    bool bModeSet;
    CWorldScreenFixture fixture{world, false};
    CScreenWorld& screen = fixture.m_screen;
};

} // namespace

TEST(CScreenWorld, TheEndPanelSaysWhyByReasonAndRole)
{
    using Mode = CTestWorld::Mode;
    struct Case {
        const char* pszName;
        Mode mode;
        DWORD nReason;
        DWORD nText;
        const char* pszLabel;
        BOOL bWaiting;
        BOOL bLoad;
        BOOL bQuit;
    };
    const Case aCases[] = {
        {"a creature's death", Mode::SinglePlayer, 1, 0, "Creature died", FALSE, TRUE, TRUE},
        {"a script's text", Mode::SinglePlayer, 3, 500, "The script ends it", FALSE, TRUE, TRUE},
        {"a script's text the table lacks", Mode::SinglePlayer, 3, 999, "Creature died", FALSE, TRUE, TRUE},
        {"the party, single player", Mode::SinglePlayer, 2, 0, "Party dead", FALSE, TRUE, TRUE},
        {"the party, host", Mode::Host, 2, 0, "Host text", FALSE, TRUE, TRUE},
        {"the party, client", Mode::Client, 2, 0, "Client text", FALSE, FALSE, TRUE},
        {"a synchronisation pending", Mode::Host, 2, 0, "Host text", TRUE, FALSE, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEndWorld w(c.mode);
        w.world.Game().StartEndGame((LONG)c.nReason, (LONG)c.nText);
        w.screen.m_bWaitingForSync = c.bWaiting;
        w.screen.StartEndScreen();
        EXPECT_EQ(w.screen.GetBottomPanelId(), CSCREENWORLD_PANEL_END_GAME);
        EXPECT_EQ(w.world.Game().m_nInteractionMode, 0x1000u);
        EXPECT_EQ(w.screen.m_bPaused, 1);
        EXPECT_TRUE(w.Panel().IsShown());
        EXPECT_EQ(w.Label(), c.pszLabel);
        EXPECT_EQ(w.Enabled(1), c.bLoad);
        EXPECT_EQ(w.Enabled(2), c.bQuit);
        w.screen.CloseEndScreen();
        EXPECT_FALSE(w.Panel().IsShown());
        EXPECT_EQ(w.screen.GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
        EXPECT_EQ(w.screen.m_bPaused, 0);
    }
}

// Load leaves the ended game for the load screen, Quit for the connection screen; either
// way the panel closes and the game is over.
TEST(CScreenWorld, TheEndPanelsButtonsLeaveTheEndedGame)
{
    struct Case {
        const char* pszName;
        DWORD nButton;
        bool bToLoad;
    };
    const Case aCases[] = {
        {"Load", 1, true},
        {"Quit", 2, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEndWorld w(CTestWorld::Mode::SinglePlayer);
        CScreenConnection connection;
        CScreenLoad load;
        CTarsenSarnic& app = w.world.App();
        app.m_pScreenConnection = &connection;
        app.m_pScreenLoad = &load;
        app.SelectEngine(&w.screen);
        w.world.Game().StartEndGame(2, 0);
        w.screen.StartEndScreen();
        auto* pButton = static_cast<CUIControlButton*>(w.Panel().GetControl(c.nButton));
        ASSERT_NE(pButton, nullptr);
        pButton->OnLButtonClick(0, 0);
        EXPECT_EQ(app.GetActiveEngine(), c.bToLoad ? static_cast<CEngine*>(&load) : &connection);
        EXPECT_FALSE(w.Panel().IsShown());
        EXPECT_EQ(w.screen.m_bPaused, 0);
        EXPECT_EQ(w.world.Game().m_bGameRunning, 0);
        if (c.bToLoad)
            EXPECT_EQ(load.GetEntryMode(), CSCREENLOAD_FROM_GAME);
        app.m_pActiveEngine = nullptr;
        app.m_pScreenConnection = nullptr;
        app.m_pScreenLoad = nullptr;
    }
}

// The host's sunrise and sunset reach a client as announced movies: the light they bring is
// put on the visible area when the world screen next becomes active, once.
TEST(CScreenWorld, AnAnnouncedSunriseOrSunsetLightsTheAreaAtTheNextActivation)
{
    struct Case {
        const char* pszMovie;
        BYTE nLevel;
    };
    const Case aCases[] = {{"TSSUNSET", 0}, {"TSSUNRIS", 255}, {"OTHER", 128}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszMovie);
        CEndWorld w(CTestWorld::Mode::SinglePlayer);
        CGameArea* pArea = w.world.AddArea("AR0100", 800, 600, true);
        pArea->m_cViewport.m_nAreaType = CGAMEAREA_TYPE_DAYNIGHT;
        pArea->m_cViewport.m_nLightLevel = 128;
        EXPECT_EQ(w.screen.PlayMovie(CResRef(c.pszMovie), 1), 1);
        EXPECT_EQ(pArea->m_cViewport.m_nLightLevel, 128) << "not before the activation";
        w.screen.OnActivate();
        EXPECT_EQ(pArea->m_cViewport.m_nLightLevel, c.nLevel);
        EXPECT_EQ(w.screen.m_bDayLightPending, 0);
        EXPECT_EQ(w.screen.m_bNightLightPending, 0);
        pArea->m_cViewport.m_nLightLevel = 128;
        w.screen.OnActivate();
        EXPECT_EQ(pArea->m_cViewport.m_nLightLevel, 128) << "applied once";
    }
}

TEST(CScreenWorld, TheGamesEndOpensTheEndPanelAfterItsCountdown)
{
    CEndWorld w(CTestWorld::Mode::SinglePlayer);
    w.world.Game().StartEndGame(2, 0);
    w.fixture.Tick(149);
    EXPECT_EQ(w.screen.GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
    w.fixture.Tick(2);
    EXPECT_EQ(w.screen.GetBottomPanelId(), CSCREENWORLD_PANEL_END_GAME);
    EXPECT_EQ(w.Label(), "Party dead");
    EXPECT_EQ(w.screen.m_nEndReason, 0u);
}

TEST(CScreenWorld, RestHealsFullyOnlyWithItsOptionReadAtEachRest)
{
    CEndWorld w(CTestWorld::Mode::SinglePlayer);
    const std::vector<LONG> aParty = AddParty(w.world, {{5, 20}, {8, 30}});
    const std::string sIni = w.world.App().GetIniFileName();
    struct Case {
        const char* pszName;
        const char* pszOption;
        bool bHealed;
    };
    const Case aCases[] = {
        {"option 1", "1", true},
        {"option 0", "0", false},
        {"option 1 again, set after the game began", "1", true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        for (LONG nId : aParty) {
            CGameSprite* pMember = w.world.Creature(nId);
            pMember->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, (WORD)pMember->m_derivedStats.m_nMaxHitPoints);
            pMember->m_derivedStatsSnapshot.m_nMaxHitPoints = pMember->m_derivedStats.m_nMaxHitPoints;
            pMember->m_nHitPoints = 5;
        }
        WritePrivateProfileStringA("Game Options", "Heal Party on Rest", c.pszOption, sIni.c_str());
        w.screen.RestParty();
        EXPECT_FALSE(g_bRestUntilHealed);
        // The heal reaches each member as a message; an ordinary rest heals one point.
        w.world.Pump();
        for (LONG nId : aParty) {
            CGameSprite* pMember = w.world.Creature(nId);
            EXPECT_EQ(pMember->m_nHitPoints, c.bHealed ? pMember->m_derivedStats.m_nMaxHitPoints : 6);
        }
    }
}

TEST(CScreenWorld, ARefusedRestShowsWhyAndChangesNothing)
{
    CEndWorld w(CTestWorld::Mode::SinglePlayer);
    // Apart by more than the party's range: no rest.
    const std::vector<LONG> aParty = AddParty(w.world, 2);
    w.world.Creature(aParty[1])->m_pos = POINT{1900, 1400};
    const DWORD nTime = w.world.Game().m_worldTime.m_gameTime;
    const LONG nLines = w.fixture.Log().GetItemCount();
    w.screen.RestParty();
    EXPECT_EQ(w.world.Game().m_worldTime.m_gameTime, nTime);
    EXPECT_EQ(w.fixture.Log().GetItemCount(), nLines + 1);
    COLORREF rgbText = 0;
    w.fixture.Log().GetItemTextColor(w.fixture.Log().GetItemCount() - 1, rgbText);
    EXPECT_EQ(rgbText, 0x0CFF3Fu);
}

TEST(CScreenWorld, TheHostPlaysTheSunriseAndSunsetOnceEachForAll)
{
    CMoviePeers w;
    CTestWorld& host = w.peers.Host();
    CGameArea* pArea = host.AddArea("AR0200");
    // An area without day and night while one of the game's areas has extended nights.
    COrvanith& viewport = pArea->m_cViewport;
    viewport.m_nAreaType = 0x1; // outdoors, neither day and night nor extended nights
    CGameArea* pNight = host.AddArea("AR0300");
    pNight->m_cViewport.m_nAreaType = CGAMEAREA_TYPE_EXTENDED_NIGHT;
    host.ClearNetworkCalls();
    enum Step { DAWN, DUSK, DAY, NIGHT };
    const struct {
        Step step;
        BYTE nLevel;
        const char* pszCall; // "" none
    } aSteps[] = {
        {DAWN, 100, ""},
        {DAWN, 200, "NA to all 08545353554e524953"},
        {DAWN, 255, ""}, // once per transition
        {DAY, 0, ""},
        {DUSK, 200, ""},
        {DUSK, 100, "NA to all 08545353554e534554"},
        {DUSK, 0, ""},
        {DAWN, 130, ""}, // not cleared before the night light
        {NIGHT, 0, ""},
        {DAWN, 130, "NA to all 08545353554e524953"},
    };
    for (const auto& step : aSteps) {
        SCOPED_TRACE(std::to_string(step.step) + " " + std::to_string(step.nLevel));
        switch (step.step) {
        case DAWN: viewport.SetDawnLight(step.nLevel); break;
        case DUSK: viewport.SetDuskLight(step.nLevel); break;
        case DAY: viewport.SetDayLight(); break;
        case NIGHT: viewport.SetNightLight(); break;
        }
        const std::vector<std::string> asCalls = MovieCalls(host);
        EXPECT_EQ(asCalls, *step.pszCall == 0 ? std::vector<std::string>{} : std::vector<std::string>{step.pszCall});
        host.ClearNetworkCalls();
    }
    // Without an extended-night area, or off a session, nothing plays.
    pNight->m_cViewport.m_nAreaType = 0;
    viewport.SetNightLight();
    viewport.SetDawnLight(200);
    EXPECT_TRUE(MovieCalls(host).empty());
}
