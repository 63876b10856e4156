// A saved game's pictures: the portraits numbered without gaps, the stand-in for a portrait we
// cannot draw, the staged pictures moved into the save folder, and nothing done without a
// request.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "platform/CCriticalSectionGuard.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/ImageWriter.h"
#include "support/SideBarScreens.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t TRUE_COLOUR = 0x102030;
constexpr uint32_t PALETTED = 0x405060;
constexpr uint32_t STAND_IN = 0x708090;

fixtures::Bytes SolidSavedPortrait(int nBitCount, uint32_t rgb)
{
    fixtures::BmpLayout layout;
    layout.nBitCount = nBitCount;
    if (nBitCount == 24) {
        layout.grid = {6, 5, 3, {}};
        for (int i = 0; i < 6 * 5; ++i)
            layout.grid.aPixels.insert(layout.grid.aPixels.end(),
                                       {(uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb});
    } else {
        layout.grid = {6, 5, 1, std::vector<uint8_t>(6 * 5, 1)};
        layout.aPalette.assign(256, rgb);
    }
    return fixtures::WriteBmp(layout);
}

std::string ReadPictureFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::set<std::string> PictureFilesOf(const fs::path& folder)
{
    std::set<std::string> asNames;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        asNames.insert(entry.path().filename().string());
    return asNames;
}

// The saved picture's width, height, depth and first pixel (0xRRGGBB of its bottom-left).
struct SavedPicture {
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    uint32_t nBits = 0;
    uint32_t rgbFirst = 0;
};

SavedPicture ReadPicture(const fs::path& path)
{
    const std::string s = ReadPictureFile(path);
    SavedPicture picture;
    auto word = [&](size_t n, int nBytes) {
        uint32_t nValue = 0;
        for (int i = nBytes - 1; i >= 0; --i)
            nValue = nValue << 8 | (n + (size_t)i < s.size() ? (uint8_t)s[n + (size_t)i] : 0u);
        return nValue;
    };
    picture.nWidth = word(0x12, 4);
    picture.nHeight = word(0x16, 4);
    picture.nBits = word(0x1C, 2);
    picture.rgbFirst = word(word(0x0A, 4), 3);
    return picture;
}

// Three characters in slots 0, 2 and 5 with a true-colour, a 16-bit and a paletted portrait.
struct CImagesWorld {
    CImagesWorld()
    {
        EXPECT_TRUE(world.Resources().Add("PORTA.BMP", SolidSavedPortrait(24, TRUE_COLOUR)));
        EXPECT_TRUE(world.Resources().Add("PORTB.BMP", SolidSavedPortrait(16, 0xFFFFFF)));
        EXPECT_TRUE(world.Resources().Add("PORTC.BMP", SolidSavedPortrait(8, PALETTED)));
        EXPECT_TRUE(world.Resources().Add("NOPORTSM.BMP", SolidSavedPortrait(8, STAND_IN)));
        EXPECT_TRUE(world.Resources().Load());
        CGameArea* pArea = world.AddArea("AR0100");
        const std::pair<int, const char*> aMembers[] = {{0, "PORTA"}, {2, "PORTB"}, {5, "PORTC"}};
        for (const auto& [nSlot, pszPortrait] : aMembers) {
            const LONG nId = world.AddCreature(pArea, POINT{100, 100});
            world.Creature(nId)->m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, CResRef(pszPortrait));
            world.Game().m_aCharacterSlots[nSlot] = nId;
        }
        world.Game().m_sSaveGame = "000000007-Pictures";
    }
    fs::path Saves() { return world.Resources().Application().Folder().Path() / "mpsave"; }
    CTestWorld world;
};

} // namespace

TEST(COrvGame_SaveImages, PortraitsAreNumberedInSlotOrderWithTheStandInForAnUnusableDepth)
{
    CImagesWorld w;
    COrvGame& game = w.world.Game();
    game.m_bSaveScreenshotWanted = 1;
    game.SaveScreenshotAndPortraits();
    EXPECT_EQ(game.m_bSaveScreenshotWanted.load(), 0);
    // Without a display there is no screenshot; outside a multiplayer game the pictures are staged.
    EXPECT_EQ(PictureFilesOf(w.Saves() / "default"),
              (std::set<std::string>{"PORTRT0.BMP", "PORTRT1.BMP", "PORTRT2.BMP"}));
    EXPECT_FALSE(fs::exists(w.Saves() / "000000007-Pictures"));
    struct Case {
        const char* pszFile;
        uint32_t rgb;
    };
    const Case aCases[] = {
        {"PORTRT0.BMP", TRUE_COLOUR}, // slot 0
        {"PORTRT1.BMP", STAND_IN},    // slot 2: 16 bits a pixel
        {"PORTRT2.BMP", PALETTED},    // slot 5
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszFile);
        const SavedPicture picture = ReadPicture(w.Saves() / "default" / c.pszFile);
        EXPECT_EQ(picture.nWidth, 6u);
        EXPECT_EQ(picture.nHeight, 5u);
        EXPECT_EQ(picture.nBits, 24u);
        EXPECT_EQ(picture.rgbFirst, c.rgb);
    }
    w.world.ExpectNoHolds();
}

