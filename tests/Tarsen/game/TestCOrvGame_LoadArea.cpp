// Area loading: an area already loaded costs only its share of the bar, a full set of slots
// refuses, a session's areas take ids past the players', non-party characters come back only
// into the area they remember, and an expansion adds its work to the bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/BiffWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/KeyFileWriter.h"
#include "fixtures/MapWriter.h"
#include "sarnic/res/CAliasEntry.h"
#include "sarnic/res/CResFile.h"
#include "support/AreaFiles.h"
#include "support/TestWorld.h"

namespace {

// AR0100 and AR0200: small open areas from their files.
struct CAreaFilesWorld {
    CAreaFilesWorld()
    {
        // The area files go in before the rules are put in use, because the files are listed as
        // the game reads its rules.
        AddOpenAreaFiles(world);
        world.UseRules(world.Rules());
    }
    CProgressBar& Bar() { return world.App().m_cProgressBar; }
    CTestWorld world;
};

// The world's AR0100 with its tile set in a compressed archive on the disc (cd0:), which
// the cache under hd0: does not hold yet: loading the area expands it first.
struct CCompressedAreaWorld : CAreaFilesWorld {
    // The base constructor has run by now, so the open areas are already added and the rules in
    // use before the archive is set up.
    CCompressedAreaWorld()
    {
        const std::filesystem::path folder = world.Resources().Application().Folder().Path();
        // Both aliases lead into the test's own folder: hd0: is the folder itself and cd0: its
        // disc0 subfolder, so a file under disc0 is on the disc but not in the cache.
        for (const std::string& sAlias : {"hd0:=" + folder.string(), "cd0:=" + (folder / "disc0").string()}) {
            // The alias list keeps an entry it accepts; only a refused one is still owned here and
            // must be deleted.
            CAliasEntry* pEntry = new CAliasEntry(sAlias.c_str());
            if (!world.App().m_lAliases.AddAlias(pEntry))
                delete pEntry;
        }
        // The area names its tile definition, whose tile set the archive holds.
        fixtures::AreaFile file;
        file.sWed = "AR0100";
        EXPECT_TRUE(world.Resources().Add("AR0100.ARE", fixtures::WriteAreaFile(file)));
        fixtures::BiffManifest archive;
        // The locator and the 1003 must be the same as in the key entry below, which is how AR0100
        // is found in the archive. The two sizes must agree with the loop that follows: 3 * 1024 =
        // 3072 bytes.
        fixtures::BiffTileSet tiles{fixtures::ArchiveLocator(0, 0, 1), 1003, 1024, 3, {}};
        // The bytes run 0, 31, 62 up to 248, then wrap to 26 (279 - 253), and the pattern repeats
        // only after 253 bytes.
        for (size_t k = 0; k < 3 * 1024; ++k)
            tiles.data.push_back((uint8_t)((k * 31) % 253)); // bytes that do not compress to nothing
        archive.aTileSets.push_back(tiles);
        const fixtures::Bytes biff = fixtures::WriteBiff(archive);
        std::filesystem::create_directories(folder / "disc0" / "data");
        // The disc holds the compressed form under the extension cbf, while the key names the same
        // archive with BIF.
        EXPECT_TRUE(fixtures::WriteFile((folder / "disc0" / "data" / "AREAS.cbf").string(), fixtures::WriteBifc(biff, 700)));
        fixtures::KeyManifest key;
        // The size recorded is that of the plain archive, not of the compressed file written
        // above.
        key.aArchives.push_back({"data\\AREAS.BIF", (uint32_t)biff.size(), 0x0002});
        key.aResources.push_back({"AR0100", 1003, fixtures::ArchiveLocator(0, 0, 1)});
        const std::string sKey = (folder / "Sarnic.key").string();
        EXPECT_TRUE(fixtures::WriteFile(sKey, fixtures::WriteKeyFile(key)));
        // The key table is loaded last, once the aliases and the archive it refers to are in
        // place.
        EXPECT_TRUE(world.App().cDimm.LoadKeyTable(sKey.c_str()));
    }
    // Archive 0 is the only one in the key. The size is above zero while the archive still has to
    // be expanded and 0 once the cache holds it, so a test must read it before the load.
    DWORD ArchiveSize() { return world.App().cDimm.GetArchive(0)->GetExpansionSize(); }
};

// Counts the occupied slots, which shows both a second copy of an area and a slot left taken by a
// failed load.
int LoadedAreas(const COrvGame& game)
{
    int nLoaded = 0;
    for (CGameArea* pArea : game.m_apArea)
        nLoaded += pArea != nullptr;
    return nLoaded;
}

} // namespace

