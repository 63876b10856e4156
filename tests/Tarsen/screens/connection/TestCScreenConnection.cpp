// The connection screen on the sample set's "GUICONN": start-up across frames and ticks, the
// first visit's movies and free-space check, the day and night pictures, the main panel's
// rules, the pop-ups and messages, and hosting a single-player game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "fixtures/MovieFileWriter.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionNewGame.h"
#include "Tarsen/screens/connection/CUIControlButtonConnectionQuickLoad.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/SaveFolderWriter.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "sarnic/res/CAliasEntry.h"
#include "sarnic/res/CResCache.h"
#include "fixtures/TlkWriter.h"
#include "support/ConnectionPanels.h"
#include "support/FileBytes.h"
#include "support/ConnectionSources.h"
#include "support/TestPaths.h"
#include "support/UIFixture.h"

namespace {

namespace fs = std::filesystem;

} // namespace

// Start-up is shared by two callers: OnSyncTick (the frame) counts m_nStartCountdown down from 2
// and enumerates the providers on reaching 0, and OnAsyncTick (the tick) turns 0 into -1, closes
// the wait and turns input on. The calls are made one at a time so that each side's share can be
// checked between them.
TEST_F(CScreenConnectionPanels, StartUpAlternatesFramesAndTicks)
{
    // The setting has to be in the file before the closing tick, which reads it back: "2" becomes
    // m_nProtocol 2, whose provider type is 8.
    WritePrivateProfileStringA("Multiplayer", "Last Protocol Used", "2", Ini().c_str());
    m_connection.PrepareEntry();
    EXPECT_EQ(m_connection.m_nStartCountdown.load(), 2);
    EXPECT_EQ(m_connection.m_bInputEnabled, 0); // the program start is still pending
    m_connection.OnActivate();
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_WAIT_POPUP);
    EXPECT_FALSE(CScreenConnection::GetInterfaceSoundsOn());
    // Frame: 2 -> 1, nothing enumerated; tick: the wait stays.
    m_connection.OnSyncTick();
    EXPECT_EQ(m_connection.m_nStartCountdown.load(), 1);
    EXPECT_FALSE(App().cNetwork.GetServiceProvidersEnumerated());
    m_connection.OnAsyncTick();
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_WAIT_POPUP);
    // Frame: 1 -> 0, the providers enumerated; tick: the wait goes, input comes on and the
    // last protocol is back.
    m_connection.OnSyncTick();
    EXPECT_EQ(m_connection.m_nStartCountdown.load(), 0);
    EXPECT_TRUE(App().cNetwork.GetServiceProvidersEnumerated());
    // Reaching 0 on the frame leaves the pop-up standing; closing it is the tick's work, so the
    // wait is still on top here and gone only after the next call.
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_WAIT_POPUP);
    m_connection.OnAsyncTick();
    EXPECT_EQ(m_connection.m_nStartCountdown.load(), -1);
    EXPECT_EQ(m_connection.GetTopPopup(), nullptr);
    EXPECT_EQ(m_connection.m_bInputEnabled, 1);
    EXPECT_EQ(App().m_bFirstConnection, 0);
    EXPECT_EQ(m_connection.m_nProtocol, 2);
    EXPECT_EQ(m_connection.GetSelectedProviderType(), 8);
    EXPECT_FALSE(CScreenConnection::GetInterfaceSoundsOn());
    // A later entry shows the wait again, and the interface sounds play from then on.
    m_connection.PrepareEntry();
    // The first PrepareEntry left input off, this one leaves it on: m_bFirstConnection went to 0
    // when start-up ended, and that state carries over to later entries.
    EXPECT_EQ(m_connection.m_bInputEnabled, 1);
    m_connection.OnActivate();
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_WAIT_POPUP);
    EXPECT_TRUE(CScreenConnection::GetInterfaceSoundsOn());
    m_connection.OnSyncTick();
    m_connection.OnSyncTick();
    // Two frames in a row followed by one tick are enough. The tick looks at the countdown's value
    // and does not need to have seen each step of it.
    m_connection.OnAsyncTick();
    EXPECT_EQ(m_connection.GetTopPopup(), nullptr);
}

