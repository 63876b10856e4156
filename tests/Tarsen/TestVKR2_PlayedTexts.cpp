// Every text the sample's screens ask for is in its talk table: one run walks the connection
// screen's options, the graphics sub-panel and the key map, starts a new game and opens the
// in-game screens by their keys; any string reference that resolves to nothing is in the log, and a
// placeholder text ("#1234") in the sample's talk table is found where it is written. The runs that
// play creation, level-up, the stores, the load and the save screens check their own logs and
// names the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Tarsen/screens/inventory/CUIControlButtonInventorySlot.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/PanelWriter.h"
#include "fixtures/TlkWriter.h"
#include "support/PlayedPanels.h"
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

// The feedback lines of attack rolls and saving throws (the gameplay options' attack results)
// end on texts of the sample's talk table: without them a member's save read "(Stinking Cloud)
// : 12 + 1 = 13 :", saying neither which save it was nor whether it held.
TEST(VKR2, SampleAttackAndSaveFeedbackHaveTheirTexts)
{
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseTlkTable(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt"), aEntries, &sError))
        << sError;
    const struct {
        uint32_t nRef;
        const char* pszWhat;
    } aTexts[] = {{14005, "a will save"},    {14006, "a reflex save"}, {14009, "a fortitude save"},
                  {14643, "an attack roll"}, {16460, "a hit"},         {16461, "a miss"},
                  {16463, "a roll of 1"},    {33752, "a failed save"}, {33753, "a save that held"}};
    for (const auto& text : aTexts)
        EXPECT_TRUE(text.nRef < aEntries.size() && !aEntries[text.nRef].sText.empty())
            << text.pszWhat << ": text " << text.nRef;
}

// Every empty slot of the inventory names its kind in the sample's talk table, and no loading
// hint stands at one of those texts: the hints had taken the amulet's, belt's and rings' texts,
// so that an empty ring slot's tooltip read a hint, and the gauntlets', helmet's, cloak's and
// boots' slots showed blank tooltips.
TEST(VKR2, SampleEmptyInventorySlotsNameTheirKind)
{
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseTlkTable(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt"), aEntries, &sError))
        << sError;
    std::vector<DWORD> aHints;
    std::istringstream hints(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/override/LOADHINT.2DA"));
    for (std::string sLine; std::getline(hints, sLine);) {
        std::istringstream fields(sLine);
        std::string sRow;
        DWORD nRef = 0;
        if (fields >> sRow >> nRef)
            aHints.push_back(nRef);
    }
    ASSERT_FALSE(aHints.empty());
    int nSlots = 0;
    for (DWORD nId = 0; nId < 128; ++nId) {
        const DWORD nRef = CUIControlButtonInventorySlot::GetEmptyToolTip(nId);
        if (nRef == CUICONTROL_NO_STRREF)
            continue;
        ++nSlots;
        EXPECT_TRUE(nRef < aEntries.size() && !aEntries[nRef].sText.empty()) << "control " << nId << ": text " << nRef;
        EXPECT_EQ(std::count(aHints.begin(), aHints.end(), nRef), 0) << "control " << nId << ": text " << nRef;
    }
    EXPECT_GT(nSlots, 40);
}

// Every control of the sample's panels lies inside its panel, and a panel's background
// picture (a mosaic of tools/sample/art.txt) covers the whole panel: a control beyond its
// panel's edge, or beyond the picture drawn under it, stands outside the panel a player sees.
TEST(VKR2, SamplePanelsHoldTheirControls)
{
    std::map<std::string, std::pair<int, int>> mapMosaics;
    std::istringstream art(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/art.txt"));
    for (std::string sLine; std::getline(art, sLine);) {
        std::istringstream fields(sLine);
        std::string sKind, sName;
        int nWidth = 0, nHeight = 0;
        if (fields >> sKind >> sName >> nWidth >> nHeight && sKind == "mosaic")
            mapMosaics[sName] = {nWidth, nHeight};
    }
    ASSERT_FALSE(mapMosaics.empty());
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VKR2_SOURCE_DIR + "/tools/sample/archives")) {
        if (entry.path().extension() != ".panels")
            continue;
        ++nFiles;
        fixtures::PanelFile file;
        std::string sError;
        ASSERT_TRUE(fixtures::ParsePanelDescription(ReadFileBytes(entry.path()), file, &sError)) << sError;
        for (const fixtures::PanelRecord& panel : file.aPanels) {
            const auto itMosaic = mapMosaics.find(panel.sMosaic);
            if (itMosaic != mapMosaics.end())
                EXPECT_TRUE(itMosaic->second.first >= panel.nWidth && itMosaic->second.second >= panel.nHeight)
                    << entry.path().filename().string() << " panel " << panel.nId << " is " << panel.nWidth << " x "
                    << panel.nHeight << ", its picture " << panel.sMosaic << " " << itMosaic->second.first << " x "
                    << itMosaic->second.second;
            for (const fixtures::PanelControl& control : panel.aControls)
                EXPECT_TRUE(control.x + control.nWidth <= panel.nWidth && control.y + control.nHeight <= panel.nHeight)
                    << entry.path().filename().string() << " panel " << panel.nId << " control " << control.nId << " at ("
                    << control.x << ", " << control.y << ") " << control.nWidth << " x " << control.nHeight
                    << " in " << panel.nWidth << " x " << panel.nHeight;
        }
    }
    EXPECT_GT(nFiles, 20);
}

TEST(VKR2, PlayedScreensShowEveryText)
{
    CPlayedProgram play;
    ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
    ASSERT_TRUE(play.Ready()) << "the sample";
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen: takes input", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    CPlayedPanels panels(play);
    ASSERT_TRUE(panels.Placed());
    const int ox = panels.OriginX(), oy = panels.OriginY();
    auto changes = [&](const std::function<void()>& input, const char* pszWhat) { return panels.Changes(input, pszWhat); };
    auto captioned = [&](const char* pszWhat, const std::string& sFile, uint32_t nPanel,
                         const std::vector<uint32_t>& aIds) { panels.ExpectCaptioned(pszWhat, sFile, nPanel, aIds); };
    auto clickLit = [&](int x, int y) { panels.ClickLit(x, y); };

    // The connection screen's options, its graphics, sound and gameplay sub-panels and the key
    // map.
    changes([&] { clickLit(630, 450); }, "options");
    changes([&] { clickLit(379, 139); }, "graphics");
    const CPlayedShot graphics =
        play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(ox + 80, oy + 20, 100, 24) > 2; }, 10);
    EXPECT_GT(graphics.Colours(ox + 80, oy + 20, 100, 24), 2) << "the brightness option's name";
    captioned("graphics", "GUIOPT", 6, {5, 6, 7}); // the colour depths
    // A sub-panel is up once its first option's name is drawn; the options panel is back once
    // that place is bare again and its graphics button has its name.
    auto subPanelShown = [&](const CPlayedShot& s) { return s.Colours(ox + 80, oy + 20, 220, 24) > 2; };
    auto optionsShown = [&](const CPlayedShot& s) {
        return s.Colours(ox + 80, oy + 20, 220, 24) == 1 && s.Colours(ox + 330, oy + 120, 140, 40) > 2;
    };
    changes([&] { clickLit(590, 560); }, "options-again");
    EXPECT_TRUE(optionsShown(play.ShootUntil(optionsShown, 10))) << "the options panel after the graphics";
    // The sound and the gameplay buttons, each panel left by its Done.
    for (const int y : {189, 239}) {
        changes([&] { clickLit(379, y); }, y == 189 ? "sound" : "gameplay");
        EXPECT_TRUE(subPanelShown(play.ShootUntil(subPanelShown, 10))) << y;
        changes([&] { clickLit(430, 560); }, y == 189 ? "options-after-sound" : "options-after-gameplay");
        EXPECT_TRUE(optionsShown(play.ShootUntil(optionsShown, 10))) << y;
    }
    const CPlayedShot keys = changes([&] { clickLit(379, 339); }, "key-map");
    // The operation names stand left of the keys in the first rows.
    EXPECT_GT(keys.Colours(ox + 40, oy + 70, 240, 120), 2) << "the key map's command names";
    changes([&] { clickLit(680, 557); }, "options-after-keys");
    changes([&] { clickLit(379, 289); }, "connection");

    // A new game with the pre-made company, then the in-game screens by their keys.
    changes([&] { clickLit(588, 229); }, "parties");
    play.Click(244, 219);
    ASSERT_NE(play.WaitForLog("Party screen: pop-up 10\n"), std::string::npos) << play.Log();
    play.Click(189, 479);
    ASSERT_NE(play.WaitForLog("Save \"000000000-Auto-Save - Saving the game\": written", 90), std::string::npos)
        << play.Log();
    play.Key("space"); // paused, so that the world holds still between the screens
    ASSERT_NE(play.WaitForLog("World screen: paused"), std::string::npos) << play.Log();
    // The action bar's first eight buttons: their faces and slots.
    captioned("world", "GUIW08", 1, {6, 7, 8, 9, 10, 11, 12, 13});
    for (const char* pszKey : {"i", "r", "j", "m", "s", "o"}) {
        changes([&] { play.Key(pszKey); }, pszKey);
        if (std::string(pszKey) == "i")
            captioned("inventory", "GUIINV", 2, {62, 63, 82, 83}); // the colour swatches
        if (std::string(pszKey) == "j")
            captioned("journal", "GUIJRNL", 1, {12}); // rest
        if (std::string(pszKey) == "o")
            captioned("options", "GUIOPT", 1, {12}); // rest
        changes([&] { play.Key("Escape"); }, "world");
    }

    panels.ExpectNoMissingTexts();
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