TEST(COrvGame, LoadsAnAreaOnceAdvancingTheBarForTheSecondAsk)
{
    CAreaFilesWorld w;
    COrvGame& game = w.world.Game();
    CGameArea* pArea = game.LoadArea(CResRef("ar0100"), 0, FALSE, FALSE);
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(pArea->m_resRef, CResRef("AR0100"));
    EXPECT_TRUE(pArea->m_bLoaded);
    // The bar is set only after the first load, so that what it shows afterwards comes from the
    // second ask alone.
    w.Bar().m_nActionTarget = 10000000;
    w.Bar().m_nActionDone = 0;
    EXPECT_EQ(game.LoadArea(CResRef("AR0100"), 0, FALSE, TRUE), pArea);
    EXPECT_EQ(w.Bar().m_nActionDone, 3000000u);
    EXPECT_EQ(LoadedAreas(game), 1);
}

TEST(COrvGame, RefusesAnAreaThatCannotBeLoaded)
{
    CAreaFilesWorld w;
    COrvGame& game = w.world.Game();
    struct Case {
        const char* pszName;
        const char* pszArea;
    };
    const Case aCases[] = {
        {"no file", "AR0999"},
        {"a separator", "AR\\0100"},
        {"a dot", "..\\AR01"},
        {"no name", ""},
    };
    // The rows share one world, so a slot kept by one refusal would also show in the counts of the
    // rows after it.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(game.LoadArea(CResRef(c.pszArea), 0, FALSE, FALSE), nullptr);
        EXPECT_EQ(LoadedAreas(game), 0) << "the slot is given back";
    }
    // AR0100 has its files and could load, so with every slot filled by another area the lack of a
    // slot is what refuses it.
    for (int i = 0; i < CORVGAME_MAX_AREAS; ++i)
        w.world.AddArea(("AX" + std::to_string(i)).c_str());
    EXPECT_EQ(game.LoadArea(CResRef("AR0100"), 0, FALSE, FALSE), nullptr);
    EXPECT_EQ(LoadedAreas(game), CORVGAME_MAX_AREAS);
    EXPECT_EQ(game.GetArea(CResRef("AR0100")), nullptr);
}

TEST(COrvGame, GivesSessionAreasIdsPastThePlayers)
{
    CAreaFilesWorld w;
    w.world.SetMode(CTestWorld::Mode::Host);
    // 0xFFFFFFFF has the same 32 bits as -1. With that id taken by a player, the first area gets
    // -2 and the second -3.
    w.world.Network().AddPlayer(0xFFFFFFFF, "Minus one", FALSE, TRUE);
    COrvGame& game = w.world.Game();
    CGameArea* pFirst = game.LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
    CGameArea* pSecond = game.LoadArea(CResRef("AR0200"), 0, FALSE, FALSE);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->m_nAreaPlayerId, -2);
    EXPECT_EQ(pSecond->m_nAreaPlayerId, -3);
    EXPECT_EQ(game.m_nLastAreaId, -3);
}

TEST(COrvGame, ReturnsNonPartyCharactersOnlyIntoTheAreaTheyRemember)
{
    CAreaFilesWorld w;
    COrvGame& game = w.world.Game();
    const LONG nHere = w.world.AddCreature(nullptr, {0, 0});
    const LONG nThere = w.world.AddCreature(nullptr, {0, 0});
    const std::pair<LONG, const char*> aRemembered[] = {{nHere, "AR0100"}, {nThere, "AR0200"}};
    for (const auto& [nId, pszArea] : aRemembered) {
        CGameObject* pObject = nullptr;
        // Each successful GetShare is paired with a FreeShare for the same id and thread kind, and
        // the object is touched only between the two.
        ASSERT_EQ(w.world.Objects().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
                  CGameObjectArray::SUCCESS);
        // The cast holds because both ids come from AddCreature.
        static_cast<CGameSprite*>(pObject)->m_lastAreaRef = CResRef(pszArea);
        pObject->m_pos = POINT{120, 90};
        w.world.Objects().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        game.m_aNonPartyIds.push_back(nId);
    }
    CGameArea* pArea = game.LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
    ASSERT_NE(pArea, nullptr);
    // Reads the area while the share is held and hands back only that pointer, so the creature is
    // not used after its share is freed.
    auto areaOf = [&](LONG nId) {
        CGameObject* pObject = nullptr;
        EXPECT_EQ(w.world.Objects().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
                  CGameObjectArray::SUCCESS);
        CGameArea* pIn = pObject->GetArea();
        w.world.Objects().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return pIn;
    };
    EXPECT_EQ(areaOf(nHere), pArea);
    // The other creature is on the same list but remembers AR0200, so loading AR0100 leaves it
    // without an area.
    EXPECT_EQ(areaOf(nThere), nullptr);
}