// The first tick after activation chooses what plays from the files in the data folder. A logo
// that opens plays first with the other movies queued behind it, otherwise the intro plays alone,
// and with neither file the projector stays without a movie.
TEST_F(CScreenConnectionPanels, FirstTickMoviesByTheFilesPresent)
{
    // bLogo and bIntro say which files are written, pszPlayed is the movie current after the first
    // tick and asQueued what waits behind it. In the first row KWOR and VENDLOGO are queued
    // although no such files are written, so the queue is not filtered by what is on disk.
    const struct {
        const char* pszName;
        bool bLogo, bIntro;
        const char* pszPlayed;
        std::vector<std::string> asQueued;
    } aCases[] = {
        {"logo and intro", true, true, "ASHLOGO", {"KWOR", "VENDLOGO", "INTRO"}},
        {"intro only", false, true, "INTRO", {}},
        {"neither", false, false, "", {}},
        {"a logo that does not open, and intro", true, true, "INTRO", {}},
    };
    const fs::path data = m_app.Folder().Path() / "data";
    // The alias makes HD0: stand for the fixture's own folder, so the movie files written below
    // are the ones the screen finds.
    App().m_lAliases.AddAlias(new CAliasEntry(CString("HD0:=") + m_app.Folder().Path().string().c_str() + "/"));
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The folder is emptied for each case; otherwise the logo of the first row would still be
        // there for the "intro only" row.
        fs::remove_all(data);
        fs::create_directories(data);
        // The broken logo is recognised by the words in the case's name. Renaming that row without
        // changing this line would write a logo that opens, and ASHLOGO would play instead of
        // INTRO.
        const bool bBrokenLogo = std::string(c.pszName).find("does not open") != std::string::npos;
        if (c.bLogo && bBrokenLogo)
            std::ofstream(data / "ashlogo.mve") << "logo";
        else if (c.bLogo)
            ASSERT_TRUE(fixtures::WriteMovieFile("frames 2\nsilent\n", (data / "ashlogo.mve").string()));
        if (c.bIntro)
            ASSERT_TRUE(fixtures::WriteMovieFile("frames 2\nsilent\n", (data / "INTRO.MVE").string()));
        // Each case needs a new screen, because the choice of movies belongs to a screen's first
        // activation and is not made again on the same object. The application's pointer has to
        // follow it, as the code under test reaches the screen through App().
        CScreenConnection connection;
        connection.pVidMode = nullptr;
        App().m_pScreenConnection = &connection;
        connection.OnInitialize();
        // The projector outlives the loop. Playing NONE clears the current movie, so the "neither"
        // row cannot pass or fail on what the row before it left behind.
        m_projector.PlayMovie(CResRef("NONE"));
        connection.PrepareEntry();
        connection.OnActivate();
        connection.OnAsyncTick();
        EXPECT_EQ(m_projector.GetCurrentMovie(), CResRef(c.pszPlayed));
        std::vector<std::string> asQueued;
        for (const CResRef& movie : m_projector.GetQueue())
            asQueued.push_back(movie.FormatResRef().Str());
        EXPECT_EQ(asQueued, c.asQueued);
        // Without movies the wait closes when the providers are known.
        connection.OnSyncTick();
        connection.OnSyncTick();
        connection.OnAsyncTick();
        EXPECT_EQ(connection.GetTopPopup(), nullptr);
        // The local screen is destroyed at the end of this pass, so the application's pointer goes
        // back to the fixture's screen first.
        App().m_pScreenConnection = &m_connection;
    }
}

