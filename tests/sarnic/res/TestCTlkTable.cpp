// Talk tables: the "no text" strrefs, texts and sounds from TLK files, token replacement,
// "Strref On", variants, damaged files and the overrides taking precedence.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sarnic/sound/CTlkString.h"
#include "sarnic/res/CTlkTable.h"
#include "platform/System.h"
#include "support/TempFolder.h"
#include "fixtures/TlkWriter.h"

namespace {

std::string WriteTlk(const CTempFolder& folder, const std::string& sName, const std::vector<fixtures::TlkEntry>& aEntries,
                     fixtures::TlkFault fault = fixtures::TlkFault::None)
{
    std::string sPath = (folder.Path() / sName).string();
    EXPECT_TRUE(fixtures::WriteFile(sPath, fixtures::WriteTlkFile(aEntries, fault)));
    return sPath;
}

std::vector<fixtures::TlkEntry> SampleEntries()
{
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    // The row number, counted from 0, is the entry number the tests ask for: "Fifth" is entry 5,
    // the sixth row. The doubled backslashes leave two escapes inside the first row for the
    // parser, while the single ones end each row.
    EXPECT_TRUE(fixtures::ParseTlkTable("# flags sound volume pitch text\n"
                                        "text - 0 0 Hello <CHARNAME>\\r\\n\n"
                                        "text+sound greet01 7 9 Well met.\n"
                                        "sound SIGH 3 4\n"
                                        "none - 0 0\n"
                                        "text - 0 0 x[comment]y\n"
                                        "text - 0 0 Fifth\n",
                                        aEntries, &sError))
        << sError;
    return aEntries;
}

// A result that holds something, so that each case shows what the fetch changed.
void Prefill(CTlkString& result)
{
    result.m_sText = "old";
    result.m_cSound.SetResRef(CResRef("OLDSND"));
    result.m_cSound.m_nVolumeVariance = 11;
    result.m_cSound.m_nPitchVariance = 12;
}

} // namespace

