// The launch of a network game through the program: two copies of the sample on 127.0.0.1,
// headless and driven by replayed input. The host fills its rows from the sample's character
// files through the creation screen's import, readies them and presses Done; both copies load
// the host's save and stand in AR0100 with the same party. Then the client dies during the
// launch and the host enters the world alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/SessionCopies.h"

namespace fs = std::filesystem;

namespace {

// The window is 800 x 600. The connection screen's new game and pop-up 6's create
// (tools/sample/archives/GUICONN.panels); on the multiplayer screen (GUIMP.panels) a row's
// character cell at (315, 51 + 70 row) and its ready mark at (35, 51 + 70 row), the character
// pop-up's create at (290, 280), Done at (710, 550); on the creation screen (GUICG.panels) the
// steps at (100, 60 + 50 step), import at (250, 560), accept at (710, 560), a pop-up's done at
// (460, 465) and the import list's lines from (200, 125) down.
constexpr int LAUNCHRUN_ROW_STEP = 70;
constexpr int LAUNCHRUN_DONE_X = 460, LAUNCHRUN_DONE_Y = 465;

// A character file imported into the row through the creation screen: the row's cell, create,
// import, the file's line and done; the appearance and name steps taken as they stand; accept.
bool ImportIntoRow(CSessionCopy& host, int nRow, int nListY, const std::string& sFile)
{
    const std::pair<int, int> done{LAUNCHRUN_DONE_X, LAUNCHRUN_DONE_Y};
    return host.SendOnce(SessionCopyClick(315, 51 + LAUNCHRUN_ROW_STEP * nRow), "Multiplayer screen: pop-up 3") &&
           host.SendOnce(SessionCopyClick(290, 280), "Creation screen: step 0") &&
           host.SendOnce(SessionCopyClick(250, 560), "Character files: 3 in") &&
           host.SendOnce(SessionCopyClicks({{200, nListY}, done}), "Character \"" + sFile + "\" imported") &&
           host.SendOnce(SessionCopyClicks({{100, 360}, done, done}), "Creation screen: step 7") &&
           host.SendOnce(SessionCopyClicks({{100, 410}, done}), "Creation screen: step 8") &&
           host.SendOnce(SessionCopyClick(710, 560), "Multiplayer screen (mode 1)");
}

bool ReadyRow(CSessionCopy& host, int nRow)
{
    return host.SendOnce(SessionCopyClick(35, 51 + LAUNCHRUN_ROW_STEP * nRow),
                          "Multiplayer screen: slot " + std::to_string(nRow) + " ready\n");
}

// True once the last pause line of the copy's log says sState ("paused" or "unpaused"), or
// there is none and sState is "unpaused", within nSeconds.
bool PauseStateBecomes(const CSessionCopy& copy, const std::string& sState, int nSeconds)
{
    return WaitForRun(
        [&] {
            const std::string sLog = copy.ReadLog();
            const size_t nPaused = sLog.rfind("World screen: paused by");
            const size_t nUnpaused = sLog.rfind("World screen: unpaused by");
            const bool bPaused = nPaused != std::string::npos && (nUnpaused == std::string::npos || nPaused > nUnpaused);
            return bPaused == (sState == "paused");
        },
        nSeconds);
}

// Photographs of a copy's window (at (112, 84) on its display), the area above the command
// panel: the ground left of the party, and the party's place (Aria and Brand stand at (320, 240)
// and (350, 240) of AR0100, which the view shows around (400, 218)).
constexpr int LAUNCHRUN_GROUND_X = 202, LAUNCHRUN_GROUND_Y = 114, LAUNCHRUN_GROUND_W = 140, LAUNCHRUN_GROUND_H = 150;
constexpr int LAUNCHRUN_PARTY_X = 500, LAUNCHRUN_PARTY_Y = 282, LAUNCHRUN_PARTY_W = 60, LAUNCHRUN_PARTY_H = 40;

int GroundColours(const CPlayedShot& shot)
{
    return shot.Colours(LAUNCHRUN_GROUND_X, LAUNCHRUN_GROUND_Y, LAUNCHRUN_GROUND_W, LAUNCHRUN_GROUND_H);
}

// The pixels of the party's place in the sample figures' red (their clothes' first colour row,
// tinted by the night), which neither the ground's blue, the selection circles nor the black of
// the fog has.
int BodyPixels(const CPlayedShot& shot)
{
    int nBody = 0;
    for (int y = LAUNCHRUN_PARTY_Y; y < LAUNCHRUN_PARTY_Y + LAUNCHRUN_PARTY_H; ++y)
        for (int x = LAUNCHRUN_PARTY_X; x < LAUNCHRUN_PARTY_X + LAUNCHRUN_PARTY_W; ++x) {
            const unsigned c = shot.At(x, y);
            const unsigned r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
            nBody += r >= 40 && r < 200 && r > 2 * g && r > b;
        }
    return nBody;
}

// Whether a person is drawn where a keeper of AR0100 stands (the merchant, the priest and the
// landlady at (480, 176), (660, 106) and (260, 226) of the window): its figure (12 x 28 around
// its feet) holds more colours than the ground's two and the selection circle's one.
bool KeepersDrawn(const CPlayedShot& shot)
{
    for (const auto& at : {std::pair<int, int>{479, 175}, {659, 105}, {259, 225}})
        if (shot.Colours(112 + at.first - 6, 84 + at.second - 14, 12, 28) <= 4)
            return false;
    return true;
}

// The copy's photograph once bSeen holds for it, within nSeconds; the last one taken.
CPlayedShot ShootUntil(const CSessionCopy& copy, const std::function<bool(const CPlayedShot&)>& bSeen, int nSeconds = 60)
{
    CPlayedShot shot;
    CPlayedProgram::WaitFor([&] { shot = copy.Shoot(); return !shot.Empty() && bSeen(shot); }, nSeconds);
    return shot;
}

} // namespace