// The free-space check runs on the first tick, ahead of the choice of movies. When it fails, the
// question box is raised, the wait pop-up is closed and no movie starts, although an intro lies in
// the data folder.
TEST_F(CScreenConnectionPanels, TooLittleFreeSpaceClosesBeforeAnyMovie)
{
    App().m_lAliases.AddAlias(new CAliasEntry(CString("HD0:=") + m_app.Folder().Path().string().c_str() + "/"));
    fs::create_directories(m_app.Folder().Path() / "data");
    // The content is no real movie, yet the passing rows expect INTRO to become current. A logo,
    // by contrast, has to open before it is chosen.
    std::ofstream(m_app.Folder().Path() / "data" / "intro.mve") << "intro";
    // Two limits hold together: at least 1500 blocks and at least 5,000,000 bytes. 1499 blocks of
    // 65536 are 98,238,464 bytes and still fail on the count, while 4,999,999 blocks of one byte
    // fail on the bytes. The 4 GB row is 1,310,720 blocks of 4096, or 5,368,709,120 bytes, more
    // than 32 bits hold. Space that cannot be read counts as too little, whatever the numbers say.
    const struct {
        const char* pszName;
        uint64_t nBlocks, nSize;
        bool bReadable, bPasses;
    } aCases[] = {
        {"1499 blocks", 1499, 65536, true, false},
        {"1500 blocks", 1500, 65536, true, true},
        {"4,999,999 bytes", 4999999, 1, true, false},
        {"5,000,000 bytes", 5000000, 1, true, true},
        {"more than 4 GB", (5ull << 30) / 4096, 4096, true, true},
        {"unreadable", 1000000, 4096, false, false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CConnectionSources::FreeBlocks() = c.nBlocks;
        CConnectionSources::BlockSize() = c.nSize;
        CConnectionSources::Readable() = c.bReadable;
        // The application object is shared by the rows, so the last question is cleared; otherwise
        // a passing row would see the box raised by a failing one.
        App().m_nQuestionStrRef = 0;
        m_projector.PlayMovie(CResRef("NONE"));
        CScreenConnection connection;
        connection.pVidMode = nullptr;
        App().m_pScreenConnection = &connection;
        connection.OnInitialize();
        connection.PrepareEntry();
        connection.OnActivate();
        connection.OnAsyncTick();
        // The first activation is used up whether the check passes or not, so a later tick of the
        // same screen does not raise the box again.
        EXPECT_EQ(connection.m_bFirstActivation, 0);
        if (c.bPasses) {
            EXPECT_EQ(App().m_nQuestionStrRef, 0);
            EXPECT_EQ(m_projector.GetCurrentMovie(), CResRef("INTRO"));
        } else {
            EXPECT_EQ(App().m_nQuestionStrRef, (int)CSCREENCONNECTION_STRREF_NO_DISK_SPACE);
            EXPECT_EQ(App().m_nQuestionBoxType, 16);
            EXPECT_TRUE(m_projector.GetCurrentMovie().IsEmpty());
            EXPECT_EQ(connection.GetTopPopup(), nullptr);
        }
        App().m_pScreenConnection = &m_connection;
    }
}

TEST_F(CScreenConnectionPanels, TheLocalHourPicksDayOrNight)
{
    // Day runs from 7 to 17 inclusive. The rows sit on both edges: 6 is night and 7 day, 17 still
    // day and 18 night, with midnight and noon as the middles.
    const struct {
        int nHour;
        const char* pszMosaic;
    } aCases[] = {{6, "STARTN"}, {7, "START"}, {17, "START"}, {18, "STARTN"}, {0, "STARTN"}, {12, "START"}};
    for (const auto& c : aCases) {
        CConnectionSources::Hour() = c.nHour;
        m_connection.UpdateMainPanel();
        EXPECT_EQ(Panel(0)->m_cBackground.m_cResMosaic.GetResRef(), CResRef(c.pszMosaic)) << c.nHour;
        // m_bNight must agree with the picture, since both come out of the same UpdateMainPanel
        // call.
        EXPECT_EQ(m_connection.m_bNight.load(), CResRef(c.pszMosaic) == CResRef("STARTN") ? 1 : 0) << c.nHour;
    }
}

TEST_F(CScreenConnectionPanels, MessageKindsShowTheirPopupAndAnswer)
{
    StartUp();
    // Pop-up 19 is a notice without buttons, 20 has one button and 22 two; (DWORD)-1 stands for a
    // button that is not there. bDismissedBy0 says whether the first answer closes the pop-up,
    // which is false for the notices, as they have nothing to answer with.
    const struct {
        LONG nKind;
        DWORD nPopup;
        DWORD nText;
        DWORD aButtons[2];
        bool bDismissedBy0;
    } aCases[] = {
        {0, 20, 10803, {11973, (DWORD)-1}, true}, {1, 20, 18986, {11973, (DWORD)-1}, true},
        {2, 20, 20692, {11973, (DWORD)-1}, true}, {3, 19, 20273, {(DWORD)-1, (DWORD)-1}, false},
        {4, 19, 20274, {(DWORD)-1, (DWORD)-1}, false}, {5, 19, 20275, {(DWORD)-1, (DWORD)-1}, false},
        {6, 20, 20276, {11973, (DWORD)-1}, true}, {7, 22, 20624, {20625, 13727}, true},
        {8, 20, 20681, {11973, (DWORD)-1}, true}, {9, 22, 19532, {15417, 13727}, true},
        {10, 20, 37437, {11973, (DWORD)-1}, true},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nKind);
        // The message is set before the pop-up is summoned, so that its text and button captions
        // are there to be shown.
        m_connection.SetMessage(c.nKind, c.nText, c.aButtons[0], c.aButtons[1]);
        m_connection.SummonPopup(c.nPopup);
        ASSERT_EQ(m_connection.GetTopPopupId(), c.nPopup);
        EXPECT_EQ(Text(c.nPopup), FetchString(c.nText));
        EXPECT_FALSE(Panel(0)->m_bActive);
        // Control ids of the answers start at 1 while answers count from 0, so answer n is button
        // n + 1.
        for (int n = 0; n < m_connection.m_nMessageButtons; ++n)
            EXPECT_EQ(Button(c.nPopup, (DWORD)n + 1)->m_sText, FetchString(c.aButtons[n])) << n;
        // Enter answers with the first button.
        m_connection.GetCapturedKeyFlags()[0] = VK_RETURN;
        m_connection.OnKeyDown(1);
        EXPECT_EQ(m_connection.GetTopPopup() == nullptr, c.bDismissedBy0);
        // Of the two questions, 7 and 9, the first answer of 9 alone asks the program to quit.
        EXPECT_EQ(m_connection.m_bQuitRequest.load(), c.nKind == 9 ? 1 : 0);
        m_connection.m_bQuitRequest = 0;
        // The notices of kinds 3, 4 and 5 are still open after Enter. Closing everything here
        // gives the main panel back its activity, which the next row expects to lose again.
        m_connection.DismissAllPopups();
        EXPECT_TRUE(Panel(0)->m_bActive);
    }
    // The second answer of a question only closes it.
    m_connection.SetMessage(9, 19532, 15417, 13727);
    m_connection.SummonPopup(22);
    m_connection.OnMessageButtonClick(1);
    EXPECT_EQ(m_connection.GetTopPopup(), nullptr);
    EXPECT_EQ(m_connection.m_bQuitRequest.load(), 0);
}

