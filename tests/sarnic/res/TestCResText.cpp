// Text resources from loose files, plain and scrambled, with the built-in and a set key.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CResText.h"
#include "support/TestSarnic.h"
#include "support/OverrideFolder.h"
#include "platform/Profile.h"
#include "fixtures/ScrambledTextWriter.h"
#include "support/TestApplication.h"
#include "sarnic/res/TextKey.h"

namespace fs = std::filesystem;

namespace {

// The key must be written to and loaded from the same path, so both calls use this constant.
constexpr LPCSTR TEST_INI = ".\\Velkara2.ini";

class CTextFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the folder is built from the application's path and its resource
        // manager.
        m_pApp = std::make_unique<CTestApplication>();
        m_pFolder = std::make_unique<COverrideFolder>(m_pApp->Folder().Path(), m_pApp->App().cDimm);
    }
    // The key is process-wide: each test leaves the built-in one behind.
    void TearDown() override { LoadTextKey(""); }

    void AddFile(const std::string& sName, const fixtures::Bytes& data) { ASSERT_TRUE(m_pFolder->Add(sName, data)); }
    void Load() { ASSERT_TRUE(m_pFolder->Load()); }

    CResText* Get(const char* pszName, WORD nType)
    {
        CRes* pRes = m_pApp->App().cDimm.GetResObject(CResRef(pszName), nType, FALSE);
        // Gives null both when the name is not found and when the kind is served by another class,
        // so one check covers the two.
        auto* pText = dynamic_cast<CResText*>(pRes);
        EXPECT_NE(pText, nullptr) << pszName;
        return pText;
    }

    // Declared before the folder, so it is destroyed after it; the folder was given the
    // application's manager.
    std::unique_ptr<CTestApplication> m_pApp;
    std::unique_ptr<COverrideFolder> m_pFolder;
};

fixtures::Bytes Plain(const std::string& s)
{
    return fixtures::Bytes(s.begin(), s.end());
}

} // namespace

TEST_F(CTextFixture, ScrambledTextsReadBackOnEveryDemand)
{
    BYTE aDefault[TEXTKEY_BYTES];
    GetDefaultTextKey(aDefault);
    BYTE aOwn[TEXTKEY_BYTES];
    // The cast keeps the low byte: the key runs 11, 48, 85 and so on. As 37 is odd, no value comes
    // back within 256 steps, so a wrongly placed key byte shows up.
    for (int i = 0; i < TEXTKEY_BYTES; ++i)
        aOwn[i] = (BYTE)(i * 37 + 11);
    // Longer than the key, so the key wraps; an 0xFF 0xFF start of the plain text must
    // not be unscrambled a second time.
    std::string sText = "2DA V1.0\n0\n      A    B\nROW1  1    2\nROW2  three four\n";
    // The length of 2 is given explicitly, so exactly the two mark bytes come before the text.
    std::string sMarked = std::string("\xFF\xFF", 2) + "plain start";
    struct Case {
        const char* pszName;
        const BYTE* pKey;
        bool bSetKey;
        std::string sText;
    };
    // The last case has a mark and no text behind it; it must still demand successfully and give
    // an empty text.
    const Case aCases[] = {
        {"built-in key", aDefault, false, sText},
        {"key from the settings", aOwn, true, sText},
        {"plain text begins with the mark", aDefault, false, sMarked},
        {"mark only", aDefault, false, ""},
    };
    // The index in the file name ties each file to its case, S0 to S3. All are added before the
    // single Load.
    for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i)
        AddFile("S" + std::to_string(i) + ".2DA", fixtures::WriteScrambledText(aCases[i].sText, aCases[i].pKey));
    Load();
    for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i) {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.pszName);
        if (c.bSetKey) {
            ASSERT_TRUE(WritePrivateProfileStringA("Program Options", "Text Key",
                                                   fixtures::FormatTextKey(c.pKey).c_str(), TEST_INI));
        }
        // Loaded in every round, also without a setting: the key is process-wide, so this brings
        // the built-in one back after the case that set its own.
        LoadTextKey(TEST_INI);
        CResText* pText = Get(("S" + std::to_string(i)).c_str(), CTESTSARNIC_RESTYPE_2DA);
        // The second round demands again after a release and must give the same text, neither left
        // scrambled nor unscrambled twice.
        for (int nRound = 0; nRound < 2; ++nRound) {
            SCOPED_TRACE(nRound);
            ASSERT_NE(pText->Demand(), nullptr);
            EXPECT_EQ(pText->m_sText.Str(), c.sText);
            // The two mark bytes are not part of the text: the file with the mark only has a
            // stored size of 2 and an actual size of 0.
            EXPECT_EQ(pText->m_nResSizeActual, pText->m_nResSize - 2);
            pText->Release();
        }
        EXPECT_EQ(pText->m_sText.Str(), c.sText); // kept past the release
        // A null value deletes the setting, so the next case does not find this key.
        WritePrivateProfileStringA("Program Options", "Text Key", nullptr, TEST_INI);
    }
}