TEST(COrvGame_SaveImages, StagedPicturesMoveIntoTheSaveFolderAtTheNextRequest)
{
    CImagesWorld w;
    COrvGame& game = w.world.Game();
    game.m_bSaveScreenshotWanted = 1;
    game.SaveScreenshotAndPortraits();
    game.m_bSaveScreenshotTaken = 1;
    fs::create_directories(w.Saves() / "000000007-Pictures");
    std::ofstream(w.Saves() / "000000007-Pictures" / "PORTRT0.BMP") << "an older save's";
    game.m_bSaveScreenshotWanted = 1;
    game.SaveScreenshotAndPortraits();
    EXPECT_EQ(game.m_bSaveScreenshotWanted.load(), 0);
    EXPECT_EQ(game.m_bSaveScreenshotTaken.load(), 0);
    EXPECT_TRUE(PictureFilesOf(w.Saves() / "default").empty());
    EXPECT_EQ(PictureFilesOf(w.Saves() / "000000007-Pictures"),
              (std::set<std::string>{"PORTRT0.BMP", "PORTRT1.BMP", "PORTRT2.BMP"}));
    EXPECT_EQ(ReadPicture(w.Saves() / "000000007-Pictures" / "PORTRT0.BMP").rgbFirst, TRUE_COLOUR) << "overwritten";

    // The new game's own save is the staging folder: its pictures stay where they are.
    game.m_sSaveGame = "default";
    game.m_bSaveScreenshotWanted = 1;
    game.SaveScreenshotAndPortraits();
    game.m_bSaveScreenshotTaken = 1;
    game.m_bSaveScreenshotWanted = 1;
    game.SaveScreenshotAndPortraits();
    EXPECT_EQ(PictureFilesOf(w.Saves() / "default").size(), 3u);
}

TEST(COrvGame_SaveImages, WithoutARequestOnlyThePendingItemsGo)
{
    CImagesWorld w;
    COrvGame& game = w.world.Game();
    game.AddPendingItem(new CItem);
    game.SaveScreenshotAndPortraits();
    EXPECT_EQ(game.GetPendingItemCount(), 0u);
    EXPECT_FALSE(fs::exists(w.Saves() / "default"));
}

TEST(COrvGame_SaveImages, ASavesOwnRequestNamesItsFolder)
{
    CImagesWorld w;
    COrvGame& game = w.world.Game();
    // The save asks for the pictures once its folder is in place; a save renamed after it
    // was written takes the request along.
    fs::create_directories(w.Saves() / "000000002-Quick-Save");
    {
        CCriticalSectionGuard guard(game.m_csSaveImages);
        game.m_sSaveImageFolder = game.GetSaveDir() + "000000002-Quick-Save-New\\";
        game.m_bSaveScreenshotWanted = 1;
    }
    game.MoveSaveImageRequest(CORVGAME_QUICK_SAVE);
    game.m_nSaveScreenshotStep = 1; // written straight into the save folder
    w.world.App().cVideo.m_b3d = TRUE;
    game.SaveScreenshotAndPortraits();
    w.world.App().cVideo.m_b3d = FALSE;
    EXPECT_EQ(PictureFilesOf(w.Saves() / "000000002-Quick-Save"),
              (std::set<std::string>{"PORTRT0.BMP", "PORTRT1.BMP", "PORTRT2.BMP"}));
    EXPECT_EQ(game.m_nSaveScreenshotStep.load(), 0);
    EXPECT_TRUE(game.m_sSaveImageFolder.IsEmpty());
}