// ArmPopup takes one reason per call and clears the flag it used: the version mismatch, then the
// removal by the host, and the plain session end when neither flag is set. Each pop-up is closed
// before the next call so that the new one can be told from the old.
TEST_F(CScreenConnectionPanels, ArmPopupShowsAMismatchOnceThenTheSessionEnd)
{
    StartUp();
    CTarsenMessage& session = App().m_cTarsenMessage;
    session.m_bVersionMismatch = 1;
    session.m_nVersionMismatchKind = 9; // an unknown kind: no text
    // The remote version carries two control bytes. With an unknown mismatch kind nothing of it
    // may reach the pop-up, whose text stays empty.
    session.m_sRemoteVersion = "v2\x01\x02";
    m_connection.ArmPopup();
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_VERSION_POPUP);
    EXPECT_TRUE(Text(CSCREENCONNECTION_VERSION_POPUP).IsEmpty());
    EXPECT_EQ(session.m_bVersionMismatch, 0);
    m_connection.OnDoneButtonClick();
    EXPECT_EQ(m_connection.GetTopPopup(), nullptr);
    // A player the host removed is told so, once.
    session.m_bRemovedByHost = 1;
    m_connection.ArmPopup();
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
    EXPECT_EQ(m_connection.m_nMessageText, CSCREENCONNECTION_STRREF_REMOVED);
    EXPECT_EQ(session.m_bRemovedByHost, 0);
    m_connection.OnDoneButtonClick();
    // Both flags are spent by now, so this third call falls through to the session-ended message
    // with text 10803.
    m_connection.ArmPopup();
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
    EXPECT_EQ(m_connection.m_nMessageText, CSCREENCONNECTION_STRREF_SESSION_ENDED);
    EXPECT_EQ(Text(CSCREENCONNECTION_MESSAGE_POPUP), FetchString(10803));
}

