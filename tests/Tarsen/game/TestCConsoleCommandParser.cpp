// The console's reading of a typed line: the object word, the command word, the brackets,
// quoted strings and numbers, the three messages, and the gate of the "Cheats" option and
// the session's host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "platform/System.h"
#include "support/ConsoleWorld.h"

namespace {

// Typed lines go through CConsoleWorld::Type, which returns the messages shown, and the tests then
// read what the parser kept of the line and what the game became. ConsoleLine first fills a
// template with the object word and a command word. After a line m_nCommand holds the number of
// the command that ran, -1 where no known command was reached, or -2 where the parameters were
// refused. Numbers and strings stay readable in the parser even after a refusal.
const std::string NICE_TRY = CCONSOLECOMMANDPARSER_NICE_TRY;
const std::string NOT_FOUND = CCONSOLECOMMANDPARSER_NOT_FOUND;
// The message window drops the trailing blank of the bare message.
const std::string NOT_FOUND_SHOWN = "Command not found :";
const std::string WRONG = CCONSOLECOMMANDPARSER_WRONG_PARAMETERS;

// The message window's answer to gold given by the console.
std::string GoldAnswer(long nAmount)
{
    // std::to_string writes the minus itself, so just the plus is added: 5 gives "+5", 0 gives
    // "+0" and -12 gives "-12".
    return (nAmount >= 0 ? "+" : "") + std::to_string(nAmount) + " gold for the party";
}

std::string Lower(std::string s)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char with its top bit set can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return s;
}

} // namespace

TEST(CConsoleCommandParser, ReadsLinesIntoMessagesCommandsAndArguments)
{
    constexpr LONG GOLD = CCONSOLECOMMAND_ADD_GOLD;
    constexpr LONG CHECK = CCONSOLECOMMAND_CHECK_VARIABLE;
    struct Case {
        const char* pszName;
        std::string sLine; // "%o" the object word, "%c" the case's command word
        LONG nCommandWord;
        std::vector<std::string> asMessages;
        LONG nCommand;
        std::vector<LONG> anNumbers;
        std::vector<std::string> asStrings;
        LONG nGold; // what the line gave the party; NO_CHECK where the gold's bounds decide
    };
    // INT_MIN can serve as the marker because no row expects it as a change of gold; the row that
    // saturates low expects -100.
    constexpr LONG NO_CHECK = INT_MIN;
    // With "5" before them, 127 commas put 128 characters between the brackets, which is still
    // read. "5," before them makes 129, and the line is refused. The commas add no empty
    // arguments, so the first line still counts one number.
    const std::string sCommas128(127, ',');
    // A refused line keeps what was read before the refusal: nine numbers leave the first eight,
    // and (1, 2) leaves both. An unknown word with a closing bracket still has its 5 read, but
    // m_nCommand stays -1.
    const Case aCases[] = {
        {"no colon", "%c(5)", GOLD, {NICE_TRY}, -1, {}, {}, 0},
        {"colon first", ":%c(5)", GOLD, {NICE_TRY}, -1, {}, {}, 0},
        {"wrong object word", "NOBODY:%c(5)", GOLD, {NICE_TRY}, -1, {}, {}, 0},
        {"no bracket", "%o:%c", GOLD, {NOT_FOUND_SHOWN}, -1, {}, {}, 0},
        {"bracket first", "%o:(5)", GOLD, {NOT_FOUND_SHOWN}, -1, {}, {}, 0},
        {"unknown word without )", "%o:FROB(5", GOLD, {NOT_FOUND + "FROB", WRONG}, -2, {}, {}, 0},
        {"unknown word", "%o:FROB(5)", GOLD, {NOT_FOUND + "FROB"}, -1, {5}, {}, 0},
        {"a command", "%o:%c(5)", GOLD, {GoldAnswer(5)}, GOLD, {5}, {}, 5},
        {"blanks around", "%o:%c(   -12 ,  )", GOLD, {GoldAnswer(-12)}, GOLD, {-12}, {}, -12},
        {") at 128", "%o:%c(5" + sCommas128 + ")", GOLD, {GoldAnswer(5)}, GOLD, {5}, {}, 5},
        {") at 129", "%o:%c(5," + sCommas128 + ")", GOLD, {WRONG}, -2, {}, {}, 0},
        {"quoted strings", "%o:%c(\"flag\", \"global\")", CHECK, {"No variable called GLOBAL::FLAG"}, CHECK, {},
         {"FLAG", "GLOBAL"}, 0},
        {"an unclosed quote", "%o:%c(\"flag, \"global\")", CHECK, {WRONG}, -2, {}, {}, 0},
        {"a lone quote ends reading", "%o:%c(7, \", 9)", GOLD, {GoldAnswer(7)}, GOLD, {7}, {}, 7},
        {"a word ends reading", "%o:%c(abc, 9)", GOLD, {WRONG}, -2, {}, {}, 0},
        {"numbers after )", "%o:%c() 3", GOLD, {GoldAnswer(3)}, GOLD, {3}, {}, 3},
        {"two numbers after )", "%o:%c(1) 3, 4", GOLD, {WRONG}, -2, {1, 3, 4}, {}, 0},
        {"too many arguments", "%o:%c(1,2,3,4,5,6,7,8,9)", GOLD, {WRONG}, -2, {1, 2, 3, 4, 5, 6, 7, 8}, {}, 0},
        {"wrong count", "%o:%c(1, 2)", GOLD, {WRONG}, -2, {1, 2}, {}, 0},
        {"a dash alone", "%o:%c(-)", GOLD, {GoldAnswer(0)}, GOLD, {0}, {}, 0},
        {"digits then letters", "%o:%c(12ab)", GOLD, {GoldAnswer(12)}, GOLD, {12}, {}, 12},
        {"saturates high", "%o:%c(99999999999)", GOLD, {GoldAnswer(INT_MAX)}, GOLD, {INT_MAX}, {}, NO_CHECK},
        {"saturates low", "%o:%c(-99999999999)", GOLD, {GoldAnswer(INT_MIN)}, GOLD, {INT_MIN}, {}, -100},
    };
    // The lines change nothing but the gold, so one world serves them all.
    CConsoleWorld w;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each line starts from 100, so that a negative amount has something to take: -12 leaves
        // 88, and INT_MIN stops at 0, a change of -100.
        w.world.Game().m_nPartyGold = 100;
        EXPECT_EQ(w.Type(ConsoleLine(c.sLine, c.nCommandWord)), c.asMessages);
        EXPECT_EQ(w.parser.m_nCommand, c.nCommand);
        // One parser serves all the rows, so an empty expectation also shows that nothing lingers
        // from the row before: ") at 129" must not still hold the 5 of ") at 128".
        EXPECT_EQ(w.parser.m_anNumbers, c.anNumbers);
        EXPECT_EQ(w.parser.m_nNumbers, (LONG)c.anNumbers.size());
        std::vector<std::string> asStrings;
        for (const CString& s : w.parser.m_asStrings)
            asStrings.push_back(s.GetString());
        EXPECT_EQ(asStrings, c.asStrings);
        if (c.nGold != NO_CHECK)
            EXPECT_EQ(w.world.Game().m_nPartyGold, (DWORD)(100 + c.nGold));
    }
}

