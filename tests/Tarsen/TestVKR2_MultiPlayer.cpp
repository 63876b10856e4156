// The multiplayer screen through the program: two copies of the sample on 127.0.0.1, headless
// and driven by replayed input. Each player's chat line shows on the other's screen; the host
// opens its permissions, kicks the joined player and confirms, and the kicked copy lands on
// the connection screen. A host killed outright leaves its player on the connection screen
// too. Every copy that is not killed exits 0.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/SessionCopies.h"

namespace {

// A click on the chat line (edit 27 at (400, 430), 370 x 24), then keys typed a frame apart and
// Enter: one chat line. One append, so the keys come after the click whatever the frame rate.
std::string ChatLine(const std::string& sKeys)
{
    std::string sLines = "+1 move 585 442\n+3 left down 585 442\n+5 left up 585 442\n+7 move 600 300\n";
    // The keys are read once an update: a letter typed twice is let go and pressed again in
    // updates of their own, two frames apart.
    int nFrame = 10;
    for (char c : sKeys) {
        sLines += "+" + std::to_string(nFrame) + " key " + c + " down\n+" + std::to_string(nFrame + 2) + " key " + c +
                  " up\n";
        nFrame += 4;
    }
    return sLines + "+" + std::to_string(nFrame) + " key 13 down\n+" + std::to_string(nFrame + 1) + " key 13 up\n";
}

void ExpectCleanExit(CSessionCopy& copy)
{
    EXPECT_EQ(copy.Stop(), "0\n") << copy.ReadLog();
    EXPECT_EQ(copy.ReadLog().find("Assertion"), std::string::npos) << copy.ReadLog();
}

} // namespace

TEST(VKR2, TheHostKicksAJoinedPlayerFromThePermissions)
{
    CSessionCopy host;
    CSessionCopy client;
    ASSERT_TRUE(SessionCopiesMake(host, client));
    ASSERT_TRUE(SessionCopiesJoin(host, client)) << SessionCopiesLogs(host, client);
    // Each types a line into its chat line and the other's chat display shows it under the
    // sender's name.
    const struct {
        CSessionCopy* pFrom;
        CSessionCopy* pTo;
        const char* pszKeys;
        const char* pszShown;
    } aLines[] = {
        {&client, &host, "HELLO", "Multiplayer screen: chat \"[Aria]:  "},
        {&host, &client, "WELCOME", "Multiplayer screen: chat \"[Host]:  "},
    };
    for (const auto& line : aLines) {
        SCOPED_TRACE(line.pszKeys);
        const size_t nFrom = line.pTo->ReadLog().size();
        line.pFrom->Append(ChatLine(line.pszKeys));
        ASSERT_TRUE(WaitForRunText(line.pTo->Log(), line.pszShown, 60, nFrom)) << line.pTo->ReadLog();
        const std::string sTo = line.pTo->ReadLog();
        const size_t nShown = sTo.find(line.pszShown, nFrom);
        std::string sText = sTo.substr(nShown + std::string(line.pszShown).size());
        sText = sText.substr(0, sText.find('"'));
        for (char& c : sText)
            c = (char)toupper((unsigned char)c);
        EXPECT_EQ(sText, line.pszKeys);
    }
    // Permissions (29), the kick button of the guest's row 1, then the question's first button.
    EXPECT_TRUE(host.SendOnce(SessionCopyClick(510, 550), "Multiplayer screen: pop-up 1", 60)) << host.ReadLog();
    EXPECT_TRUE(host.SendOnce(SessionCopyClick(45, 155), "Multiplayer screen: pop-up 7", 60)) << host.ReadLog();
    const size_t nBeforeKick = client.ReadLog().size();
    host.Append(SessionCopyClick(330, 360));
    EXPECT_TRUE(WaitForRunText(client.Log(), "Session: the host removes this player", 60, nBeforeKick))
        << client.ReadLog();
    EXPECT_TRUE(WaitForRunText(client.Log(), "Multiplayer screen: the session ended; back to the connection screen",
                                   60, nBeforeKick))
        << client.ReadLog();
    // The kicked player reads that the host removed it, not only that the session ended.
    EXPECT_TRUE(WaitForRunText(client.Log(), "Connection screen: removed by the host (46104)", 60, nBeforeKick))
        << client.ReadLog();
    ExpectCleanExit(host);
    ExpectCleanExit(client);
}

// A host killed under its joined player: the client sees the session lost when the link gives
// up on the host, lands on the connection screen with the session-ended notice (10803) and
// exits 0. The client time-out is the lowest the settings keep (31 s): the loss must come from
// the link, within it.
TEST(VKR2, AClientWhoseHostDiesLandsOnTheConnectionScreen)
{
    CSessionCopy host;
    CSessionCopy client;
    ASSERT_TRUE(SessionCopiesMake(host, client, {{"Client Timeout", "31"}}, {{"Client Timeout", "31"}}));
    ASSERT_TRUE(SessionCopiesJoin(host, client)) << SessionCopiesLogs(host, client);
    const size_t nBefore = client.ReadLog().size();
    host.Kill();
    EXPECT_EQ(ReadFileBytes(host.Path() / "run.rc"), "137\n");
    EXPECT_TRUE(WaitForRunText(client.Log(), "Network: the session is lost", 90, nBefore)) << client.ReadLog();
    EXPECT_TRUE(WaitForRunText(client.Log(), "Connection screen: the session has ended (10803)", 90, nBefore))
        << client.ReadLog();
    EXPECT_EQ(host.ReadLog().find("Assertion"), std::string::npos) << host.ReadLog();
    ExpectCleanExit(client);
}