// Every pop-up a player can answer closes by Escape and by its Cancel; the protocol pop-up
// each time with the protocol it opened with, whatever was picked in it. The wait notice has
// no Cancel: it closes when what it waits for ends.
TEST_F(CScreenConnectionPanels, EveryPopupClosesByEscapeAndByCancel)
{
    StartUp();
    const LONG nInUse = m_connection.m_nProtocol;
    const DWORD aPopups[] = {CSCREENCONNECTION_PROTOCOL_POPUP,    CSCREENCONNECTION_ADDRESS_POPUP,
                             CSCREENCONNECTION_CREATE_POPUP,      CSCREENCONNECTION_PASSWORD_POPUP,
                             CSCREENCONNECTION_PLAYER_NAME_POPUP, CSCREENCONNECTION_SESSIONS_POPUP,
                             CSCREENCONNECTION_PHONE_POPUP,       CSCREENCONNECTION_MESSAGE_POPUP,
                             CSCREENCONNECTION_QUESTION_POPUP,    CSCREENCONNECTION_VERSION_POPUP};
    for (const DWORD nPopup : aPopups) {
        for (const bool bEscape : {true, false}) {
            SCOPED_TRACE(std::to_string(nPopup) + (bEscape ? " Escape" : " Cancel"));
            // The message and question pop-ups show what was set last, so it is set again on each
            // pass; the other pop-ups in the list do not depend on it.
            m_connection.SetMessage(7, 20624, 20625, 13727);
            m_connection.SummonPopup(nPopup);
            ASSERT_EQ(m_connection.GetTopPopupId(), nPopup);
            if (nPopup == CSCREENCONNECTION_PROTOCOL_POPUP) {
                // The argument is a toggle's id, not a protocol: 10 is none and 1 is TCP/IP, which
                // is protocol 2. Picking the one not in use guarantees a change, so that the
                // restore checked below has something to undo.
                m_connection.OnProtocolChoice(nInUse == 2 ? 10 : 1);
                EXPECT_NE(m_connection.m_nProtocol, nInUse);
            }
            if (bEscape) {
                m_connection.GetCapturedKeyFlags()[0] = VK_ESCAPE;
                m_connection.OnKeyDown(1);
            } else {
                m_connection.OnCancelButtonClick();
            }
            EXPECT_EQ(m_connection.GetTopPopup(), nullptr);
            EXPECT_TRUE(Panel(0)->m_bActive);
            EXPECT_EQ(m_connection.m_nProtocol, nInUse);
            // Should a pop-up fail to close, this keeps it from standing under the next one and
            // failing the rest of the list as well.
            m_connection.DismissAllPopups();
        }
    }
}