TEST(COrvGame, AddsAnExpansionsWorkToTheBar)
{
    CAreaFilesWorld w;
    w.Bar().m_nActionTarget = 1000000;
    w.Bar().m_nActionDone = 0;
    ASSERT_NE(w.world.Game().LoadArea(CResRef("AR0100"), 0, TRUE, TRUE), nullptr);
    // No archive is missing from the cache: the work is the expansion's own, all done (the
    // area's read advances the bar besides).
    EXPECT_EQ(w.Bar().m_nActionTarget, 6000000u);
    // The target grew by 5000000, from 1000000 to 6000000. The work done is checked as a range
    // because the area's read adds an amount that is not fixed here.
    EXPECT_GE(w.Bar().m_nActionDone, 5000000u);
    EXPECT_LE(w.Bar().m_nActionDone, 6000000u);
}

// With the caller's bar the expansion's work joins its target; without, the load shows its
// own loading screen over that work and closes it again.
TEST(COrvGame, ExpandsTheArchiveAnAreaNeedsUnderTheBar)
{
    // Each pass needs a new world, since the first load leaves the archive in the cache and
    // nothing to expand.
    for (const BYTE bProgress : {TRUE, FALSE}) {
        SCOPED_TRACE(bProgress ? "the caller's bar" : "its own screen");
        CCompressedAreaWorld w;
        const DWORD nSize = w.ArchiveSize();
        ASSERT_GT(nSize, 0u);
        w.Bar().m_nActionTarget = 1000000;
        w.Bar().m_nActionDone = 0;
        // A caller that passes its own bar already has the screen up; otherwise the load starts
        // with none shown.
        w.Bar().m_bScreenShown = bProgress;
        ASSERT_NE(w.world.Game().LoadArea(CResRef("AR0100"), 0, FALSE, bProgress), nullptr);
        EXPECT_EQ(w.ArchiveSize(), 0u) << "in the cache now";
        EXPECT_EQ(w.Bar().m_bScreenShown, bProgress) << "the caller's screen stays, its own goes";
        if (bProgress) {
            // An archive of 3000 bytes, for example, would make 5003000 of work and a target of
            // 6003000.
            const DWORD nWork = nSize + 5000000;
            EXPECT_EQ(w.Bar().m_nActionTarget, 1000000 + nWork);
            EXPECT_GE(w.Bar().m_nActionDone, nWork);
        }
    }
}

TEST(COrvGame, AClientWhoseHostSendsNoAreaLeavesTheSession)
{
    struct Case {
        const char* pszName;
        bool bAnswered;
    };
    const Case aCases[] = {{"the host sends it", true}, {"no answer", false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAreaFilesWorld w;
        w.world.SetMode(CTestWorld::Mode::Client);
        // The answer function is stored in the world, so it captures a plain copy of the flag
        // rather than a reference to the row.
        const bool bAnswered = c.bAnswered;
        // The host answers for the area file of AR0100 alone; a request for any other name or type
        // gets FALSE in both rows.
        w.world.m_fnHostAnswer = [bAnswered](const CString& sName, WORD nType) {
            return sName == "AR0100" && nType == TARSEN_RESTYPE_ARE && bAnswered ? TRUE : FALSE;
        };
        CGameArea* pArea = w.world.Game().LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
        EXPECT_EQ(pArea != nullptr, c.bAnswered);
        // Without an answer three things must hold together: no area is returned, the session is
        // closed and the slot is free again.
        EXPECT_EQ(w.world.Network().GetSessionOpen() == TRUE, c.bAnswered);
        EXPECT_EQ(LoadedAreas(w.world.Game()), c.bAnswered ? 1 : 0);
    }
}

TEST(COrvGame, TellsASessionsPeersTheLoadingBar)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        bool bReported;
    };
    const Case aCases[] = {{"alone", CTestWorld::Mode::SinglePlayer, false}, {"host", CTestWorld::Mode::Host, true}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAreaFilesWorld w;
        w.world.SetMode(c.mode);
        // Cleared after the mode is set, so that calls made while entering the session are not
        // counted as the load's.
        w.world.ClearNetworkCalls();
        w.Bar().m_nActionTarget = 1000000;
        w.Bar().m_nActionDone = 0;
        ASSERT_NE(w.world.Game().LoadArea(CResRef("AR0100"), 0, TRUE, TRUE), nullptr);
        int nReports = 0;
        // Searching backwards from position 0 can match only at the start, so this counts the
        // calls that begin with the text.
        for (const std::string& sCall : w.world.NetworkCalls())
            nReports += sCall.rfind("BS to all", 0) == 0;
        // The first advance of a load makes the report due at once; later ones wait a second.
        EXPECT_EQ(nReports >= 1, c.bReported);
    }
}