TEST(CConsoleCommandParser, UpperAndLowerCaseAreEqual)
{
    CConsoleWorld w;
    const std::string sLine = ConsoleLine("%o:%c(\"Flag\", \"Global\", 4)", CCONSOLECOMMAND_SET_VARIABLE);
    // Lower changes the whole line, object word and command word included. The variable must still
    // be stored under FLAG, and setting it answers with no message.
    EXPECT_TRUE(w.Type(Lower(sLine)).empty());
    CVariable* pFlag = w.world.Game().GetVariables()->Find("FLAG");
    ASSERT_NE(pFlag, nullptr);
    EXPECT_EQ(pFlag->m_intValue, 4);
    EXPECT_EQ(w.Type(ConsoleLine("%o:%c(\"FLAG\",\"GLOBAL\")", CCONSOLECOMMAND_CHECK_VARIABLE)),
              std::vector<std::string>{"GLOBAL::FLAG = 4"});
}

TEST(CConsoleCommandParser, UpperCasingKeepsDoubleBytePairs)
{
    // 0x81 0x61 is one character of code page 932: its trail byte is no letter "a".
    CConsoleWorld w;
    // The code page is shared by the whole process, so it is set back right after the line is
    // typed, before the check and before later tests.
    SetActiveCodePage(932);
    // The literal is split after \x81 because a hex escape takes every hex digit that follows, and
    // the "a" would become part of it.
    w.Type(ConsoleLine("%o:FR\x81" "aOB(1)", 0));
    SetActiveCodePage(1252);
    EXPECT_EQ(std::string(w.parser.m_sCommandWord.GetString()), "FR\x81" "aOB");
}

TEST(CConsoleCommandParser, RunsOnlyWithCheatsAndOnTheHost)
{
    const std::string sLine = ConsoleLine("%o:%c(50)", CCONSOLECOMMAND_ADD_GOLD);
    {
        SCOPED_TRACE("cheats off");
        CConsoleWorld w;
        // The line is the same one that gives 50 gold on the host below, so the option alone
        // accounts for the refusal.
        w.world.Game().m_cOptions.m_bCheats = 0;
        EXPECT_EQ(w.Type(sLine), std::vector<std::string>{NICE_TRY});
        EXPECT_EQ(w.world.Game().m_nPartyGold, 0u);
    }
    {
        SCOPED_TRACE("a client");
        CConsoleWorld w(CTestWorld::Mode::Client);
        // Calls made while the world was set up are forgotten here, so the empty list below speaks
        // for the typed line alone.
        w.world.ClearNetworkCalls();
        EXPECT_EQ(w.Type(sLine), std::vector<std::string>{CCONSOLECOMMANDPARSER_HOST_ONLY});
        EXPECT_EQ(w.world.Game().m_nPartyGold, 0u);
        EXPECT_TRUE(w.world.NetworkCalls().empty());
    }
    {
        SCOPED_TRACE("the host");
        CConsoleWorld w(CTestWorld::Mode::Host);
        EXPECT_EQ(w.Type(sLine), std::vector<std::string>{GoldAnswer(50)});
        // The gold is read after the host has worked through its queued messages. Exactly 50 then
        // also shows that the amount was not credited twice.
        w.world.Pump();
        EXPECT_EQ(w.world.Game().m_nPartyGold, 50u);
    }
}