TEST_F(CScreenConnectionPanels, LeavingClosesEveryPopup)
{
    StartUp();
    m_connection.SummonPopup(CSCREENCONNECTION_PROTOCOL_POPUP);
    // A message over it, then the screen is left: both close and the loop ends.
    m_connection.SetMessage(1, 18986, 11973);
    // Two pop-ups are stacked on purpose: a leave that closed only the top one would still show
    // the protocol pop-up afterwards.
    m_connection.SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
    m_connection.OnLeave();
    EXPECT_EQ(m_connection.GetTopPopup(), nullptr);
    EXPECT_TRUE(Panel(0)->m_bActive);
    // Escape and Enter with nothing open do nothing; nothing goes through while input is off.
    m_connection.GetCapturedKeyFlags()[0] = VK_ESCAPE;
    m_connection.OnKeyDown(1);
    // With input off the Escape put in slot 0 above must not reach the pop-up, so the message
    // stays on top after OnKeyDown.
    m_connection.m_bInputEnabled = 0;
    m_connection.SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
    m_connection.OnKeyDown(1);
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
}

TEST_F(CScreenConnectionPanels, CommandLineAndProtocolSetTheButtons)
{
    const auto enabled = [&](DWORD nId) { return Button(0, nId)->m_bEnabled != FALSE; };
    // The flag is set before StartUp, which then ends with TCP/IP chosen (provider type 8) without
    // a protocol in the settings. For a host, buttons 2 and 7 stay usable and 0, 11 and 3 are off;
    // for a joiner only 11 of these is on.
    App().m_bLaunchHost = 1;
    StartUp();
    EXPECT_EQ(m_connection.GetSelectedProviderType(), 8);
    for (DWORD nId : {0u, 11u, 3u})
        EXPECT_FALSE(enabled(nId)) << nId;
    EXPECT_TRUE(enabled(2));
    EXPECT_TRUE(enabled(7));
    App().m_bLaunchHost = 0;
    App().m_bLaunchJoin = 1;
    // UpdateMainPanel works the buttons out again from the present flags, provider and saves, so a
    // changed flag needs this call and no new start-up.
    m_connection.UpdateMainPanel();
    for (DWORD nId : {0u, 2u, 7u, 3u})
        EXPECT_FALSE(enabled(nId)) << nId;
    EXPECT_TRUE(enabled(11));
    App().m_bLaunchJoin = 0;
    // A readable quick save: quick load only with the protocol none.
    fixtures::SaveFolderDescription save;
    save.sName = CSCREENCONNECTION_QUICK_SAVE;
    ASSERT_TRUE(fixtures::WriteSaveFolder((m_app.Folder().Path() / "mpsave").string(),
                                          (m_app.Folder().Path() / "outside").string(), save, nullptr));
    m_connection.UpdateMainPanel();
    EXPECT_FALSE(enabled(3));
    // Provider 0 is the protocol none. It turns quick load on now that a save exists, and turns 11
    // off, since that button needs a network protocol.
    App().cNetwork.SelectServiceProvider(0);
    m_connection.UpdateMainPanel();
    EXPECT_TRUE(enabled(3));
    EXPECT_FALSE(enabled(11));
}