// In the 3D mode the automatic save marks its pictures staged before any frame has drawn them.
// The finished save's request then finds the staging folder empty and takes the pictures at
// once into the save folder, instead of moving nothing; the staged mark goes.
TEST(COrvGame_SaveImages, AFinishedSavesRequestWithNothingStagedTakesThePicturesAtOnce)
{
    for (BOOL b3d : {TRUE, FALSE}) {
        SCOPED_TRACE(b3d);
        CImagesWorld w;
        COrvGame& game = w.world.Game();
        fs::create_directories(w.Saves() / "000000007-Pictures");
        game.m_bSaveScreenshotTaken = 1;
        {
            CCriticalSectionGuard guard(game.m_csSaveImages);
            game.m_sSaveImageFolder = game.GetSaveDir() + "000000007-Pictures\\";
            game.m_bSaveScreenshotWanted = 1;
        }
        w.world.App().cVideo.m_b3d = b3d;
        game.SaveScreenshotAndPortraits();
        w.world.App().cVideo.m_b3d = FALSE;
        EXPECT_EQ(PictureFilesOf(w.Saves() / "000000007-Pictures"),
                  (std::set<std::string>{"PORTRT0.BMP", "PORTRT1.BMP", "PORTRT2.BMP"}));
        EXPECT_TRUE(PictureFilesOf(w.Saves() / "default").empty());
        EXPECT_EQ(game.m_bSaveScreenshotTaken.load(), 0);
        EXPECT_EQ(game.m_bSaveScreenshotWanted.load(), 0);
        EXPECT_TRUE(game.m_sSaveImageFolder.IsEmpty());
    }
}

TEST(COrvGame_SaveImages, TheCaptureTakesItsLocksInTheFramesOrder)
{
    CImagesWorld w;
    COrvGame& game = w.world.Game();
    CTarsenSarnic& app = w.world.App();
    CQuietScreen<CScreenWorld>* pWorld = nullptr;
    if (app.m_pScreenWorld == nullptr)
        app.m_pScreenWorld = pWorld = new CQuietScreen<CScreenWorld>;
    CGameArea* pArea = w.world.AddArea("AR0200", 2000, 1500, true);
    // The main thread's frames: the visible area's list and drawing locks, then the world
    // screen's interface lock, and the capture service once a frame.
    std::atomic<bool> bStop{false};
    std::thread frames([&] {
        while (!bStop) {
            {
                CCriticalSectionGuard lists(pArea->GetListLock());
                CCriticalSectionGuard drawing(pArea->GetRenderLock());
                CCriticalSectionGuard panels(app.m_pScreenWorld->m_cUIManager.m_csLock);
            }
            game.SaveScreenshotAndPortraits();
            std::this_thread::yield();
        }
    });
    for (int n = 0; n < 3; ++n) {
        game.m_bSaveScreenshotWanted = 1;
        game.SaveScreenshotAndPortraits();
    }
    bStop = true;
    frames.join();
    EXPECT_EQ(game.m_bSaveScreenshotWanted.load(), 0);
    EXPECT_EQ(PictureFilesOf(w.Saves() / "default"),
              (std::set<std::string>{"PORTRT0.BMP", "PORTRT1.BMP", "PORTRT2.BMP"}));
    EXPECT_EQ(pArea->GetListManipulationCount(), 0);
    if (pWorld != nullptr) {
        app.m_pScreenWorld = nullptr;
        delete pWorld;
    }
}

// A save's request that comes while another thread's capture is still staging the pictures
// waits for that capture and then moves the whole set: no member's portrait is left behind in
// the staging folder, nor a second set written beside it.
TEST(COrvGame_SaveImages, ASavesRequestDuringAnotherThreadsCaptureMovesTheWholeSet)
{
    CImagesWorld w;
    COrvGame& game = w.world.Game();
    CGameArea* pArea = w.world.AddArea("AR0200", 2000, 1500, true);
    ASSERT_EQ(game.m_pVisibleArea, pArea);
    fs::create_directories(w.Saves() / "000000007-Pictures");
    // The frame's capture is held at the area's list lock, its request already claimed.
    pArea->GetListLock().Lock();
    game.m_bSaveScreenshotWanted = 1;
    std::thread frame([&] { game.SaveScreenshotAndPortraits(); });
    for (int n = 0; n < 5000 && game.m_bSaveScreenshotWanted != 0; ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(game.m_bSaveScreenshotWanted.load(), 0) << "the frame never claimed the request";
    // The save path marks the pictures staged, writes the save and asks for them.
    std::thread save([&] {
        game.m_bSaveScreenshotTaken = 1;
        {
            CCriticalSectionGuard guard(game.m_csSaveImages);
            game.m_sSaveImageFolder = game.GetSaveDir() + "000000007-Pictures\\";
            game.m_bSaveScreenshotWanted = 1;
        }
        game.SaveScreenshotAndPortraits();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pArea->GetListLock().Unlock();
    frame.join();
    save.join();
    EXPECT_EQ(PictureFilesOf(w.Saves() / "000000007-Pictures"),
              (std::set<std::string>{"PORTRT0.BMP", "PORTRT1.BMP", "PORTRT2.BMP"}));
    EXPECT_EQ(PictureFilesOf(w.Saves() / "default"), std::set<std::string>{});
    EXPECT_EQ(game.m_bSaveScreenshotWanted.load(), 0);
    EXPECT_EQ(game.m_bSaveScreenshotTaken.load(), 0);
    EXPECT_EQ(pArea->GetListManipulationCount(), 0);
}