// The host imports Aria and Brand into rows 0 and 1. Enter before the rows are ready starts
// nothing (Done is not clickable yet); once both are ready the host's Done launches both
// copies: both name the same two members in AR0100, the client's temp folder holds the host's
// saved game file, and both exit 0. Both draw into windows: the client, which controls neither
// member and so sees through none of them, shows the explored ground half dark where the host
// shows it lit. Nothing either sends, from the rows' making on, is refused.
TEST(VKR2, TheHostsDoneLaunchesBothCopiesIntoTheStartArea)
{
    CSessionCopy host;
    CSessionCopy client;
    ASSERT_TRUE(SessionCopiesMake(host, client));
    ASSERT_TRUE(host.UseDisplay() && client.UseDisplay());
    ASSERT_TRUE(SessionCopiesJoin(host, client)) << SessionCopiesLogs(host, client);
    ASSERT_TRUE(ImportIntoRow(host, 0, 125, "ARIA")) << host.ReadLog();
    ASSERT_TRUE(ImportIntoRow(host, 1, 141, "BRAND")) << host.ReadLog();

    const size_t nBeforeEnter = host.ReadLog().size();
    ASSERT_TRUE(host.Play(SessionCopyKey(13))) << host.ReadLog();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(host.ReadLog().find("Launch: the host starts", nBeforeEnter), std::string::npos) << host.ReadLog();

    ASSERT_TRUE(ReadyRow(host, 0)) << host.ReadLog();
    ASSERT_TRUE(ReadyRow(host, 1)) << host.ReadLog();
    ASSERT_TRUE(host.SendOnce(SessionCopyClick(710, 550), "Launch: the host starts")) << host.ReadLog();
    EXPECT_TRUE(WaitForRunText(client.Log(), "Launch: a client starts", 180)) << client.ReadLog();
    for (const CSessionCopy* pCopy : {&host, &client}) {
        EXPECT_TRUE(WaitForRunText(pCopy->Log(), "Launch: 2 party members\n", 400)) << SessionCopiesLogs(host, client);
        const std::string sLog = pCopy->ReadLog();
        EXPECT_NE(sLog.find("Launch: slot 0 \"Aria\" in AR0100\n"), std::string::npos) << sLog;
        EXPECT_NE(sLog.find("Launch: slot 1 \"Brand\" in AR0100\n"), std::string::npos) << sLog;
    }
    // The start area's automatic save, the first the host makes with every player in the
    // world, waits for the client's answer and keeps it in the session.
    EXPECT_TRUE(WaitForRunText(host.Log(), "Save \"000000000-Auto-Save", 300)) << host.ReadLog();
    EXPECT_TRUE(PauseStateBecomes(host, "unpaused", 180)) << host.ReadLog();
    // The fog leaves the ground it darkens visible; black all over is ground never drawn.
    const CPlayedShot hostShot = ShootUntil(host, [](const CPlayedShot& shot) { return GroundColours(shot) > 1; });
    const CPlayedShot clientShot = ShootUntil(client, [](const CPlayedShot& shot) { return GroundColours(shot) > 1; });
    EXPECT_GT(GroundColours(hostShot), 1);
    EXPECT_GT(GroundColours(clientShot), 1);
    EXPECT_GT(BodyPixels(hostShot), 0);
    EXPECT_EQ(host.ReadLog().find("left slot"), std::string::npos) << host.ReadLog();
    EXPECT_EQ(client.ReadLog().find("Network: the session is lost"), std::string::npos) << client.ReadLog();
    const std::string sSaved = ReadFileBytes(host.Path() / "mpsave" / "default" / "VELKARA2.GAM");
    EXPECT_FALSE(sSaved.empty());
    EXPECT_TRUE(ReadFileBytes(client.Path() / "temp" / "VELKARA2.GAM") == sSaved);

    for (CSessionCopy* pCopy : {&host, &client}) {
        EXPECT_EQ(pCopy->Stop(), "0\n") << pCopy->ReadLog();
        EXPECT_EQ(pCopy->ReadLog().find("Assertion"), std::string::npos) << pCopy->ReadLog();
    }
    // Both machines name every creature alike once in the world, and the host tells of no
    // character it is still making: nothing the other sends is refused for an object it cannot
    // place.
    const std::string sHostLog = host.ReadLog();
    const std::string sClientLog = client.ReadLog();
    EXPECT_EQ(sHostLog.find(" refused: "), std::string::npos) << SessionCopiesLogs(host, client);
    ASSERT_NE(sClientLog.find("Launch: loaded"), std::string::npos) << sClientLog;
    EXPECT_EQ(sClientLog.find(" refused: "), std::string::npos) << SessionCopiesLogs(host, client);
}