TEST_F(CScreenConnectionPanels, TheCacheCheckBlocksOnlyNetworkGamesBelow175MB)
{
    StartUp();
    CResCache* pCache = App().cDimm.m_pResCache;
    ASSERT_NE(pCache, nullptr);
    // The limit is 175 and applies with a network provider: 174 is refused, 175 passes, and 125
    // passes as well with provider 0.
    const struct {
        int nProvider;
        const char* pszMegabytes;
        bool bBlocked;
    } aCases[] = {{0, "125", false}, {1, "174", true}, {1, "175", false}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszMegabytes);
        WritePrivateProfileStringA("Config", "CacheSize", c.pszMegabytes, Ini().c_str());
        // The cache takes its size from the settings when it is initialised, so InitCache has to
        // follow the write or the former size would be judged.
        pCache->InitCache(CString());
        App().cNetwork.SelectServiceProvider(c.nProvider);
        EXPECT_EQ(m_connection.CheckCacheForNetwork() == FALSE, c.bBlocked);
        EXPECT_EQ(m_connection.GetTopPopupId(), c.bBlocked ? CSCREENCONNECTION_MESSAGE_POPUP : (DWORD)-1);
        if (c.bBlocked) {
            EXPECT_EQ(Text(CSCREENCONNECTION_MESSAGE_POPUP), FetchString(20692));
        }
        m_connection.DismissAllPopups();
    }
}

TEST_F(CScreenConnectionPanels, NewGameHostsASinglePlayerSession)
{
    StartUp();
    ASSERT_EQ(m_connection.m_nProtocol, 0);
    App().SelectEngine(&m_connection);
    // With the protocol none the click does the whole job: no frame or tick runs between it and
    // the checks below, where the session is already open, its player created and the next screen
    // active.
    Button(0, CSCREENCONNECTION_NEW_GAME_BUTTON)->OnLButtonClick(0, 0);
    CNetwork& network = App().cNetwork;
    EXPECT_TRUE(network.GetSessionOpen());
    EXPECT_TRUE(network.GetSessionHosting());
    EXPECT_EQ(network.GetLocalSessionName(), "Session");
    EXPECT_FALSE(network.m_bSessionPasswordSet);
    EXPECT_EQ(network.GetLocalSessionFlags(), 0x40u);
    CString sPlayer;
    network.GetPlayerName(0, sPlayer);
    EXPECT_EQ(sPlayer, "Player");
    EXPECT_EQ(m_create.m_nCreationMode, CSCREENCREATECHAR_MODE_NONE);
    EXPECT_EQ(Game().m_bNewGame, 1);
    EXPECT_EQ(Game().m_aWorldMaps[0].GetMapCount(), 1u);
    CMultiplayerSettings& settings = Game().m_cMultiplayerSettings;
    EXPECT_EQ(settings.GetArbitrationLockStatus(), 1);
    // The host's own player is marked ready at once, while none of the six character slots belongs
    // to a player other than 0 yet.
    EXPECT_TRUE(settings.IsPlayerReady(network.m_nLocalPlayerId.load()));
    for (int nSlot = 0; nSlot < 6; ++nSlot)
        EXPECT_EQ(settings.GetCharacterControlledByPlayer(nSlot), 0);
    EXPECT_EQ(App().GetActiveEngine(), &m_single);
    EXPECT_EQ(m_single.m_nScreenMode, CSCREENSINGLEPLAYER_MODE_FORMATION);
    // With the protocol none nothing of the session reaches the settings file.
    char szValue[32] = {};
    GetPrivateProfileStringA("Multiplayer", "Session Name", "", szValue, sizeof(szValue), Ini().c_str());
    EXPECT_STREQ(szValue, "");
}

TEST_F(CScreenConnectionPanels, APlainPasswordInTheSettingsIsTakenOnceAndRemoved)
{
    WritePrivateProfileStringA("Multiplayer", "Session Password", "plain", Ini().c_str());
    CScreenConnection connection;
    connection.pVidMode = nullptr;
    App().m_pScreenConnection = &connection;
    connection.OnInitialize();
    char szValue[32] = {};
    // The default "gone" comes back only when the key is missing. A key that was merely emptied
    // would give an empty string, so this tells removal from blanking.
    GetPrivateProfileStringA("Multiplayer", "Session Password", "gone", szValue, sizeof(szValue), Ini().c_str());
    EXPECT_STREQ(szValue, "gone");
    // It still fills the password field of the create-session pop-up.
    connection.m_nProtocol = 2;
    connection.SummonPopup(CSCREENCONNECTION_CREATE_POPUP);
    auto* pEdit = dynamic_cast<CUIControlEdit*>(
        connection.m_cUIManager.GetPanel(CSCREENCONNECTION_CREATE_POPUP)->GetControl(CSCREENCONNECTION_PASSWORD_EDIT));
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetText(), "plain");
    connection.DismissAllPopups();
    App().m_pScreenConnection = &m_connection;
}

