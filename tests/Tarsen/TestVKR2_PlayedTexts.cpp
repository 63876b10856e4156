// Every text the sample's screens ask for is in its talk table: one run walks the connection
// screen's options, the graphics sub-panel and the key map, starts a new game and opens the
// in-game screens by their keys; any string reference that resolves to nothing is in the log, and a
// placeholder text ("#1234") in the sample's talk table is found where it is written. The runs that
// play creation, level-up, the stores, the load and the save screens check their own logs and
// names the same way.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/GameFileWriter.h"
#include "fixtures/TlkWriter.h"
#include "support/PlayedProgram.h"

TEST(VKR2, SampleTalkTableHoldsNoPlaceholders)
{
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    const std::string sText = ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt");
    ASSERT_TRUE(fixtures::ParseTlkTable(sText, aEntries, &sError)) << sError;
    const std::regex placeholder("^#[0-9]+");
    for (size_t i = 0; i < aEntries.size(); ++i)
        EXPECT_FALSE(std::regex_search(aEntries[i].sText, placeholder)) << "strref " << i << ": " << aEntries[i].sText;
}

// Every item, spell and store of the sample names texts its talk table holds: a name left at 0
// would read as the talk table's first text, the game's own name.
TEST(VKR2, SampleItemsSpellsAndStoresNameTheirTexts)
{
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseTlkTable(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt"), aEntries, &sError))
        << sError;
    std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
    ASSERT_TRUE(fixtures::ParseGameFiles(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/items.txt"), aFiles, &sError))
        << sError;
    auto U32 = [](const fixtures::Bytes& data, size_t nAt) {
        return nAt + 4 <= data.size() ? (uint32_t)data[nAt] | (uint32_t)data[nAt + 1] << 8 |
                                            (uint32_t)data[nAt + 2] << 16 | (uint32_t)data[nAt + 3] << 24
                                      : 0u;
    };
    // The name fields of each kind (before and after identification; the item's description).
    const std::vector<std::pair<std::string, std::vector<size_t>>> aFields = {
        {".ITM", {0x08, 0x0C, 0x50}}, {".SPL", {0x08}}, {".STO", {0x0C}}};
    for (const auto& file : aFiles)
        for (const auto& kind : aFields)
            if (file.first.size() > 4 && file.first.compare(file.first.size() - 4, 4, kind.first) == 0)
                for (size_t nAt : kind.second) {
                    const uint32_t nRef = U32(file.second, nAt);
                    EXPECT_TRUE(nRef != 0 && nRef < aEntries.size() && !aEntries[nRef].sText.empty())
                        << file.first << " at " << nAt << " names text " << nRef;
                }
}

TEST(VKR2, PlayedScreensShowEveryText)
{
    CPlayedProgram play;
    ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
    ASSERT_TRUE(play.Ready()) << "the sample";
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen: takes input", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int ox = 0, oy = 0;
    ASSERT_TRUE(play.WindowOrigin(ox, oy));
    auto region = [&](const CPlayedShot& s, int x, int y, int w, int h) {
        std::vector<unsigned> a;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                a.push_back(s.At(ox + xx, oy + yy));
        return a;
    };
    // An input that changes the screen: sent once, then the window's middle is watched until
    // it has changed and holds still.
    auto changes = [&](const std::function<void()>& input, const char* pszWhat) {
        const std::vector<unsigned> aBefore = region(play.Shoot(), 100, 100, 600, 400);
        input();
        std::vector<unsigned> aLast;
        const CPlayedShot shot = play.ShootUntil([&](const CPlayedShot& s) {
            std::vector<unsigned> a = region(s, 100, 100, 600, 400);
            const bool bSettled = a != aBefore && a == aLast;
            aLast.swap(a);
            return bSettled;
        });
        EXPECT_NE(region(shot, 100, 100, 600, 400), aBefore) << pszWhat;
        play.Keep(pszWhat);
        return shot;
    };

    // The connection screen's options, the graphics sub-panel and the key map.
    changes([&] { play.Click(630, 450); }, "options");
    const CPlayedShot graphics = changes([&] { play.Click(379, 139); }, "graphics");
    EXPECT_GT(graphics.Colours(ox + 80, oy + 20, 100, 24), 2) << "the brightness option's name";
    changes([&] { play.Click(590, 560); }, "options-again");
    const CPlayedShot keys = changes([&] { play.Click(379, 339); }, "key-map");
    // The operation names stand left of the keys in the first rows.
    EXPECT_GT(keys.Colours(ox + 40, oy + 70, 240, 120), 2) << "the key map's command names";
    changes([&] { play.Click(680, 557); }, "options-after-keys");
    changes([&] { play.Click(379, 289); }, "connection");

    // A new game with the pre-made company, then the in-game screens by their keys.
    changes([&] { play.Click(588, 229); }, "parties");
    play.Click(244, 219);
    ASSERT_NE(play.WaitForLog("Party screen: pop-up 10\n"), std::string::npos) << play.Log();
    play.Click(189, 479);
    ASSERT_NE(play.WaitForLog("Save \"000000000-Auto-Save - Saving the game\": written", 90), std::string::npos)
        << play.Log();
    play.Key("space"); // paused, so that the world holds still between the screens
    ASSERT_NE(play.WaitForLog("World screen: paused"), std::string::npos) << play.Log();
    for (const char* pszKey : {"i", "r", "j", "m", "s"}) {
        changes([&] { play.Key(pszKey); }, pszKey);
        changes([&] { play.Key("Escape"); }, "world");
    }

    const std::string sLog = play.Log();
    EXPECT_EQ(sLog.find("missing from the talk table"), std::string::npos) << sLog;
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
