// The game options and the key map on their files: what a value in the file becomes in the
// game, what is written back, and the keys the players bind.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "platform/Profile.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

// The result is a full path in the world's application folder, while the checks below name the
// same files relative to the current folder. The tests hold only as long as both ways lead to one
// file.
std::string FolderFile(CTestWorld& world, const char* pszName)
{
    return (world.Resources().Application().Folder().Path() / pszName).string();
}

void WriteText(CTestWorld& world, const char* pszName, const std::string& sText)
{
    // Opening the stream replaces the whole file, so keys from an earlier call do not linger. The
    // unnamed stream closes at the end of this statement, which puts the text in place before the
    // next load reads it.
    std::ofstream(FolderFile(world, pszName)) << sText;
}

std::string ReadValue(const char* pszSection, const char* pszKey, const char* pszFile)
{
    char szValue[128] = {};
    // The default text tells a missing key from one that is present but empty, which comes back as
    // "". The buffer takes 127 characters and a terminator; a longer value would be cut.
    GetPrivateProfileStringA(pszSection, pszKey, "<missing>", szValue, sizeof(szValue), pszFile);
    return szValue;
}

} // namespace

TEST(COrvGame, OptionsReadAndWrittenBack)
{
    struct Case {
        const char* pszName;
        const char* pszKey;
        const char* pszValue;   // nullptr: the key is missing
        // A pointer to a member lets one loop check a different field in each row; it is applied
        // to the game's options with .* below.
        int CGameOptions::*pMember;
        int nRead;
        const char* pszWritten; // nullptr: not checked; "<missing>": not written
    };
    // A mouse speed outside 6 to 50 does not move to the nearest limit: 5 and 51 both read as 28.
    // Flags differ too: a screen shake of 2 reads as 0, but a quest experience of 5 reads as 1.
    const Case aCases[] = {
        {"mouse speed below", "Mouse Scroll Speed", "5", &CGameOptions::m_nMouseScrollSpeed, 28, "28"},
        {"mouse speed lowest", "Mouse Scroll Speed", "6", &CGameOptions::m_nMouseScrollSpeed, 6, "6"},
        {"mouse speed highest", "Mouse Scroll Speed", "50", &CGameOptions::m_nMouseScrollSpeed, 50, "50"},
        {"mouse speed above", "Mouse Scroll Speed", "51", &CGameOptions::m_nMouseScrollSpeed, 28, "28"},
        {"bored timeout 0", "Bored Timeout", "0", &CGameOptions::m_nBoredTimeout, 3000, "3000"},
        {"precache as a whole number", "Tiles Precache Percent", "300", &CGameOptions::m_nTilesPrecachePercent, 100,
         "100"},
        {"precache above", "Tiles Precache Percent", "200", &CGameOptions::m_nTilesPrecachePercent, 100, "100"},
        {"screen shake only 1", "All Screen Shake", "2", &CGameOptions::m_bAllScreenShake, 0, "0"},
        {"suppression never kept", "Suppress Extra Difficulty Damage", "1",
         &CGameOptions::m_bSuppressExtraDifficultyDamage, 0, "0"},
        {"feedback missing", "GUI Feedback Level", nullptr, &CGameOptions::m_nGuiFeedbackLevel, 5, "5"},
        {"hotkeys missing", "Hotkeys On Tooltips", nullptr, &CGameOptions::m_bHotkeysOnTooltips, 1, "1"},
        {"hidden value without its switch", "Quibblotron", "7", &CGameOptions::m_nHiddenValue, 0, "7"},
        {"quest experience as a flag", "Show Quest XP", "5", &CGameOptions::m_bShowQuestXP, 1, "1"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each row gets its own world, so the options and the file start afresh.
        CTestWorld world;
        std::string sText = "[Game Options]\n";
        // A null value leaves the section header alone in the file, which is how a row tests a
        // missing key.
        if (c.pszValue != nullptr)
            sText += std::string(c.pszKey) + "=" + c.pszValue + "\n";
        WriteText(world, "Velkara2.ini", sText);
        world.Game().LoadOptions();
        EXPECT_EQ(world.Game().m_cOptions.*c.pMember, c.nRead);
        world.Game().SaveOptions();
        // In most rows the corrected value replaces the one in the file. Quibblotron is the
        // exception: it reads as 0 but stays "7", because without the switch the save leaves that
        // line untouched.
        EXPECT_EQ(ReadValue("Game Options", c.pszKey, ".\\Velkara2.ini"), c.pszWritten);
        // The switch is off: neither of the hidden pair is written.
        EXPECT_EQ(ReadValue("Game Options", "Brell 2000", ".\\Velkara2.ini"), "<missing>");
    }
}

TEST(COrvGame, NewGameObjectValuesDifferFromMissingKeys)
{
    CTestWorld world;
    // These checks must come before LoadOptions: they pin what a game holds when no file has been
    // read yet.
    EXPECT_EQ(world.Game().m_cOptions.m_nGuiFeedbackLevel, 3);
    EXPECT_EQ(world.Game().m_cOptions.m_bHotkeysOnTooltips, 0);
    EXPECT_EQ(world.Game().m_cOptions.m_nHiddenValue, 1);
    // A section without keys makes the load supply its own value for each of them, so the feedback
    // level goes from 3 to 5 and the hotkeys from 0 to 1.
    WriteText(world, "Velkara2.ini", "[Game Options]\n");
    world.Game().LoadOptions();
    EXPECT_EQ(world.Game().m_cOptions.m_nGuiFeedbackLevel, 5);
    EXPECT_EQ(world.Game().m_cOptions.m_bHotkeysOnTooltips, 1);
    EXPECT_EQ(world.Game().m_cOptions.m_bDuplicateFloatingText, 1);
}

TEST(COrvGame, OptionsBringTheClientTimeout)
{
    // pszSection holds the lines that follow the [Multiplayer] header, not a section name; an
    // empty string leaves the section without keys.
    struct Case { const char* pszName; const char* pszSection; LONG nTimeout; };
    // The lower limit is pinned exactly: 31 is kept and 30 becomes 200. The upper one is only
    // placed somewhere between 500, kept, and 10000, replaced.
    const Case aCases[] = {
        {"missing", "", 200},
        {"kept", "Client Timeout=500\n", 500},
        {"lowest kept", "Client Timeout=31\n", 31},
        {"too short", "Client Timeout=30\n", 200},
        {"too long", "Client Timeout=10000\n", 200},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        // No row expects 1, so a timeout of 200 must come from the load and not from what the
        // session object held before.
        world.App().m_cTarsenMessage.m_nClientTimeout = 1;
        WriteText(world, "Velkara2.ini", std::string("[Multiplayer]\n") + c.pszSection);
        world.Game().LoadOptions();
        EXPECT_EQ(world.App().m_cTarsenMessage.m_nClientTimeout, c.nTimeout);
    }
}

TEST(COrvGame, HiddenPairWrittenOnlyWithItsSwitchAndNotByAClient)
{
    for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Host, CTestWorld::Mode::Client}) {
        SCOPED_TRACE((int)mode);
        CTestWorld world;
        world.SetMode(mode);
        // With the switch on, the hidden value is read in all three modes, a client included; the
        // modes differ in what is saved.
        WriteText(world, "Velkara2.ini", "[Game Options]\nBrell 2000=1\nQuibblotron=4\n");
        world.Game().LoadOptions();
        EXPECT_EQ(world.Game().m_cOptions.m_nHiddenValue, 4);
        // Emptying the file removes the two lines the test itself put there. Without this step the
        // client's check would find "4" and "1" although its save wrote neither.
        WriteText(world, "Velkara2.ini", "");
        world.Game().SaveOptions();
        const bool bWritten = mode != CTestWorld::Mode::Client;
        EXPECT_EQ(ReadValue("Game Options", "Quibblotron", ".\\Velkara2.ini"), bWritten ? "4" : "<missing>");
        EXPECT_EQ(ReadValue("Game Options", "Brell 2000", ".\\Velkara2.ini"), bWritten ? "1" : "<missing>");
    }
}