TEST_F(CScreenConnectionPanels, QuickLoadWithoutAPlayableSaveSaysSoAndClosesTheSession)
{
    StartUp();
    App().SelectEngine(&m_connection);
    // No save folder has been written yet. The session opened for the load must not outlive the
    // failure, or the screen would be left hosting a game that never started.
    m_connection.HostSessionForLoad(TRUE);
    EXPECT_EQ(m_connection.GetTopPopupId(), CSCREENCONNECTION_MESSAGE_POPUP);
    EXPECT_EQ(Text(CSCREENCONNECTION_MESSAGE_POPUP), FetchString(37437));
    EXPECT_FALSE(App().cNetwork.GetSessionOpen());
    EXPECT_EQ(App().GetActiveEngine(), &m_connection);
    // A quick save read whole that holds no party is loaded and refused with the load's box:
    // the session closes again and the connection screen stays, with no world to go on to.
    m_connection.DismissAllPopups();
    fixtures::SaveFolderDescription save;
    // Only the backup name exists on disk, so the load has to fall back to it; m_sSaveGame shows
    // below which of the two names was taken.
    save.sName = CSCREENCONNECTION_QUICK_SAVE_BACKUP;
    ASSERT_TRUE(fixtures::WriteSaveFolder((m_app.Folder().Path() / "mpsave").string(),
                                          (m_app.Folder().Path() / "outside").string(), save, nullptr));
    // The text of the refusal box arrives on the error stream, which is captured around this one
    // call so that the log holds nothing of the start-up.
    testing::internal::CaptureStderr();
    m_connection.HostSessionForLoad(TRUE);
    const std::string sLog = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Game().m_sSaveGame, CSCREENCONNECTION_QUICK_SAVE_BACKUP);
    EXPECT_NE(sLog.find("cannot be loaded:\nit holds no party."), std::string::npos) << sLog;
    EXPECT_FALSE(Game().m_bGameRunning);
    EXPECT_FALSE(App().cNetwork.GetSessionOpen());
    EXPECT_EQ(App().GetActiveEngine(), &m_connection);
}

TEST(CScreenConnection, SettingsAreCleanedAndBounded)
{
    // Outer spaces are trimmed and inner ones kept. Control characters go, but only the byte
    // itself: of an escape sequence the printable "[31m" stays. The result is cut to 64
    // characters, so the last row's 70 lose their final six.
    const struct {
        const char* pszIn;
        const char* pszOut;
    } aCases[] = {
        {"  Inn of the Keys  ", "Inn of the Keys"},
        {"a\tb\nc\x1b[31m", "abc[31m"},
        {"\x7f\x01", ""},
        {"0123456789012345678901234567890123456789012345678901234567890123456789", "0123456789012345678901234567890123456789012345678901234567890123"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CScreenConnection::CleanSetting(c.pszIn), c.pszOut) << c.pszIn;
}

// The sample's refusal of another frame rate names the setting a player changes to join.
TEST(CScreenConnection, TheFrameRateRefusalNamesItsSetting)
{
    std::vector<fixtures::TlkEntry> aTexts;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseTlkTable(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt"), aTexts,
                                        &sError))
        << sError;
    // The size is asserted first because entry 1614 is read next; a shorter table ends the test
    // here instead of indexing past its end.
    ASSERT_GT(aTexts.size(), 1614u);
    EXPECT_NE(aTexts[1614].sText.find("\"Maximum Frame Rate\""), std::string::npos) << aTexts[1614].sText;
}
