// The archives an area needs before it is read: its own, and in a session those its
// AREALINK row names; the protected list; the recheck of cached copies at a game's reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/res/CResFile.h"
#include "platform/System.h"
#include "support/ArchiveFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr WORD ARCHIVES_TYPE_2DA = 1012;
constexpr WORD ARCHIVES_TYPE_AREA = 1010;
constexpr WORD ARCHIVES_TYPE_TILESET = 1003;

// Bytes that do not compress to nothing: an archive's expansion has a size worth summing.
fixtures::BiffManifest FillerArchive(uint32_t nArchive, size_t nBytes)
{
    // One file of nBytes whose pattern repeats every 253 bytes and is shifted by nArchive, so no
    // two of the archives here hold the same bytes.
    fixtures::BiffManifest manifest;
    fixtures::BiffFile file;
    // The locator carries the archive's number, which must equal the archive's place in the key's
    // list; the constructor below keeps the two in step.
    file.nLocator = fixtures::ArchiveLocator(nArchive, 0);
    file.nType = ARCHIVES_TYPE_2DA;
    file.data.resize(nBytes);
    for (size_t k = 0; k < nBytes; ++k)
        file.data[k] = (uint8_t)((k * 31 + nArchive) % 253);
    manifest.aFiles.push_back(file);
    return manifest;
}

fixtures::Bytes TextBytes(const std::string& sText)
{
    return fixtures::Bytes(sText.begin(), sText.end());
}

// Data with the area AR0100 whose tile set TS01 lies in the compressed archive OWN, the
// archives LINK1..LINK6 beside it, and the rule table AREALINK of the given rows, in a plain
// archive RULES under hd0:.
class CAreaArchives {
public:
    // Writes all the data first, then the key that names it, and only then makes the application,
    // loads the key and creates the game. The rows are added unchanged to the AREALINK text, so
    // each must end with its own newline.
    explicit CAreaArchives(const std::string& sAreaLinkRows)
    {
        std::vector<std::string> asNames = {"OWN", "LINK1", "LINK2", "LINK3", "LINK4", "LINK5", "LINK6"};
        fixtures::KeyManifest key;
        for (uint32_t a = 0; a < asNames.size(); ++a) {
            // Every archive is 100 bytes longer than the one before it, so a sum reveals which
            // archives went into it. The key records the size of the unpacked archive, while the
            // disc holds the compressed form under the extension .cbf.
            const fixtures::Bytes biff = fixtures::WriteBiff(FillerArchive(a, 2000 + 100 * a));
            EXPECT_TRUE(m_data.Write(m_data.Disc() / "data" / (asNames[a] + ".cbf"), fixtures::WriteBifc(biff, 700)));
            key.aArchives.push_back({"data\\" + asNames[a] + ".BIF", (uint32_t)biff.size(), 0x0002});
            key.aResources.push_back({"FILL" + std::to_string(a), ARCHIVES_TYPE_2DA, fixtures::ArchiveLocator(a, 0)});
        }
        // Only the key knows TS01; OWN holds no such tile set. That is enough here, because
        // finding the archive takes the key entry and not the data.
        key.aResources.push_back({"TS01", ARCHIVES_TYPE_TILESET, fixtures::ArchiveLocator(0, 0, 1)});
        // The area names its tile set at bytes 8..15.
        std::string sArea = std::string("AREAV9.1") + "TS01" + std::string(4, '\0') + std::string(200, '\0');
        fixtures::BiffManifest rules;
        // RULES comes after the seven compressed archives, so its number is 7. Its entry must
        // therefore be pushed to the key after the loop has added theirs.
        const uint32_t nRules = (uint32_t)asNames.size();
        rules.aFiles.push_back({fixtures::ArchiveLocator(nRules, 0), ARCHIVES_TYPE_AREA, TextBytes(sArea)});
        rules.aFiles.push_back({fixtures::ArchiveLocator(nRules, 1), ARCHIVES_TYPE_2DA,
                                TextBytes("2DA V1.0\n0\n COUNT A1 A2 A3 A4 A5 A6\n" + sAreaLinkRows)});
        EXPECT_TRUE(m_data.Write(m_data.Root() / "data" / "RULES.BIF", fixtures::WriteBiff(rules)));
        key.aArchives.push_back({"data\\RULES.BIF", 0, 0x0001});
        key.aResources.push_back({"AR0100", ARCHIVES_TYPE_AREA, fixtures::ArchiveLocator(nRules, 0)});
        key.aResources.push_back({"AREALINK", ARCHIVES_TYPE_2DA, fixtures::ArchiveLocator(nRules, 1)});
        EXPECT_TRUE(m_data.Write(m_data.KeyFile(), fixtures::WriteKeyFile(key)));
        m_pApp = m_data.MakeApp();
        EXPECT_TRUE(Dimm().LoadKeyTable(m_data.KeyFile().c_str()));
        App().m_pObjectGame = new COrvGame;
    }