TEST_F(CTextFixture, PlainTextsAreTheirBytes)
{
    struct Case {
        const char* pszName;
        WORD nType;
        fixtures::Bytes data;
    };
    // The last two cases come close to the mark: one byte of it alone, and a first byte followed
    // by a different second. Both must be kept byte for byte.
    const Case aCases[] = {
        {"IDS list", CTESTSARNIC_RESTYPE_IDS, Plain("IDS\n0 NONE\n1 MALE\n")},
        {"script", CTESTSARNIC_RESTYPE_SCRIPT, Plain("SC\nCR\n")},
        {"one mark byte", CTESTSARNIC_RESTYPE_SCRIPT_BS, fixtures::Bytes{0xFF}},
        {"mark then other", CTESTSARNIC_RESTYPE_2DA, fixtures::Bytes{0xFF, 0xFE, 'x'}},
    };
    CSarnic& app = m_pApp->App();
    for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i) {
        CString sExtension;
        // The extension comes from the application's own table, so the file is loaded under the
        // same kind that Get asks for later.
        app.GetResExtension(aCases[i].nType, sExtension);
        AddFile("P" + std::to_string(i) + "." + sExtension.GetString(), aCases[i].data);
    }
    Load();
    for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i) {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.pszName);
        CResText* pText = Get(("P" + std::to_string(i)).c_str(), c.nType);
        ASSERT_NE(pText->Demand(), nullptr);
        // Built from the whole byte range, so bytes wrongly dropped from the start would show.
        EXPECT_EQ(pText->m_sText.Str(), std::string(c.data.begin(), c.data.end()));
        pText->Release();
    }
}

TEST(TextKey, DescramblesOnlyMarkedTexts)
{
    BYTE aKey[TEXTKEY_BYTES];
    GetDefaultTextKey(aKey);
    struct Case {
        const char* pszName;
        std::vector<BYTE> in;
        BOOL bResult;
        std::vector<BYTE> out;
    };
    // Text bytes are combined with the key by exclusive or, counting key bytes from the first byte
    // behind the mark: a goes with key byte 0 and b with key byte 1.
    const Case aCases[] = {
        {"empty", {}, FALSE, {}},
        {"one byte", {0xFF}, FALSE, {0xFF}},
        {"mark only", {0xFF, 0xFF}, TRUE, {}},
        {"marked", {0xFF, 0xFF, (BYTE)('a' ^ aKey[0]), (BYTE)('b' ^ aKey[1])}, TRUE, {'a', 'b'}},
        {"half mark", {0xFF, 'a', 'b'}, FALSE, {0xFF, 'a', 'b'}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> buffer = c.in;
        // Goes in as the size of the data and comes back as the length of the text. For the marked
        // case 4 becomes 2; unmarked data keeps its length.
        DWORD nLength = (DWORD)buffer.size();
        EXPECT_EQ(DescrambleText(buffer.data(), &nLength), c.bResult);
        // The text is moved to the front of the same buffer, so what lies beyond the new length
        // has to be cut off before comparing.
        buffer.resize(nLength);
        EXPECT_EQ(buffer, c.out);
    }
}

// A long text wraps round the key: byte 64 after the mark uses key byte 0 again; a text
// that only nearly carries the mark is left alone.
TEST(TextKey, UnscrambleTextResourceWrapsTheKey)
{
    BYTE aKey[TEXTKEY_BYTES];
    GetDefaultTextKey(aKey);
    std::string sText(TEXTKEY_BYTES + 3, 'q');
    // A letter unlike its neighbours at the first wrapped place, so a shift by one byte would be
    // seen.
    sText[TEXTKEY_BYTES] = 'W';
    fixtures::Bytes scrambled = fixtures::WriteScrambledText(sText, aKey);
    // The mark shifts everything by two, so text byte TEXTKEY_BYTES lies at 2 + TEXTKEY_BYTES.
    // This confirms that the writer wraps the key before the reader is tested.
    ASSERT_EQ(scrambled[2 + TEXTKEY_BYTES], (BYTE)('W' ^ aKey[0]));
    DWORD nLength = (DWORD)scrambled.size();
    EXPECT_TRUE(UnscrambleTextResource(scrambled.data(), &nLength));
    EXPECT_EQ(std::string(scrambled.begin(), scrambled.begin() + nLength), sText);

    BYTE aNear[] = {0xFF, 0xFE, 'a'};
    // Set again because the call above changed it to the text length.
    nLength = sizeof(aNear);
    EXPECT_FALSE(UnscrambleTextResource(aNear, &nLength));
    EXPECT_EQ(nLength, 3u);
    EXPECT_EQ(aNear[1], 0xFE);
}

TEST(TextKey, MalformedSettingsKeepTheBuiltInKey)
{
    CTempFolder folder;
    std::string sIni = (folder.Path() / "keys.ini").string();
    BYTE aDefault[TEXTKEY_BYTES];
    GetDefaultTextKey(aDefault);
    // One text byte is enough: it reads back as z only if key byte 0 is still the built-in one.
    const BYTE aScrambled[] = {0xFF, 0xFF, (BYTE)('z' ^ aDefault[0])};
    struct Case {
        const char* pszName;
        std::string sValue;
    };
    // The third value has the right number of digits, 126 + 2 = 128, and fails only in its last
    // pair. The valid digits before it must not be taken over either, or the key would begin with
    // 0xAA.
    const Case aCases[] = {
        {"too short", std::string(126, 'a')},
        {"too long", std::string(130, 'a')},
        {"not hexadecimal", std::string(126, 'a') + "xg"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE(WritePrivateProfileStringA("Program Options", "Text Key", c.sValue.c_str(), sIni.c_str()));
        LoadTextKey(sIni.c_str());
        BYTE aBuffer[sizeof(aScrambled)];
        // Unscrambling works in place, so each case needs a fresh copy.
        std::memcpy(aBuffer, aScrambled, sizeof(aBuffer));
        DWORD nLength = sizeof(aBuffer);
        // The mark alone decides this result; the byte compared next tells which key was used.
        ASSERT_TRUE(DescrambleText(aBuffer, &nLength));
        EXPECT_EQ(aBuffer[0], 'z');
    }
    // This test has no fixture to restore the process-wide key, so it does so itself.
    LoadTextKey("");
}
