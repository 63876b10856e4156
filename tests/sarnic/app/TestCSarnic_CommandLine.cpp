// The launch options an outside launcher passes on the command line.
#include <gtest/gtest.h>

#include "support/TestApplication.h"

// Runs whole command lines through ParseCommandLine, each on a fresh application, and compares the
// launch fields it leaves behind. The rows together fix the grammar: blanks split words, quotes
// join them, option names must match whole and in case, and unknown words are skipped. A repeated
// +name overwrites the earlier one, while of +host and +connect the one that comes first wins.
TEST(CSarnic, ParsesLaunchOptions)
{
    struct Case {
        const char* pszName;
        const char* pszLine;
        // At most one of the two is 1 in a row, since whichever option comes first shuts the other
        // out.
        int bHost, bJoin;
        const char* pszAddress;
        const char* pszPlayer;
        // Filled only when +hostname comes after +host; given before it, the name is dropped.
        const char* pszHostName;
        // Tells a given +location from an absent one, which the text cannot: "+location" alone
        // gives 1 with an empty string.
        BYTE bLocation;
        const char* pszLocation;
    };
    const Case aCases[] = {
        {"empty line", "", 0, 0, "", "", "", 0, ""},
        {"blanks only", "    ", 0, 0, "", "", "", 0, ""},
        {"host, then connect ignored", "+host game +connect 10.0.0.1", 1, 0, "", "", "", 0, ""},
        {"connect, then host ignored", "+connect 10.0.0.1 +host game", 0, 1, "10.0.0.1", "", "", 0, ""},
        {"connect without a port", "+connect server.example", 0, 1, "server.example", "", "", 0, ""},
        {"connect with a port", "+connect 10.0.0.1:6500", 0, 1, "10.0.0.1", "", "", 0, ""},
        {"connect, quoted", "+connect \"10.0.0.2:1:2\"", 0, 1, "10.0.0.2", "", "", 0, ""},
        {"host name before host", "+hostname Keep +host game", 1, 0, "", "", "", 0, ""},
        {"host name after host", "+host game +hostname Keep", 1, 0, "", "", "Keep", 0, ""},
        {"quoted name of two words", "+name \"Ana Lee\"", 0, 0, "", "Ana Lee", "", 0, ""},
        {"opening quote never closed", "+name \"Ana Lee", 0, 0, "", "", "", 0, ""},
        {"unclosed quote eats the rest", "+name \"Ana +host game", 0, 0, "", "", "", 0, ""},
        {"text right after the closing quote", "+name \"Ana\"Lee +host x", 1, 0, "", "Ana", "", 0, ""},
        {"empty quoted name", "+name \"\" +host x", 1, 0, "", "", "", 0, ""},
        {"host takes the next option as its value", "+host +name Bob", 1, 0, "", "", "", 0, ""},
        {"host as the last word", "+host", 1, 0, "", "", "", 0, ""},
        {"name as the last word", "+name", 0, 0, "", "", "", 0, ""},
        {"location", "+location \"Europe West\"", 0, 0, "", "", "", 1, "Europe West"},
        {"location without a value", "+location", 0, 0, "", "", "", 1, ""},
        {"other words skipped", "game.exe -w +name Bob extra", 0, 0, "", "Bob", "", 0, ""},
        {"several blanks", "   +name    Bob   +host  g  ", 1, 0, "", "Bob", "", 0, ""},
        {"options match with case", "+HOST game +Name Bob", 0, 0, "", "", "", 0, ""},
        {"options match whole words", "+hostx game +names Bob", 0, 0, "", "", "", 0, ""},
        {"tabs do not separate", "+name\tBob", 0, 0, "", "", "", 0, ""},
        {"the last name wins", "+name A +name B", 0, 0, "", "B", "", 0, ""},
        {"everything",
         "+host \"My Game\" +name Ana +hostname \"Ana's table\" +location Lobby", 1, 0, "", "Ana", "Ana's table", 1,
         "Lobby"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Made anew for each row, because the expected zeros and empty strings are the values of
        // an application that has parsed nothing yet.
        CTestApplication test;
        CSarnic& app = test.App();
        app.m_sCommandLine = c.pszLine;
        app.ParseCommandLine();
        EXPECT_EQ(app.m_bLaunchHost, c.bHost);
        EXPECT_EQ(app.m_bLaunchJoin, c.bJoin);
        EXPECT_EQ(app.m_sLaunchAddress, c.pszAddress);
        EXPECT_EQ(app.m_sLaunchPlayerName, c.pszPlayer);
        EXPECT_EQ(app.m_sLaunchHostName, c.pszHostName);
        EXPECT_EQ(app.m_bLaunchLocation, c.bLocation);
        EXPECT_EQ(app.m_sLaunchLocation, c.pszLocation);
    }
}