// The client is killed while it fetches the host's save: its link goes silent, the host drops
// it at the link's time-out and enters the world alone, and exits 0. The host's client time-out
// is the shortest it takes, so the loaded wait ends soon either way.
TEST(VKR2, TheHostEntersTheWorldAloneWhenTheClientDiesDuringTheLaunch)
{
    CSessionCopy host;
    CSessionCopy client;
    ASSERT_TRUE(SessionCopiesMake(host, client, {{"Client Timeout", "31"}}));
    ASSERT_TRUE(SessionCopiesJoin(host, client)) << SessionCopiesLogs(host, client);
    ASSERT_TRUE(ImportIntoRow(host, 0, 125, "ARIA")) << host.ReadLog();
    ASSERT_TRUE(ReadyRow(host, 0)) << host.ReadLog();
    ASSERT_TRUE(host.SendOnce(SessionCopyClick(710, 550), "Launch: the host starts")) << host.ReadLog();
    ASSERT_TRUE(WaitForRunText(client.Log(), "Launch: a client starts", 180)) << client.ReadLog();
    client.Kill();
    EXPECT_TRUE(WaitForRunText(host.Log(), "Network: player \"Aria\" left slot 1", 300)) << host.ReadLog();
    EXPECT_TRUE(WaitForRunText(host.Log(), "Launch: 1 party members\n", 300)) << host.ReadLog();
    const std::string sLog = host.ReadLog();
    EXPECT_NE(sLog.find("Launch: slot 0 \"Aria\" in AR0100\n"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Launch: the session ended"), std::string::npos) << sLog;
    EXPECT_EQ(host.Stop(), "0\n") << host.ReadLog();
    EXPECT_EQ(host.ReadLog().find("Assertion"), std::string::npos) << host.ReadLog();
}

// Both copies launched as above, with the host's settings giving a joining player every
// permission and the host handing row 1 (Brand) to the client, which readies it. In the world
// the host's Space pauses both worlds; the client's rest key (Z) asks the host, which rests
// the party on both machines; the client's journal note (J, a click into the note field,
// "note" typed, Return) goes to the host, which adds it and gives it back. Then the host's
// member asks the innkeeper to end the journey: both copies leave the game, play the end movie
// and the credits and stand on the connection screen. Both exit 0. Both
// draw into windows, and the client, which sees through Brand, shows the ground, the two
// members' bodies and the bodies of the host's keepers as the host does.
TEST(VKR2, TwoLaunchedCopiesPauseRestAndWriteTheJournalTogether)
{
    CSessionCopy host;
    CSessionCopy client;
    ASSERT_TRUE(SessionCopiesMake(host, client, {{"Default Permissions", "11111111"}}));
    ASSERT_TRUE(host.UseDisplay() && client.UseDisplay());
    // Without the road's hostile conjurer, whose spells would keep the party from resting.
    for (const CSessionCopy* pCopy : {&host, &client})
        fs::remove(pCopy->Path() / "override" / "MAGE.BCS");
    ASSERT_TRUE(SessionCopiesJoin(host, client)) << SessionCopiesLogs(host, client);
    ASSERT_TRUE(ImportIntoRow(host, 0, 125, "ARIA")) << host.ReadLog();
    ASSERT_TRUE(ImportIntoRow(host, 1, 141, "BRAND")) << host.ReadLog();
    // Row 1's player cell opens the controller pop-up (panel 4 at (230, 130)); its second
    // player's button hands the row to the client, which then may ready it.
    ASSERT_TRUE(host.SendOnce(SessionCopyClick(175, 51 + LAUNCHRUN_ROW_STEP), "Multiplayer screen: pop-up 4"))
        << host.ReadLog();
    ASSERT_TRUE(host.Play(SessionCopyClick(400, 210))) << host.ReadLog();
    ASSERT_TRUE(ReadyRow(host, 0)) << host.ReadLog();
    ASSERT_TRUE(ReadyRow(client, 1)) << SessionCopiesLogs(host, client);
    // The client's ready is the host's to apply: the host applies it for the client's slot.
    ASSERT_TRUE(WaitForRunText(host.Log(), "Network: slot 1 ready at the request of player slot 1\n", 60))
        << SessionCopiesLogs(host, client);
    ASSERT_TRUE(host.SendOnce(SessionCopyClick(710, 550), "Launch: the host starts")) << host.ReadLog();
    for (const CSessionCopy* pCopy : {&host, &client})
        ASSERT_TRUE(WaitForRunText(pCopy->Log(), "Launch: 2 party members\n", 400)) << SessionCopiesLogs(host, client);

    // The start area's automatic save pauses both worlds for its while; once both run again the
    // host's Space pauses them, and the client's world stops at the host's word.
    ASSERT_TRUE(WaitForRunText(host.Log(), "Save \"000000000-Auto-Save", 300)) << host.ReadLog();
    for (const CSessionCopy* pCopy : {&host, &client})
        ASSERT_TRUE(PauseStateBecomes(*pCopy, "unpaused", 180)) << pCopy->ReadLog();
    for (const CSessionCopy* pCopy : {&host, &client}) {
        SCOPED_TRACE(pCopy == &host ? "host" : "client");
        const CPlayedShot shot = ShootUntil(
            *pCopy, [](const CPlayedShot& s) { return GroundColours(s) > 1 && BodyPixels(s) > 0 && KeepersDrawn(s); });
        EXPECT_GT(GroundColours(shot), 1);
        EXPECT_GT(BodyPixels(shot), 0);
        EXPECT_TRUE(KeepersDrawn(shot));
    }
    ASSERT_TRUE(host.Play(SessionCopyKey(32, 30))) << host.ReadLog();
    EXPECT_TRUE(PauseStateBecomes(host, "paused", 180)) << host.ReadLog();
    EXPECT_TRUE(PauseStateBecomes(client, "paused", 180)) << client.ReadLog();
    EXPECT_NE(client.ReadLog().rfind("World screen: paused by \"Host\""), std::string::npos) << client.ReadLog();

    // The client's rest: the host rests the party and tells the client.
    EXPECT_TRUE(client.SendOnce(SessionCopyKey(90, 30), "Rest: the host rests the party")) << SessionCopiesLogs(host, client);
    EXPECT_TRUE(WaitForRunText(host.Log(), " ticks pass; the clock went from ", 60)) << host.ReadLog();

    // The client's note: the host adds it for the client's member (mask 0x02) and gives it back.
    EXPECT_TRUE(client.SendOnce(SessionCopyKey(74, 30), "Journal screen: chapter 1")) << client.ReadLog();
    EXPECT_TRUE(client.SendOnce("+30 move 300 490\n+31 left down 300 490\n+33 left up 300 490\n"
                                 "+40 key 78 down\n+41 key 78 up\n+42 key 79 down\n+43 key 79 up\n"
                                 "+44 key 84 down\n+45 key 84 up\n+46 key 69 down\n+47 key 69 up\n"
                                 "+50 key 13 down\n+52 key 13 up\n",
                                 "Journal screen: a note added to chapter 1"))
        << client.ReadLog();
    for (const CSessionCopy* pCopy : {&host, &client})
        EXPECT_TRUE(WaitForRunText(pCopy->Log(), "Journal: a note of 4 characters added to chapter 1 for mask 0x02",
                                       60))
            << SessionCopiesLogs(host, client);

    EXPECT_EQ(host.ReadLog().find("left slot"), std::string::npos) << host.ReadLog();
    EXPECT_EQ(client.ReadLog().find("Network: the session is lost"), std::string::npos) << client.ReadLog();

    // The host's world runs again and its member talks to the innkeeper (at (330, 176) of the
    // window), whose sixth reply ends the journey: both machines leave the game, play the end
    // movie and the credits, and the client hears on the connection screen that the session ended.
    ASSERT_TRUE(host.Play(SessionCopyKey(32, 30))) << host.ReadLog();
    ASSERT_TRUE(PauseStateBecomes(host, "unpaused", 180)) << host.ReadLog();
    EXPECT_TRUE(host.SendOnce(SessionCopyClick(330, 176), "Dialogue: Innkeeper says \"Welcome", 240)) << host.ReadLog();
    EXPECT_TRUE(host.SendOnce(SessionCopyKey(54, 10), "Projector: END\n", 120)) << SessionCopiesLogs(host, client);
    for (const CSessionCopy* pCopy : {&host, &client})
        EXPECT_TRUE(WaitForRunText(pCopy->Log(), "Projector: CREDITS\n", 120)) << SessionCopiesLogs(host, client);
    EXPECT_TRUE(WaitForRunText(client.Log(), "Connection screen: the session has ended (10803)", 120))
        << client.ReadLog();
    // Past the movies both windows show the connection screen's menu (its buttons in the right
    // column of the panel, display (632, 234), 100 x 370), where the movie's one colour was.
    for (const CSessionCopy* pCopy : {&host, &client}) {
        SCOPED_TRACE(pCopy == &host ? "host" : "client");
        const CPlayedShot shot =
            ShootUntil(*pCopy, [](const CPlayedShot& s) { return s.Colours(632, 234, 100, 370) > 3; });
        EXPECT_GT(shot.Colours(632, 234, 100, 370), 3);
    }
    for (CSessionCopy* pCopy : {&host, &client}) {
        EXPECT_EQ(pCopy->Stop(), "0\n") << pCopy->ReadLog();
        EXPECT_EQ(pCopy->ReadLog().find("Assertion"), std::string::npos) << pCopy->ReadLog();
    }
}

// The host launches a game alone; then a player joins it. The joiner's party screen says it
// waits for the host's game, the host's game takes the party to the party screen by itself as
// soon as it can be saved, and the joiner fetches the host's character slots: nobody has to
// call the party back. Both party screens show their lines in the chat display (at (400, 30)
// of the window, 360 x 380).
TEST(VKR2, APlayerWhoJoinsAGameInProgressIsTakenIn)
{
    CSessionCopy host;
    CSessionCopy client;
    ASSERT_TRUE(SessionCopiesMake(host, client));
    ASSERT_TRUE(host.UseDisplay() && client.UseDisplay());
    host.Append(SESSIONCOPY_HOST_REPLAY);
    ASSERT_TRUE(host.Start("+host") && WaitForRunText(host.Log(), "Multiplayer screen (mode 1)", 300))
        << host.ReadLog();
    ASSERT_TRUE(ImportIntoRow(host, 0, 125, "ARIA")) << host.ReadLog();
    ASSERT_TRUE(ReadyRow(host, 0)) << host.ReadLog();
    ASSERT_TRUE(host.SendOnce(SessionCopyClick(710, 550), "Launch: the host starts")) << host.ReadLog();
    ASSERT_TRUE(WaitForRunText(host.Log(), "Launch: 1 party members\n", 400)) << host.ReadLog();
    ASSERT_TRUE(WaitForRunText(host.Log(), "Save \"000000000-Auto-Save", 300)) << host.ReadLog();
    ASSERT_TRUE(PauseStateBecomes(host, "unpaused", 180)) << host.ReadLog();

    const size_t nHostBefore = host.ReadLog().size();
    ASSERT_TRUE(client.Start("+connect 127.0.0.1") &&
                WaitForRunText(client.Log(), "Connection screen: pop-up 7\n", 300) &&
                client.SendOnce(SessionCopyKey(13, 30), "Connection screen: pop-up 8\n", 120) &&
                client.SendOnce(SessionCopyKey(13, 30), "Connection screen: pop-up 8 closed", 120))
        << client.ReadLog();
    ASSERT_TRUE(WaitForRunText(client.Log(), "Multiplayer screen (mode 1)", 300)) << client.ReadLog();
    EXPECT_TRUE(WaitForRunText(host.Log(), "Multiplayer screen (mode 1)", 60, nHostBefore)) << host.ReadLog();
    EXPECT_TRUE(WaitForRunText(client.Log(), "Multiplayer screen: the host's character slots are here", 90))
        << SessionCopiesLogs(host, client);
    for (const CSessionCopy* pCopy : {&host, &client}) {
        const CPlayedShot shot = ShootUntil(*pCopy, [](const CPlayedShot& s) { return s.Colours(512, 114, 360, 380) > 2; });
        EXPECT_GT(shot.Colours(512, 114, 360, 380), 2);
    }
    for (CSessionCopy* pCopy : {&host, &client}) {
        EXPECT_EQ(pCopy->Stop(), "0\n") << pCopy->ReadLog();
        EXPECT_EQ(pCopy->ReadLog().find("Assertion"), std::string::npos) << pCopy->ReadLog();
    }
}