    CTarsenSarnic& App() { return static_cast<CTarsenSarnic&>(m_pApp->App()); }
    CDimm& Dimm() { return m_pApp->App().cDimm; }
    COrvGame& Game() { return *App().m_pObjectGame; }
    // The index found is passed straight on to GetArchive, so the name has to be one of the
    // archives in the key.
    DWORD Size(const char* pszArchive)
    {
        return Dimm().GetArchive((DWORD)Dimm().GetArchiveIndex(pszArchive))->GetExpansionSize();
    }
    // Puts the application into an open session as its host; the links in AREALINK count only in a
    // session.
    void OpenSession()
    {
        App().cNetwork.m_bSessionOpen = TRUE;
        App().cNetwork.m_bSessionHosting = TRUE;
    }

    // Declared before m_pApp and so destroyed after it: the application goes while its data still
    // exists.
    CArchiveData m_data;
    std::unique_ptr<CTestApplication> m_pApp;
};

} // namespace

TEST(COrvGame, AreaArchiveSizes)
{
    struct Case { const char* pszName; const char* pszRows; bool bSession; std::vector<const char*> asSummed; };
    // The row is found by the name of the area's own archive, not by the area, so a row for OTHER
    // adds nothing. COUNT says how many names are used. In the last case LINK1 is added, NOPE is
    // not known, and LINK2 behind it is no longer reached.
    const Case aCases[] = {
        {"alone: the area's own archive", "OWN 2 LINK1 LINK2\n", false, {"OWN"}},
        {"in a session: the row too", "OWN 2 LINK1 LINK2\n", true, {"OWN", "LINK1", "LINK2"}},
        {"a count of 0 is no row", "OWN 0 LINK1 LINK2\n", true, {"OWN"}},
        {"no row", "OTHER 1 LINK1\n", true, {"OWN"}},
        {"an unknown archive ends the sum", "OWN 3 LINK1 NOPE LINK2\n", true, {"OWN", "LINK1"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAreaArchives data(c.pszRows);
        if (c.bSession)
            data.OpenSession();
        // The expected sum is built from the sizes the archives report themselves, so it does not
        // depend on how well the filler compresses.
        DWORD nExpected = 0;
        for (const char* pszArchive : c.asSummed)
            nExpected += data.Size(pszArchive);
        // Keeps the comparison below from passing with zero on both sides.
        EXPECT_GT(nExpected, 0u);
        EXPECT_EQ(data.Game().GetAreaArchiveSize(CResRef("AR0100")), nExpected);
    }
    CAreaArchives data("");
    EXPECT_EQ(data.Game().GetAreaArchiveSize(CResRef("AR9999")), 0u) << "an unknown area";
    EXPECT_EQ(data.Game().ExpandAreaArchives(CResRef("AR9999")), 0);
}

TEST(COrvGame, ExpandingAnAreaProtectsEveryArchiveItNeeds)
{
    // Six links fill every column of the table. With OWN they make seven archives, and the area's
    // name in front makes eight entries on the protected list.
    CAreaArchives data("OWN 6 LINK1 LINK2 LINK3 LINK4 LINK5 LINK6\n");
    data.OpenSession();
    EXPECT_EQ(data.Game().ExpandAreaArchives(CResRef("AR0100")), 1);
    EXPECT_EQ(data.Game().GetAreaArchiveSize(CResRef("AR0100")), 0u) << "all in the cache now";
    // The area and seven archives: longer than a row of five links would need.
    std::vector<std::string> asKept;
    for (const CString& sName : g_asCacheKeepNames)
        asKept.push_back(sName.GetString());
    // The order is checked too: the area first, then its own archive, then the links as the row
    // lists them.
    EXPECT_EQ(asKept, (std::vector<std::string>{"AR0100", "OWN", "LINK1", "LINK2", "LINK3", "LINK4", "LINK5",
                                                "LINK6"}));
    // The list is global, so names left in it would still be there for the next expansion and the
    // next test.
    g_asCacheKeepNames.clear();

    // An unknown archive makes the expansion report failure, whereas the size query above merely
    // stops adding.
    CAreaArchives unknown("OWN 2 LINK1 NOPE\n");
    unknown.OpenSession();
    EXPECT_EQ(unknown.Game().ExpandAreaArchives(CResRef("AR0100")), 0);
    g_asCacheKeepNames.clear();
}

TEST(COrvGame, CachedArchivesRecheckedByTheirExtension)
{
    CArchiveData data;
    // Cached copies of the wrong size for both; only the archive of the data folder is rechecked.
    for (const char* pszName : {"X", "Y"})
        ASSERT_TRUE(data.Write(data.Cache() / "data" / (std::string(pszName) + ".BIF"), fixtures::Bytes(500, 2)));
    // Both cached copies have 500 bytes where the key states 400, so size alone would condemn
    // both. X has an archive in the data folder, in lower case to show that case does not matter;
    // Y has only a text file.
    ASSERT_TRUE(data.Write(data.Root() / "data" / "x.bif", fixtures::Bytes(4, 1)));
    ASSERT_TRUE(data.Write(data.Root() / "data" / "Y.txt", fixtures::Bytes(4, 1)));
    fixtures::KeyManifest key;
    key.aArchives = {{"data\\X.BIF", 400, 0x0002}, {"data\\Y.BIF", 400, 0x0002}};
    ASSERT_TRUE(data.Write(data.KeyFile(), fixtures::WriteKeyFile(key)));
    std::unique_ptr<CTestApplication> pApp = data.MakeApp();
    ASSERT_TRUE(pApp->App().cDimm.LoadKeyTable(data.KeyFile().c_str()));
    // Loading the key accepts both copies despite their size, so what is missing afterwards was
    // removed by ValidateCachedArchives.
    ASSERT_EQ(pApp->App().cDimm.m_pResCache->GetCount(), 2);
    CTarsenSarnic& app = static_cast<CTarsenSarnic&>(pApp->App());
    app.m_pObjectGame = new COrvGame;
    app.m_pObjectGame->ValidateCachedArchives();
    // Entry 0, X, is gone, and entry 1, Y, stays although its size is just as wrong.
    EXPECT_EQ(pApp->App().cDimm.m_pResCache->GetEntryIndexes(), std::vector<int>{1});
}

TEST(COrvGame, CachedArchiveNamesReadByDoubleByteCharacters)
{
    // "Z" and the lead byte 0x83, then ".bif": in a double-byte code page the dot is the
    // character's trail byte, so the name has no extension; in a single-byte one it has.
    const std::string sName = "Z\x83";
    struct Case { const char* pszName; UINT nCodePage; BYTE bDoubleByte; std::vector<int> aLeft; };
    // The list holds the cache entries left over. Read as single bytes, the name ends in .bif, the
    // copy is rechecked and dropped for having 500 bytes instead of 400. Read as double bytes,
    // there is no extension to recognise, so entry 0 stays.
    const Case aCases[] = {
        {"single-byte", 1252, 0, {}},
        {"double-byte", 932, 1, {0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CArchiveData data;
        ASSERT_TRUE(data.Write(data.Cache() / "data" / (sName + ".BIF"), fixtures::Bytes(500, 2)));
        ASSERT_TRUE(data.Write(data.Root() / "data" / (sName + ".bif"), fixtures::Bytes(4, 1)));
        fixtures::KeyManifest key;
        key.aArchives = {{"data\\" + sName + ".BIF", 400, 0x0002}};
        ASSERT_TRUE(data.Write(data.KeyFile(), fixtures::WriteKeyFile(key)));
        std::unique_ptr<CTestApplication> pApp = data.MakeApp();
        ASSERT_TRUE(pApp->App().cDimm.LoadKeyTable(data.KeyFile().c_str()));
        ASSERT_EQ(pApp->App().cDimm.m_pResCache->GetCount(), 1);
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(pApp->App());
        app.m_pObjectGame = new COrvGame;
        // The code page and the application's flag are changed together, and only after the key is
        // loaded, so both cases start from the same cache.
        SetActiveCodePage(c.nCodePage);
        app.m_bDoubleByte = c.bDoubleByte;
        app.m_pObjectGame->ValidateCachedArchives();
        // Both settings are restored before the check, so the next case and later tests begin with
        // the single-byte ones whatever the result.
        SetActiveCodePage(1252);
        app.m_bDoubleByte = 0;
        EXPECT_EQ(pApp->App().cDimm.m_pResCache->GetEntryIndexes(), c.aLeft);
    }
}