TEST(CTlkTable, FetchesTextsAndSoundsByStrref)
{
    CTempFolder folder;
    CTlkTable table;
    ASSERT_TRUE(table.AddTlkFile(WriteTlk(folder, "dialog.tlk", SampleEntries()).c_str(), 0, 0, TRUE));
    table.SetToken("CHARNAME", "Ann");

    struct Case {
        const char* pszName;
        DWORD nStrref;
        BOOL bResult;
        const char* pszText;
        const char* pszSound;
        DWORD nVolume, nPitch;
    };
    // The top byte of a strref selects the table and the low 24 bits the entry, so 0x02000000 is
    // entry 0 of table 2. The prefilled result tells three outcomes apart: a strref that stands
    // for no text succeeds and clears it, an entry past the end fails and leaves it as it was, and
    // a table that is not registered fails but clears it.
    const Case aCases[] = {
        {"none", 0xFFFFFFFF, TRUE, "", "", 0, 0},
        {"table 0xFF", 0xFF000000, TRUE, "", "", 0, 0},
        {"table 0xFF, any entry", 0xFF000002, TRUE, "", "", 0, 0},
        {"text with token", 0, TRUE, "Hello Ann", "", 0, 0},
        {"text and sound", 1, TRUE, "Well met.", "GREET01", 7, 9},
        {"sound only", 2, TRUE, "", "SIGH", 3, 4},
        {"neither flag", 3, TRUE, "", "", 0, 0},
        {"bracket group", 4, TRUE, "xy", "", 0, 0},
        {"entry past the end", 0x00FFFFFF, FALSE, "old", "OLDSND", 11, 12},
        {"table not registered", 0x02000000, FALSE, "", "", 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTlkString result;
        Prefill(result);
        EXPECT_EQ(table.Fetch(c.nStrref, result), c.bResult);
        EXPECT_STREQ(result.m_sText.GetString(), c.pszText);
        EXPECT_TRUE(result.m_cSound.GetResRef() == c.pszSound);
        EXPECT_EQ(result.m_cSound.m_nVolumeVariance, c.nVolume);
        EXPECT_EQ(result.m_cSound.m_nPitchVariance, c.nPitch);
    }

    // Closing keeps the registration: fetches fail until OpenTlkFile, which needs no path, makes
    // the same file readable again. Table 5 was never added, so neither call finds anything to act
    // on.
    EXPECT_TRUE(table.CloseTlkFile(0, 0));
    CTlkString result;
    EXPECT_FALSE(table.Fetch(0, result));
    EXPECT_TRUE(table.OpenTlkFile(0, 0));
    EXPECT_TRUE(table.Fetch(0, result));
    EXPECT_FALSE(table.CloseTlkFile(5, 0));
    EXPECT_FALSE(table.OpenTlkFile(5, 0));
}

TEST(CTlkTable, LogsEachMissingTextOnce)
{
    CTempFolder folder;
    CTlkTable table;
    ASSERT_TRUE(table.AddTlkFile(WriteTlk(folder, "dialog.tlk", SampleEntries()).c_str(), 0, 0, TRUE));
    std::vector<fixtures::TlkEntry> aEntries = SampleEntries();
    aEntries[5].sText.clear(); // a text entry that holds no text
    ASSERT_TRUE(table.AddTlkFile(WriteTlk(folder, "other.tlk", aEntries).c_str(), 1, 0, TRUE));

    testing::internal::CaptureStderr();
    CTlkString result;
    for (int nTwice = 0; nTwice < 2; ++nTwice)
        for (DWORD nStrref : {0u, 1u, 2u, 3u, 4u, 0x00FFFFFFu, 0x02000007u, 0x01000005u, 0xFFFFFFFFu})
            table.Fetch(nStrref, result);
    const std::string sLog = testing::internal::GetCapturedStderr();

    struct Case {
        const char* pszName;
        const char* pszLine;
        size_t nTimes;
    };
    // The log gives strrefs in decimal: 0x00FFFFFF is 16777215, and entry 5 of table 1 is 16777216
    // + 5 = 16777221. Rows expecting 0 search for a shorter piece of the line, so that any ending
    // of it would count.
    const Case aCases[] = {
        {"neither text nor sound", "text 3 missing from the talk table\n", 1},
        {"past the end", "text 16777215 missing from the talk table\n", 1},
        {"a table not open is no missing text", "text 33554439 missing", 0},
        {"an empty text", "text 16777221 missing from the talk table\n", 1},
        {"a text", "text 0 missing", 0},
        {"a sound alone", "text 2 missing", 0},
        {"the no-text strref", "text 4294967295 missing", 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        size_t nTimes = 0;
        for (size_t at = sLog.find(c.pszLine); at != std::string::npos; at = sLog.find(c.pszLine, at + 1))
            ++nTimes;
        EXPECT_EQ(nTimes, c.nTimes) << sLog;
    }
}

TEST(CTlkTable, ResolvesTokensBracketsAndEscapes)
{
    CTlkTable table;
    table.SetToken("CHARNAME", "Ann");
    table.SetToken("A", "1");
    table.SetToken("B", "2");
    table.SetToken("LOOP", "<A>");
    struct Case {
        const char* pszName;
        const char* pszIn;
        const char* pszOut;
    };
    // With a doubled opener the walk skips one byte after the closer whatever it is: in the row
    // with z the name A ends at the closer, z is swallowed, and 1 remains. With a single opener
    // only a second closer is skipped. An unknown name is replaced by nothing, but an opener
    // without its closer is kept as text.
    const Case aCases[] = {
        {"token, CR and final LF", "Hello <CHARNAME>\r\n", "Hello Ann"},
        {"two tokens", "<A><B>", "12"},
        {"missing token", "x<NOPE>y", "xy"},
        {"backslash keeps a token", "a\\<B>", "a<B>"},
        {"backslash before a backslash", "a\\\\b", "a\\b"},
        {"bracket group", "x[comment]y", "xy"},
        {"open bracket", "x[y", "x[y"},
        {"double brackets", "<<A>>", "1"},
        {"double closing", "<A>>", "1"},
        {"double opening takes the next byte", "<<A>z", "1"},
        {"blanks around the name", "< A\t>", "1"},
        {"names match case", "<a>", ""},
        {"no closing", "a<b", "a<b"},
        {"replacement not examined again", "<LOOP>", "<A>"},
        {"only one final line feed", "two\n\n", "two\n"},
        {"empty", "", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CString sText = c.pszIn;
        table.ResolveTokens(sText);
        EXPECT_STREQ(sText.GetString(), c.pszOut);
    }
    table.RemoveToken("A");
    CString sText = "<A>!";
    table.ResolveTokens(sText);
    EXPECT_STREQ(sText.GetString(), "!");

    // A text from a file may hold NUL bytes: every byte is walked, none read past the end.
    CString sWithNul(std::string("<B>\0\0<B", 7));
    table.ResolveTokens(sWithNul);
    // The 7 input bytes are a three-byte token, two NULs and an unclosed opener with B; the token
    // shrinks to one byte, giving 5. The comparison uses std::string because a C string comparison
    // would stop at the first NUL.
    EXPECT_EQ(sWithNul.Str(), std::string("2\0\0<B", 5));

    // Openers without closers, as many as a long text holds, are kept and the walk ends;
    // a closer far behind them closes the first opener, whose name is then all the rest.
    std::string sOpeners;
    // This makes two million openers. A walk that searched to the end of the text for each one
    // would read about 2 * 10^12 bytes, so the case ends soon only if failed searches are not
    // repeated for every opener.
    for (int n = 0; n < 1000000; ++n)
        sOpeners += "[<";
    CString sLong(sOpeners);
    table.ResolveTokens(sLong);
    EXPECT_EQ(sLong.Str(), sOpeners);
    CString sClosed(sOpeners + "B>");
    table.ResolveTokens(sClosed);
    // The leading square bracket has no partner and is kept. The angle opener after it pairs with
    // the final closer, and the huge name between them is unknown, so all of it vanishes.
    EXPECT_EQ(sClosed.Str(), std::string("["));
}

// The walk reads sixteen bytes at a time and writes short runs the same way; it must give,
// byte for byte, what the rules give when applied one byte at a time, on texts that put every
// opener, closer, escape and lead byte at every place against those blocks, through a fetch
// from a file and through ResolveTokens, in a single-byte and a double-byte code page.
std::string ResolveByTheRules(const std::string& s, const std::map<std::string, std::string>& tokens)
{
    std::string sOut;
    size_t i = 0;
    while (i < s.size()) {
        const char ch = s[i];
        // Must come first: in code page 932 the second byte of a pair can equal a backslash (0x81
        // 0x5C) or a square bracket, and copying the pair whole keeps it from being read as an
        // escape or opener. A lead byte that ends the text has no partner and is copied as an
        // ordinary byte.
        if (IsDBCSLeadByte((BYTE)ch) && i + 1 < s.size()) {
            sOut += s.substr(i, 2);
            i += 2;
        } else if (ch == '\r') {
            ++i;
        } else if (ch == '\\') {
            if (i + 1 < s.size())
                sOut += s[i + 1];
            i += 2;
        } else if (ch == '[' && s.find(']', i + 1) != std::string::npos) {
            i = s.find(']', i + 1) + 1;
        } else if (ch == '<') {
            size_t nStart = i + 1;
            const bool bDouble = nStart < s.size() && s[nStart] == '<';
            nStart += bDouble ? 1 : 0;
            const size_t nClose = s.find('>', nStart);
            if (nClose == std::string::npos) {
                sOut += ch;
                ++i;
                continue;
            }
            std::string sName = s.substr(nStart, nClose - nStart);
            sName.erase(0, std::min(sName.find_first_not_of(" \t\n"), sName.size()));
            // For an empty or all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0,
            // so erase clears the string and the lookup uses an empty name.
            sName.erase(sName.find_last_not_of(" \t\n") + 1);
            auto it = tokens.find(sName);
            if (it != tokens.end())
                sOut += it->second;
            i = nClose + 1;
            if (i < s.size() && (bDouble || s[i] == '>'))
                ++i;
        } else {
            sOut += ch;
            ++i;
        }
    }
    // Looks at the output rather than the input, so a line feed that became last through a dropped
    // carriage return, or that a token supplied, goes too; of several, one goes.
    if (!sOut.empty() && sOut.back() == '\n')
        sOut.pop_back();
    return sOut;
}

TEST(CTlkTable, ResolvesAsTheRulesDoOnRandomTexts)
{
    // The names cover odd cases: B A holds a blank and has an empty text, AB has a text longer
    // than its name, and the opener character is itself a name, reached when a third opener
    // follows a doubled one.
    const std::map<std::string, std::string> tokens = {
        {"A", "1"},         {"AB", "a token text longer than the text that names it, twice over"},
        {"B A", ""},        {"<", "lt"},
        {"a", "five."},     {"zz", "twelve bytes"}};
    // First, on a table that has resolved nothing yet: a token's text longer than its name,
    // early in a text, leaves the rest of the text to be written after it.
    {
        CTlkTable fresh;
        fresh.SetToken("AB", tokens.at("AB").c_str());
        const std::string sIn = "<AB>" + std::string(56, 'x');
        CString sText(sIn);
        fresh.ResolveTokens(sText);
        EXPECT_EQ(sText.Str(), ResolveByTheRules(sIn, tokens));
    }
    // In code page 932 the bytes 0x81, 0x9F and 0xE0 start a pair, while 0x80 and 0xFF lie outside
    // the lead ranges; in 1252 all of them are single bytes.
    const char aAlphabet[] = {'a', 'A', 'B', ' ', '\t', '\n', '\r', '\\', '[', ']', '<', '>',
                              '\0', (char)0x80, (char)0x81, (char)0x9F, (char)0xE0, (char)0xFF, 'z', '.'};
    std::mt19937 random(20270101);
    std::vector<fixtures::TlkEntry> aEntries(400);
    for (fixtures::TlkEntry& entry : aEntries) {
        // Lengths run from 0 to 69, up to four full blocks of sixteen and a rest of five.
        entry.sText.resize(random() % 70);
        for (char& ch : entry.sText)
            ch = aAlphabet[random() % sizeof(aAlphabet)];
    }
    CTempFolder folder;
    CTlkTable table;
    ASSERT_TRUE(table.AddTlkFile(WriteTlk(folder, "random.tlk", aEntries).c_str(), 0, 0, TRUE));
    for (const auto& [sName, sValue] : tokens)
        table.SetToken(sName.c_str(), sValue.c_str());
    for (UINT nCodePage : {1252u, 932u}) {
        // Set before either side resolves, since ResolveByTheRules asks IsDBCSLeadByte too and
        // both must see the same page.
        SetActiveCodePage(nCodePage);
        for (size_t i = 0; i < aEntries.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "code page " << nCodePage << ", text " << i);
            const std::string sWant = ResolveByTheRules(aEntries[i].sText, tokens);
            CTlkString result;
            ASSERT_TRUE(table.Fetch((DWORD)i, result));
            EXPECT_EQ(result.m_sText.Str(), sWant);
            CString sText(aEntries[i].sText);
            table.ResolveTokens(sText);
            EXPECT_EQ(sText.Str(), sWant);
        }
    }
    // The page is not tied to the table, so the single-byte one is left set for tests that run
    // later in this process.
    SetActiveCodePage(1252);
}

TEST(CTlkTable, StrrefOnShowsTheEntryNumber)
{
    CTempFolder folder;
    CTlkTable table;
    ASSERT_TRUE(table.AddTlkFile(WriteTlk(folder, "one.tlk", SampleEntries()).c_str(), 1, 0, TRUE));
    // Table 1 is used so that the number shown can be told from the strref: 0x01000005 prints as
    // 5, without the table byte.
    table.SetStrrefOn(TRUE);
    CTlkString result;
    EXPECT_TRUE(table.Fetch(0x01000005, result));
    EXPECT_STREQ(result.m_sText.GetString(), "5 : Fifth");
    // Entries without a text stay empty.
    EXPECT_TRUE(table.Fetch(0x01000002, result));
    EXPECT_STREQ(result.m_sText.GetString(), "");
}

TEST(CTlkTable, FetchesTheCurrentVariant)
{
    CTempFolder folder;
    std::vector<fixtures::TlkEntry> aMale(1), aFemale(1);
    aMale[0].sText = "He";
    aFemale[0].sText = "She";
    CTlkTable table;
    ASSERT_TRUE(table.AddTlkFile(WriteTlk(folder, "dialog.tlk", aMale).c_str(), 0, CTLKTABLE_VARIANT_MALE, TRUE));
    // Table 0 gets a file for each variant, table 1 just this one in the male slot. A female fetch
    // from table 1 must fall back to that slot, which holds She, whereas table 2 has no slot at
    // all and fails.
    ASSERT_TRUE(table.AddTlkFile(WriteTlk(folder, "dialogf.tlk", aFemale).c_str(), 1, CTLKTABLE_VARIANT_MALE, TRUE));
    ASSERT_TRUE(table.AddTlkFile(WriteTlk(folder, "dialogf.tlk", aFemale).c_str(), 0, CTLKTABLE_VARIANT_FEMALE, TRUE));

    struct Case {
        const char* pszName;
        BYTE nVariant;
        DWORD nStrref;
        BOOL bResult;
        const char* pszText;
    };
    const Case aCases[] = {
        {"male table", CTLKTABLE_VARIANT_MALE, 0x00000000, TRUE, "He"},
        {"female table", CTLKTABLE_VARIANT_MALE, 0x01000000, TRUE, "She"},
        {"female variant", CTLKTABLE_VARIANT_FEMALE, 0x00000000, TRUE, "She"},
        {"female variant of a table without one: its male texts", CTLKTABLE_VARIANT_FEMALE, 0x01000000, TRUE, "She"},
        {"female variant of no table", CTLKTABLE_VARIANT_FEMALE, 0x02000000, FALSE, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        table.SetVariant(c.nVariant);
        CTlkString result;
        EXPECT_EQ(table.Fetch(c.nStrref, result), c.bResult);
        EXPECT_STREQ(result.m_sText.GetString(), c.pszText);
    }
}

TEST(CTlkTable, RefusesDamagedFiles)
{
    struct Case {
        const char* pszName;
        fixtures::TlkFault fault;
        BOOL bOpens;
        BOOL bFetches; // the last entry
        const char* pszText;
    };
    // A bad or short header is found when the file is added, the other faults when an entry is
    // fetched. A cut entry fails before the result is touched and leaves old in it; a text that
    // cannot be read fails with the result cleared.
    const Case aCases[] = {
        {"valid", fixtures::TlkFault::None, TRUE, TRUE, "Fifth"},
        {"bad signature", fixtures::TlkFault::BadSignature, FALSE, FALSE, ""},
        {"short header", fixtures::TlkFault::ShortHeader, FALSE, FALSE, ""},
        {"entry cut", fixtures::TlkFault::EntryCut, TRUE, FALSE, "old"},
        {"text offset past end", fixtures::TlkFault::TextOffsetPastEnd, TRUE, FALSE, ""},
        {"text runs past end", fixtures::TlkFault::TextRunsPastEnd, TRUE, FALSE, ""},
        {"string data offset huge", fixtures::TlkFault::DataOffsetHuge, TRUE, FALSE, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder folder;
        CTlkTable table;
        EXPECT_EQ(table.AddTlkFile(WriteTlk(folder, "dialog.tlk", SampleEntries(), c.fault).c_str(), 0, 0, TRUE),
                  c.bOpens);
        CTlkString result;
        Prefill(result);
        EXPECT_EQ(table.Fetch(5, result), c.bFetches);
        EXPECT_STREQ(result.m_sText.GetString(), c.pszText);
    }
    CTempFolder folder;
    CTlkTable table;
    // The last argument decides what a path without a file means: TRUE makes it an error, FALSE
    // lets the call succeed.
    EXPECT_FALSE(table.AddTlkFile((folder.Path() / "missing.tlk").string().c_str(), 0, 0, TRUE));
    EXPECT_TRUE(table.AddTlkFile((folder.Path() / "missing.tlk").string().c_str(), 0, 0, FALSE));
}

TEST(CTlkTable, OverridesComeFirst)
{
    CTempFolder folder;
    CTlkTable table;
    ASSERT_TRUE(table.AddTlkFile(WriteTlk(folder, "dialog.tlk", SampleEntries()).c_str(), 0, 0, TRUE));
    table.OpenOverride((folder.Path() / "default.toh").string().c_str(), (folder.Path() / "default.tot").string().c_str());
    // Turned on so that the override's text can be seen to come out without a number, and the
    // file's text with one after the removal.
    table.SetStrrefOn(TRUE);
    CTlkString text;
    text.m_sText = "Replaced <CHARNAME>";
    table.AddOverride(1, text);

    CTlkString result;
    EXPECT_TRUE(table.Fetch(1, result));
    // An override's text is shown as stored: no tokens, no entry number.
    EXPECT_STREQ(result.m_sText.GetString(), "Replaced <CHARNAME>");
    // The override replaces the entry as a whole: entry 1 of the file has the sound greet01, the
    // override has none, and none is what comes out.
    EXPECT_TRUE(result.m_cSound.GetResRef().IsEmpty());

    DWORD nStrref = table.AddOverrideString("A note");
    EXPECT_EQ(nStrref, CTLKTABLEOVERRIDE_FIRST_STRREF);
    EXPECT_TRUE(table.Fetch(nStrref, result));
    EXPECT_STREQ(result.m_sText.GetString(), "A note");

    table.RemoveOverride(1);
    EXPECT_TRUE(table.Fetch(1, result));
    EXPECT_STREQ(result.m_sText.GetString(), "1 : Well met.");
}