TEST(COrvGame, DifficultyHeldToItsRangeOnEveryMachine)
{
    // nModifier is the multiplier expected after the load, nRequested the level a client wishes
    // for (-1 on the other machines), and nAsked the number of requests the load sends.
    struct Case { const char* pszName; CTestWorld::Mode mode; const char* pszValue; int nDifficulty; int nModifier;
                  LONG nRequested; const char* pszWritten; size_t nAsked; };
    // Level 9 falls back to 3, whose modifier is 0; level 5 gives 100 and level 1 gives -50. The
    // client rows expect 7, the number planted before the load, whatever their level.
    const Case aCases[] = {
        {"host, out of range", CTestWorld::Mode::Host, "9", 3, 0, -1, "3", 0},
        {"client, out of range", CTestWorld::Mode::Client, "9", 3, 7, 3, "3", 1},
        {"host, hardest", CTestWorld::Mode::Host, "5", 5, 100, -1, "5", 0},
        {"alone, easiest", CTestWorld::Mode::SinglePlayer, "1", 1, -50, -1, "1", 0},
        {"client keeps its wish", CTestWorld::Mode::Client, "4", 4, 7, 4, "4", 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        // A client's modifiers come from its host: they keep what they held.
        world.Game().m_cOptions.m_nDifficultyMultiplier = 7;
        WriteText(world, "Velkara2.ini", std::string("[Game Options]\nDifficulty Level=") + c.pszValue + "\n");
        // Clearing here limits the count below to the calls made by LoadOptions.
        world.ClearNetworkCalls();
        world.Game().LoadOptions();
        // A client asks its host for the hardest mode, once per reading.
        const std::vector<std::string> asCalls = world.NetworkCalls();
        // rfind with position 0 looks only at the start of the string, so a call that merely
        // contains "Mn to " further on does not count.
        EXPECT_EQ((size_t)std::count_if(asCalls.begin(), asCalls.end(),
                                        [](const std::string& s) { return s.rfind("Mn to ", 0) == 0; }),
                  c.nAsked);
        EXPECT_EQ(world.Game().m_cOptions.m_nDifficultyLevel, c.nDifficulty);
        EXPECT_EQ(world.Game().m_cOptions.m_nDifficultyMultiplier, c.nModifier);
        EXPECT_EQ(world.Game().m_nRequestedDifficulty, c.nRequested);
        // A client saves its level too, unlike the hidden pair: the 9 in its file becomes 3.
        world.Game().SaveOptions();
        EXPECT_EQ(ReadValue("Game Options", "Difficulty Level", ".\\Velkara2.ini"), c.pszWritten);
    }
}

TEST(COrvGame, HostWritesTheDefaultPermissions)
{
    {
    // The inner block ends this world before the client's is made. The last check expects
    // "<missing>", so it must not find the file this host wrote.
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    // Permissions 0, 2, 3 and 6 are set, which is saved as "10110010": permission i is the
    // character at position i, counted from the left.
    for (int i = 0; i < 8; ++i)
        settings.GetPermissionSet(CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS)
            ->SetPermission(i, i == 0 || i == 2 || i == 3 || i == 6 ? 1 : 0);
    settings.SetRestrictStores(TRUE);
    settings.SetImportingBitField(3);
    world.Game().SaveMultiplayerPermissions();
    EXPECT_EQ(ReadValue("Multiplayer", "Default Permissions", ".\\Velkara2.ini"), "10110010");
    EXPECT_EQ(ReadValue("Multiplayer", "Restrict Stores", ".\\Velkara2.ini"), "1");
    EXPECT_EQ(ReadValue("Multiplayer", "Import Character", ".\\Velkara2.ini"), "3");
    // What it wrote reads back into a fresh set.
    for (int i = 0; i < 8; ++i)
        settings.SetPermission(CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS, i, FALSE, FALSE);
    // All eight were cleared in memory first, so a 1 found after this load can only come from the
    // file.
    world.Game().LoadMultiplayerPermissions();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(settings.GetPermissionSet(CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS)->GetPermission(i),
                  (i == 0 || i == 2 || i == 3 || i == 6) ? 1 : 0)
            << i;
    }
    // A client writes nothing.
    CTestWorld client;
    client.SetMode(CTestWorld::Mode::Client);
    client.Game().SaveMultiplayerPermissions();
    EXPECT_EQ(ReadValue("Multiplayer", "Default Permissions", ".\\Velkara2.ini"), "<missing>");
}

TEST(COrvGame, KeymapValues)
{
    struct Case { const char* pszName; const char* pszValue; BYTE nKey; BYTE bCtrl; };
    // "ctrl-", "Ctrl-" and "CTRL-" count as the prefix; "cTRL-" does not, so its first character
    // becomes the key, 'C' without Ctrl. A '!' keeps its character code 33, although
    // KeyToVirtualKey gives -1 for it.
    const Case aCases[] = {
        {"lower-case letter with Ctrl", "ctrl-q", 'Q', 1},
        {"punctuation with Ctrl", "Ctrl-;", 186, 1},
        {"no prefix in mixed case", "cTRL-q", 'C', 0},
        {"the prefix alone", "CTRL-", 0, 1},
        {"a digit", "1", 49, 0},
        {"another character as itself", "!", 33, 0},
        {"only the first character", "Kx", 'K', 0},
        {"empty: no key", "", 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        // Inventory is entry 0 of the key map, hence index 0 in both arrays.
        WriteText(world, "Keymap.ini", std::string("[Keymap]\nInventory=") + c.pszValue + "\n");
        world.Game().LoadKeymap();
        EXPECT_EQ(world.Game().m_aKeymap[0], c.nKey);
        EXPECT_EQ(world.Game().m_aKeymapCtrl[0], c.bCtrl);
    }
}

TEST(COrvGame, KeymapDefaultsAndSpellSections)
{
    CTestWorld world;
    // SPWI101 stands in both sections with different keys. Entry 197 must come out as 'C', which
    // shows that a wizard spell's line among the priest spells has no effect.
    WriteText(world, "Keymap.ini",
              "[Priest Spells]\nSPPR101=ctrl-a\nSPWI101=b\n[Wizard Spells]\nSPWI101=c\nSPWI102=d\nSPWI911=e\n");
    COrvGame& game = world.Game();
    game.LoadKeymap();
    // Missing commands take their defaults.
    EXPECT_EQ(game.m_aKeymap[0], 'I');
    // Entry 8 is a command whose default is no key at all, so a missing line leaves 0.
    EXPECT_EQ(game.m_aKeymap[8], 0);
    EXPECT_EQ(game.m_aKeymap[30], 190);
    EXPECT_EQ(game.m_aKeymap[36], 189);
    // Spells by their own section: the first wizard spells too.
    EXPECT_EQ(game.m_aKeymap[53], 'A');
    EXPECT_EQ(game.m_aKeymapCtrl[53], 1);
    // Wizard spells start right behind SPPR729, the priest spell at entry 196.
    EXPECT_EQ(game.m_aKeymap[197], 'C');
    EXPECT_EQ(game.m_aKeymap[198], 'D');
    EXPECT_EQ(game.m_aKeymap[369], 'E');
    EXPECT_EQ(game.m_aKeymap[370], 0);
    EXPECT_STREQ(COrvGame::GetKeymapName(196), "SPPR729");
    EXPECT_STREQ(COrvGame::GetKeymapName(369), "SPWI911");

    struct Default { int nEntry; BYTE nKey; };
    // The 73 of entry 0 is 'I', the key the load gave it above. Entry 100 is a spell and has no
    // default.
    for (const Default& d : {Default{8, 0}, Default{36, 189}, Default{0, 73}, Default{37, 187}, Default{100, 0}})
        EXPECT_EQ(game.GetDefaultKey(d.nEntry), d.nKey) << d.nEntry;
}

TEST(COrvGame, SetKeyWritesTheEntryToItsSection)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    // The file holds characters, not key codes: 190 is written as ".".
    game.SetKey(30, 190, 0);
    EXPECT_EQ(ReadValue("Keymap", "Toggle Portrait HP", ".\\Keymap.ini"), ".");
    // The flag is written as an upper-case "CTRL-", one of the spellings the load accepts.
    game.SetKey(0, 'K', 1);
    EXPECT_EQ(ReadValue("Keymap", "Inventory", ".\\Keymap.ini"), "CTRL-K");
    // Spell keys survive a restart as command keys do.
    game.SetKey(100, 'K', 1);
    // Entry 100 is a priest spell and 200 a wizard spell, so the two calls reach both spell
    // sections.
    game.SetKey(200, 188, 0);
    game.SetKey(372, 'Z', 0); // outside: ignored
    game.SetKey(-1, 'Z', 0);
    // Reading the file again makes the checks below depend on what SetKey stored there.
    game.LoadKeymap();
    EXPECT_EQ(game.m_aKeymap[100], 'K');
    EXPECT_EQ(game.m_aKeymapCtrl[100], 1);
    EXPECT_EQ(game.m_aKeymap[200], 188);
    EXPECT_EQ(game.m_aKeymap[30], 190);
    EXPECT_EQ(game.m_aKeymap[0], 'K');
    EXPECT_EQ(game.m_aKeymapCtrl[0], 1);
    EXPECT_EQ(ReadValue("Priest Spells", COrvGame::GetKeymapName(100), ".\\Keymap.ini"), "CTRL-K");
    EXPECT_EQ(ReadValue("Wizard Spells", COrvGame::GetKeymapName(200), ".\\Keymap.ini"), ",");
}

// The key map screen's Done sets every entry: the sample's key map written back whole, with
// one key rebound, keeps its lines, and a spell key cleared loses its line.
TEST(COrvGame, SetKeyOnEveryEntryKeepsTheFilesLines)
{
    CTestWorld world;
    const std::string sSample = ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/Keymap.ini");
    // An empty sample would make the line counts meaningless, so the test stops here.
    ASSERT_FALSE(sSample.empty());
    WriteText(world, "Keymap.ini", sSample);
    // Counting line ends in the raw file catches added or lost lines that a look-up by key would
    // miss. Each call reads the file anew.
    const auto lines = [&] {
        const std::string sText = ReadFileBytes(FolderFile(world, "Keymap.ini"));
        return std::count(sText.begin(), sText.end(), '\n');
    };
    const auto nLines = lines();
    COrvGame& game = world.Game();
    game.LoadKeymap();
    // This changes memory only; the loop below carries it to the file.
    game.m_aKeymap[0] = 'U';
    // Entries without a key are passed too, as 0. SPWI101 has no line in the sample and must not
    // gain one, or the count would grow.
    for (int nEntry = 0; nEntry < CORVGAME_KEYMAP_SIZE; ++nEntry)
        game.SetKey(nEntry, game.m_aKeymap[nEntry], game.m_aKeymapCtrl[nEntry]);
    EXPECT_EQ(lines(), nLines);
    EXPECT_EQ(ReadValue("Keymap", "Inventory", ".\\Keymap.ini"), "U");
    EXPECT_EQ(ReadValue("Wizard Spells", "SPWI213", ".\\Keymap.ini"), "K");
    EXPECT_EQ(ReadValue("Wizard Spells", "SPWI101", ".\\Keymap.ini"), "<missing>");
    int nStinkingCloud = 0;
    // The size is tested first, which keeps GetKeymapName from being asked for an entry past the
    // end.
    while (nStinkingCloud < CORVGAME_KEYMAP_SIZE && std::string(COrvGame::GetKeymapName(nStinkingCloud)) != "SPWI213")
        ++nStinkingCloud;
    // Key 0 must delete the whole line. An empty "SPWI213=" left behind would keep the count at
    // nLines.
    game.SetKey(nStinkingCloud, 0, 0);
    EXPECT_EQ(ReadValue("Wizard Spells", "SPWI213", ".\\Keymap.ini"), "<missing>");
    EXPECT_EQ(lines(), nLines - 1);
}

TEST(COrvGame, KeyCodesBothWays)
{
    struct Case { char c; LONG nCode; LONG nBack; };
    // Letters lose their case: 'a' gives the code 'A', which comes back as 'A'. Characters without
    // a code here, '!' and the space, give -1, while 0 stays 0.
    const Case aCases[] = {{'a', 'A', 'A'}, {'Z', 'Z', 'Z'}, {'5', '5', '5'}, {';', 186, ';'}, {'\'', 222, '\''},
                           {'\\', 220, '\\'}, {'`', 192, '`'}, {0, 0, 0}, {'!', -1, -1}, {' ', -1, -1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nCode);
        EXPECT_EQ(COrvGame::KeyToVirtualKey(c.c), c.nCode);
        // Codes 0 and -1 name no key, so the way back is skipped for them; 0 has its own check
        // below.
        if (c.nCode > 0) {
            EXPECT_EQ(COrvGame::VirtualKeyToKey(c.nCode), c.nBack);
        }
    }
    // Letter key codes are the upper-case characters, so 'a', which is 97, does not stand for the
    // A key.
    EXPECT_EQ(COrvGame::VirtualKeyToKey('a'), -1);
    EXPECT_EQ(COrvGame::VirtualKeyToKey(0), 0);
}
