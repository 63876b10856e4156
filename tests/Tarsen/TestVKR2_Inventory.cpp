// The inventory's item information in the program itself, under Xvfb with its real threads on
// the sample data: on the inventory screen a right click on the backpack's healing potion opens
// its pop-up, whose description and picture are drawn; "Drink" queues the use of the potion's
// slot and, once the member has drunk, the potion has left the backpack.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/NewGameRun.h"
#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/XServer.h"

namespace fs = std::filesystem;

namespace {

// The window's origin on the 1024 x 768 display (tools/sample/archives/GUIINV.panels): the
// potion's backpack slot (control 34 of panel 2 at (70, 0)); the item pop-up (panel 5 at
// (150, 100)) with its description at (20, 80), its picture control at (380, 80) and its right
// button at (180, 345).
constexpr int INVENTORY_WINDOW_X = 112;
constexpr int INVENTORY_WINDOW_Y = 84;
constexpr int INVENTORY_POTION_X = 70 + 566, INVENTORY_POTION_Y = 190;
constexpr int INVENTORY_TEXT_X = 150 + 20, INVENTORY_TEXT_Y = 100 + 80, INVENTORY_TEXT_W = 330, INVENTORY_TEXT_H = 250;
constexpr int INVENTORY_PICTURE_X = 150 + 380, INVENTORY_PICTURE_Y = 100 + 80, INVENTORY_PICTURE_SIDE = 100;
constexpr int INVENTORY_DRINK_X = 150 + 180 + 70, INVENTORY_DRINK_Y = 100 + 345 + 20;

std::vector<unsigned char> InventoryGrab(CXServer& server, int x, int y, int w, int h)
{
    int nWidth = 0, nHeight = 0;
    const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
    std::vector<unsigned char> aRect;
    for (int py = INVENTORY_WINDOW_Y + y; py < INVENTORY_WINDOW_Y + y + h && py < nHeight; ++py)
        for (int px = INVENTORY_WINDOW_X + x; px < INVENTORY_WINDOW_X + x + w && px < nWidth; ++px)
            aRect.insert(aRect.end(), &aRoot[((size_t)py * nWidth + px) * 3], &aRoot[((size_t)py * nWidth + px) * 3] + 3);
    return aRect;
}

// Pixels near a colour (the picture's red 230, 60, 90 may move a step in the mode's correction).
int InventoryCountNear(const std::vector<unsigned char>& aPixels, int r, int g, int b)
{
    int n = 0;
    for (size_t i = 0; i + 2 < aPixels.size(); i += 3)
        if (std::abs(aPixels[i] - r) <= 8 && std::abs(aPixels[i + 1] - g) <= 8 && std::abs(aPixels[i + 2] - b) <= 8)
            ++n;
    return n;
}

int InventoryCountDifferent(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            ++n;
    return n;
}

// On the inventory screen: the potion's information pop-up, its text and picture, and the drink.
void RunThePotionsPopup(CXServer& server, const fs::path& folder, const fs::path& log)
{
    auto replay = [&](const std::string& sLines) { std::ofstream(folder / "replay.txt", std::ios::app) << sLines; };
    // Each input goes once, in the state it needs. The world screen takes clicks once the
    // area's start save is written: the save's loading screen forgets what was pressed while it
    // showed. Then the side bar's inventory button.
    const bool bWorld = WaitForRunText(log, "Auto-Save - Saving the game\": written", 240);
    EXPECT_TRUE(bWorld) << ReadFileBytes(log);
    if (bWorld)
        replay("+1 move 691 510\n+3 left down 691 510\n+5 left up 691 510\n+7 move 400 560\n");
    const bool bInventory = bWorld && WaitForRunText(log, "Inventory screen", 120);
    EXPECT_TRUE(bInventory) << ReadFileBytes(log);
    if (!bInventory)
        return;
    // The potion's slot once the inventory's frames show it: the same in two photographs.
    std::vector<unsigned char> aPotion = InventoryGrab(server, INVENTORY_POTION_X, INVENTORY_POTION_Y, 36, 36);
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::vector<unsigned char> aNow = InventoryGrab(server, INVENTORY_POTION_X, INVENTORY_POTION_Y, 36, 36);
        const bool bSettled = aNow == aPotion;
        aPotion = aNow;
        if (bSettled)
            break;
    }
    const std::vector<unsigned char> aTextBefore = InventoryGrab(server, INVENTORY_TEXT_X, INVENTORY_TEXT_Y, INVENTORY_TEXT_W, INVENTORY_TEXT_H);
    // A right click on it opens its information.
    replay("+1 move 654 208\n+3 right down 654 208\n+5 right up 654 208\n+7 move 400 560\n");
    const bool bOpened = WaitForRunText(log, "Inventory screen: the item information of slot 34", 120);
    EXPECT_TRUE(bOpened) << ReadFileBytes(log);
    if (!bOpened)
        return;
    // Its description's lines and its picture, once drawn.
    int nText = 0, nPicture = 0;
    for (int i = 0; i < 120 && (nText < 50 || nPicture < 1000); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        nText = InventoryCountDifferent(aTextBefore, InventoryGrab(server, INVENTORY_TEXT_X, INVENTORY_TEXT_Y, INVENTORY_TEXT_W, INVENTORY_TEXT_H));
        nPicture = InventoryCountNear(InventoryGrab(server, INVENTORY_PICTURE_X, INVENTORY_PICTURE_Y, INVENTORY_PICTURE_SIDE, INVENTORY_PICTURE_SIDE), 230, 60, 90);
    }
    EXPECT_GE(nText, 50) << "the description's text";
    EXPECT_GE(nPicture, 1000) << "the potion's picture";
    // "Drink": the use of slot 22 (the potion's) goes to the member.
    replay("+1 move " + std::to_string(INVENTORY_DRINK_X) + " " + std::to_string(INVENTORY_DRINK_Y) + "\n+3 left down " +
           std::to_string(INVENTORY_DRINK_X) + " " + std::to_string(INVENTORY_DRINK_Y) + "\n+5 left up " +
           std::to_string(INVENTORY_DRINK_X) + " " + std::to_string(INVENTORY_DRINK_Y) + "\n+7 move 400 560\n");
    const bool bDrunk = WaitForRunText(log, "uses the item of slot 22", 120);
    EXPECT_TRUE(bDrunk) << ReadFileBytes(log);
    // Once the action has run, the slot shows no potion any more: changed, and the same in two
    // photographs.
    bool bGone = false;
    std::vector<unsigned char> aLast;
    for (int i = 0; i < 120 && !bGone; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::vector<unsigned char> aNow = InventoryGrab(server, INVENTORY_POTION_X, INVENTORY_POTION_Y, 36, 36);
        bGone = aNow != aPotion && aNow == aLast;
        aLast = aNow;
    }
    EXPECT_TRUE(bGone) << "the potion left its slot\n" << ReadFileBytes(log);
}

} // namespace

TEST(VKR2, DrinksTheBackpacksPotionFromItsInformationPopup)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    // The mage's spells would fall on the party meanwhile: here it has no script.
    const pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Still);
    ASSERT_GT(nPid, 0);
    const fs::path log = folder.Path() / "run.err";
    // On a failure the program is still stopped at the end: nothing is left running.
    const bool bStarted = WaitForRunText(log, "New game: 2 party members in AR0100", 120);
    EXPECT_TRUE(bStarted) << ReadFileBytes(log);
    if (bStarted)
        RunThePotionsPopup(server, folder.Path(), log);
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n");
    const std::string sLog = ReadFileBytes(log);
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("the paperdoll cannot be drawn"), std::string::npos) << sLog;
}
