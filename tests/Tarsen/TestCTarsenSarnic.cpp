// The game application's settings: reading with ranges and defaults, the resolution
// layout, and what is written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// A game-data folder of its own with the given settings file.
class CSettingsFolder {
public:
    // The temporary stream is destroyed at the end of its statement, so the file is flushed and
    // closed before any application object reads it. Construct this object before the application:
    // the constructor of CTarsenSarnic already reads settings.
    explicit CSettingsFolder(const std::string& sIni)
    {
        std::ofstream(m_folder.Path() / "Velkara2.ini") << sIni;
        SetProgramFolder(m_folder.Path().c_str());
    }
    std::string Ini() const { return ReadFileBytes(m_folder.Path() / "Velkara2.ini"); }
    // The default is a number that no test stores, so a missing key can be told apart from a
    // stored 0. The cast turns the unsigned result back into a signed one for that comparison.
    int Read(const char* pszKey, int nDefault = -12345) const
    {
        return (int)GetPrivateProfileIntA("Program Options", pszKey, nDefault, ".\\Velkara2.ini");
    }

private:
    // Declared before the application in each test, the folder is destroyed after it, so settings
    // written by the application's destructor still have a place to go.
    CTempFolder m_folder;
};

} // namespace

// Each row writes one Resolution value, lets the constructor lay out the screen, then saves and
// reads the value back. The globals checked here are set again by each new application object, so
// the rows do not depend on each other.
TEST(CTarsenSarnic, LaysTheScreenOutByResolution)
{
    struct Case {
        const char* pszName;
        int nSetting;
        int nWidth, nHeight;
        BOOL bDoubleSize;
        const char* pszSuffix;
        int nTileCache;
        RECT rR9;
        const char* pszLeftBorder;
        int nLeftBorderWidth;
    };
    // All viewport rectangles are 512 by 384. The 1024 row is the 800 row moved by (1024 - 800) /
    // 2 = 112 and (768 - 600) / 2 = 84, and the 1600 row is moved by 400 and 300. The 2048 row is
    // not moved: it has the same rectangle and borders as 1024, with the double-size flag set.
    const Case aCases[] = {
        {"800", 800, 800, 600, FALSE, "08", 231, {144, 66, 656, 450}, "", 0},
        {"1024", 1024, 1024, 768, FALSE, "10", 331, {256, 150, 768, 534}, "STON10L", 112},
        {"1600", 1600, 1600, 1200, TRUE, "08", 780, {544, 366, 1056, 750}, "", 0},
        {"2048", 2048, 2048, 1536, TRUE, "10", 1237, {256, 150, 768, 534}, "STON10L", 112},
        {"1280 is no resolution", 1280, 800, 600, FALSE, "08", 231, {144, 66, 656, 450}, "", 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSettingsFolder folder("[Program Options]\nResolution=" + std::to_string(c.nSetting) + "\n");
        {
            CTarsenSarnic app;
            EXPECT_EQ(g_nScreenWidth, c.nWidth);
            EXPECT_EQ(g_nScreenHeight, c.nHeight);
            EXPECT_EQ(app.m_bDoubleSize, c.bDoubleSize);
            EXPECT_EQ(app.m_bDoubleSize2, c.bDoubleSize);
            EXPECT_STREQ(g_sPanelSuffix, c.pszSuffix);
            EXPECT_EQ(g_nTileCacheSize, c.nTileCache);
            EXPECT_EQ(CVidMode::NUMTILESURFACES, c.nTileCache); // a mode makes as many tile surfaces
            const RECT& r9 = g_rViewportLayout[8];
            EXPECT_EQ(r9.left, c.rR9.left);
            EXPECT_EQ(r9.top, c.rR9.top);
            EXPECT_EQ(r9.right, c.rR9.right);
            EXPECT_EQ(r9.bottom, c.rR9.bottom);
            EXPECT_STREQ(app.m_aBorders[0].szImage, c.pszLeftBorder);
            EXPECT_EQ(app.m_aBorders[0].nWidth, c.nLeftBorderWidth);
            // The second border starts where an 800-pixel-wide centre ends: 112 + 800 = 912 with
            // side borders, 800 without. The doubled resolutions expect the same undoubled
            // numbers.
            EXPECT_EQ(app.m_aBorders[1].x, c.nLeftBorderWidth + 800);
            app.SaveProgramOptions();
        }
        // Read after the application is gone, so the destructor must not undo the save. For the
        // 1280 row this expects 800: the fallback replaces the unsupported value in the file.
        EXPECT_EQ(folder.Read("Resolution"), c.nWidth);
    }
}

// A rejected value becomes that option's own default and is not clamped to the nearest limit:
// music volume -1 gives 100, not 0, and movie volume 101 gives 85, not 100.
TEST(CTarsenSarnic, ReplacesValuesOutOfRange)
{
    struct Case {
        const char* pszKey;
        const char* pszValue;
        int CGameOptions::*pMember;
        int nExpected;
    };
    // The Tooltips rows rule out a plain upper limit: 99 is kept and 100 becomes 30, yet the
    // largest int is accepted. The SFX row shows that 0 is a valid volume and not a missing one.
    const Case aCases[] = {
        {"Tooltips", "100", &CGameOptions::m_nTooltips, 30},
        {"Tooltips", "2147483647", &CGameOptions::m_nTooltips, 2147483647},
        {"Tooltips", "99", &CGameOptions::m_nTooltips, 99},
        {"Volume Music", "-1", &CGameOptions::m_nVolumeMusic, 100},
        {"Volume Movie", "101", &CGameOptions::m_nVolumeMovie, 85},
        {"Volume SFX", "0", &CGameOptions::m_nVolumeSFX, 0},
        {"Shaded Selection Box", "2", &CGameOptions::m_bShadedSelectionBox, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszKey) + "=" + c.pszValue);
        CSettingsFolder folder(std::string("[Program Options]\n") + c.pszKey + "=" + c.pszValue + "\n");
        CTarsenSarnic app;
        app.m_pObjectGame = new COrvGame;
        app.LoadOptions();
        EXPECT_EQ(app.m_pObjectGame->m_cOptions.*c.pMember, c.nExpected);
    }
}

// The same stored 0 is tried with 24 MB, 16 MB and 1 GB of memory, and only the 24 MB case turns
// it into 1. The last row shows that a stored 1 survives with plenty of memory.
TEST(CTarsenSarnic, MiddleMemoryBandForcesSpriteMirrorOn)
{
    struct Case {
        const char* pszIni;
        uint64_t nMemory;
        int nExpected;
    };
    const Case aCases[] = {
        {"[Program Options]\nSprite Mirror=0\n", 0x1800000, 1},  // level 1
        {"[Program Options]\nSprite Mirror=0\n", 0x1000000, 0},  // level 2
        {"[Program Options]\nSprite Mirror=0\n", 0x40000000, 0}, // level 0
        {"[Program Options]\nSprite Mirror=1\n", 0x40000000, 1},
    };
    const int nKept = g_nSpriteMirror;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nMemory);
        CSettingsFolder folder(c.pszIni);
        CTarsenSarnic app;
        app.m_pObjectGame = new COrvGame;
        // The planted size replaces whatever the constructor left there, and must be set before
        // LoadOptions, which bases its decision on it.
        app.cDimm.m_nTotalPhysicalMemory = c.nMemory;
        app.LoadOptions();
        EXPECT_EQ(g_nSpriteMirror, c.nExpected);
    }
    // The setting is a global shared by every test in the process. The EXPECT checks do not leave
    // the function when they fail, so this line is still reached.
    g_nSpriteMirror = nKept;
}

// Translucent Shadows belongs to the Program Options section, while Translucent Blts and Maximum
// HP belong to Game Options. The third row puts the last two in the wrong section, with values
// opposite to the expected ones, to show that they are ignored there.
TEST(CTarsenSarnic, ReadsTheGameOptionsSectionsKeys)
{
    struct Case {
        const char* pszIni;
        BOOL bShadows, bBlts;
        int bMaxHP;
    };
    const Case aCases[] = {
        {"", TRUE, TRUE, 0},
        {"[Program Options]\nTranslucent Shadows=0\n[Game Options]\nTranslucent Blts=0\nMaximum HP=1\n", FALSE, FALSE, 1},
        {"[Program Options]\nTranslucent Blts=0\nMaximum HP=1\n[Game Options]\nTranslucent Blts=1\n", TRUE, TRUE, 0},
        {"[Game Options]\nTranslucent Blts=0\n", TRUE, FALSE, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszIni);
        CSettingsFolder folder(c.pszIni);
        CTarsenSarnic app;
        app.m_pObjectGame = new COrvGame;
        app.LoadOptions();
        // Both sides are reduced to true or false, so any non-zero flag value counts as on.
        EXPECT_EQ(g_bTranslucentShadows != 0, c.bShadows != 0);
        EXPECT_EQ(g_bTranslucentBlts != 0, c.bBlts != 0);
        EXPECT_EQ(app.m_pObjectGame->m_cOptions.m_bMaxHP, c.bMaxHP);
    }
    // TRUE is what an empty file yields for both globals, so later tests start from the defaults
    // and not from the last row's FALSE.
    g_bTranslucentShadows = TRUE;
    g_bTranslucentBlts = TRUE;
}

// The stored -1 tells the comparison's type: as a signed number it would fall below 60 and be
// replaced, but as an unsigned one it is 4294967295 and is kept. No LoadOptions call is needed,
// since the constructor reads this setting.
TEST(CTarsenSarnic, ReadsDisplayFrequencyUnsigned)
{
    struct Case {
        const char* pszValue;
        DWORD nExpected;
    };
    const Case aCases[] = {{"59", 60}, {"0", 60}, {"75", 75}, {"-1", 0xFFFFFFFF}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszValue);
        CSettingsFolder folder(std::string("[Program Options]\nDisplay Frequency=") + c.pszValue + "\n");
        CTarsenSarnic app;
        EXPECT_EQ(g_nDisplayFrequency, c.nExpected);
    }
}

// Depths other than 16, 24 and 32 are stored as 16. One application serves all rows, and 15 comes
// right after 32, so its 16 cannot be left over from the previous save.
TEST(CTarsenSarnic, WritesBitsPerPixelAsOneOfThree)
{
    CSettingsFolder folder("");
    CTarsenSarnic app;
    const std::pair<WORD, int> aCases[] = {{8, 16}, {16, 16}, {24, 24}, {32, 32}, {15, 16}};
    for (const auto& [nBits, nWritten] : aCases) {
        SCOPED_TRACE(nBits);
        app.SaveBitsPerPixel(nBits);
        EXPECT_EQ(folder.Read("BitsPerPixel"), nWritten);
        EXPECT_EQ(app.GetBitsPerPixel(), nWritten);
    }
}

// Only an Enabled value of exactly 1 reports the port. A 2 counts as off although it is not zero,
// and port 0 is the answer for off.
TEST(CTarsenSarnic, ReportsMatchmakingPortOnlyWhenEnabled)
{
    struct Case {
        const char* pszIni;
        WORD nPort;
    };
    const Case aCases[] = {
        {"[GameSpy]\nEnabled=0\nPort=6500\n", 0},
        {"[GameSpy]\nEnabled=1\nPort=6500\n", 6500},
        {"[GameSpy]\nEnabled=2\nPort=6500\n", 0},
        {"", 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszIni);
        CSettingsFolder folder(c.pszIni);
        CTarsenSarnic app;
        EXPECT_EQ(app.GetMatchmakingPort(), c.nPort);
    }
}

TEST(CTarsenSarnic, KeepsTheMatchmakingKeyInTheSettings)
{
    // The string outlives the first application and is passed in again below, so the second call
    // has to replace its contents, not append to them or leave them alone.
    CString sKey;
    {
        CSettingsFolder folder("");
        CTarsenSarnic app;
        app.GetMatchmakingKey(sKey);
        // The setting's default.
        EXPECT_STREQ(sKey, "Vk2Rch");
    }
    CSettingsFolder folder("[GameSpy]\nSecret Key=Abc123\n");
    CTarsenSarnic app;
    app.GetMatchmakingKey(sKey);
    EXPECT_STREQ(sKey, "Abc123");
}

// Each known extension is mapped to its number and back. The lower-case rows show that the lookup
// ignores case, and BMPX shows that the whole extension must match, not just its beginning.
TEST(CTarsenSarnic, MapsResourceTypesAndExtensions)
{
    CSettingsFolder folder("");
    CTarsenSarnic app;
    struct Case {
        const char* pszExtension;
        WORD nType;
    };
    const Case aCases[] = {
        {"bmp", 1}, {"WAV", 4}, {"WFX", 5}, {"PLT", 6}, {"BAM", 1000}, {"TIS", 1003}, {"MOS", 1004},
        {"BAH", 1100}, {"WED", 1001}, {"snu", 1002}, {"ITM", 1005}, {"SPL", 1006}, {"BCS", 1007},
        {"IDS", 1008}, {"CRE", 1009}, {"ARE", 1010}, {"DLG", 1011}, {"2DA", 1012}, {"GAM", 1013},
        {"STO", 1014}, {"WMP", 1015}, {"EFF", 1016}, {"BS", 1017}, {"CHR", 1018}, {"VVC", 1019},
        {"VEF", 1020}, {"RES", 1022}, {"INI", 2050}, {"TXT", 0}, {"", 0}, {"BMPX", 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszExtension);
        EXPECT_EQ(app.GetResTypeFromExtension(c.pszExtension), c.nType);
        // Type 0 means an unknown extension, so those rows have no way back to test.
        if (c.nType != 0) {
            CString sExtension;
            app.GetResExtension(c.nType, sExtension);
            EXPECT_EQ(sExtension.CompareNoCase(c.pszExtension), 0);
        }
    }
    CString sUnknown;
    // An unknown number answers RES, which is also the extension of type 1022. The extension alone
    // therefore does not prove that the type was known.
    app.GetResExtension(4242, sUnknown);
    EXPECT_STREQ(sUnknown, "RES");
}

// The file starts with every flag at 1, so each 0 read later must have been written by the
// program.
TEST(CTarsenSarnic, WritesBackOnToggleAndDestruction)
{
    CSettingsFolder folder("[Program Options]\nFull Screen=1\nStrref On=1\nFirst Run=1\n");
    {
        CTarsenSarnic app;
        // As after a key file was read: only then does the program write into its folder.
        app.m_bGameDataFound = TRUE;
        EXPECT_EQ(app.m_bFullScreen, 1);
        app.m_nWindowX = 40;
        app.m_nWindowY = 30;
        // The return value is the new state, not the previous one: from 1 the first toggle answers
        // FALSE and stores 0, the second answers TRUE and stores 1.
        EXPECT_EQ(app.ToggleFullScreen(TRUE), FALSE);
        EXPECT_EQ(folder.Read("Full Screen"), 0);
        EXPECT_EQ(app.ToggleFullScreen(TRUE), TRUE);
        EXPECT_EQ(folder.Read("Full Screen"), 1);
        EXPECT_EQ(folder.Read("Screen Position X"), 40);
        EXPECT_EQ(folder.Read("Screen Position Y"), 30);
        EXPECT_EQ(app.m_bFullScreenRequested, app.m_bFullScreen);
        // Changed after the last toggle, so the 0 read below can only come from the destructor at
        // the end of this block.
        g_bStrrefOn = FALSE;
    }
    EXPECT_EQ(folder.Read("Strref On"), 0);
    EXPECT_EQ(folder.Read("First Run"), 0);
}

TEST(CSarnicGL, ThreeDAccelerationSettingTurnsTheModeOn)
{
    struct Case { const char* pszValue; BOOL b3d; };
    const Case aCases[] = {{nullptr, FALSE}, {"0", FALSE}, {"1", TRUE}};
    char szPrevious[MAX_PATH];
    // When the buffer is too small the call returns the size it needs, so a result below the
    // buffer size shows that the path fitted.
    ASSERT_LT(GetCurrentDirectoryA(sizeof(szPrevious), szPrevious), sizeof(szPrevious));
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszValue != nullptr ? c.pszValue : "missing");
        CTempFolder folder;
        SetProgramFolder(folder.Path().string().c_str());
        // A null value deletes the key instead of storing one, which makes the first row the case
        // of a missing setting. The trace line above needs its own text for that row because it
        // cannot print a null string.
        WritePrivateProfileStringA("Program Options", "3D Acceleration", c.pszValue, ".\\Velkara2.ini");
        {
            CTarsenSarnic app;
            EXPECT_EQ(app.cVideo.Is3dAccelerated(), c.b3d);
        }
        // By now the application has been destroyed and has finished with the temporary folder.
        // The old folder is put back before the temporary one is removed at the end of the
        // iteration.
        SetProgramFolder(szPrevious);
    }
}

TEST(CTarsenSarnic, AppliesAndKeepsGammaAndBrightness)
{
    struct Case {
        const char* pszName;
        const char* pszGamma;
        const char* pszBrightness;
        int nGamma, nBrightness;
        COLORREF rgbGrey; // 100, 100, 100 as the mode draws it
    };
    // For a grey of 100, gamma 5 alone gives 162 and brightness 40 alone gives 125, while both
    // together give 203, so neither correction replaces the other. Values just outside the range,
    // 6 and 41, fall back to 0 and not to the limits 5 and 40.
    const Case aCases[] = {
        {"none", "0", "0", 0, 0, RGB(100, 100, 100)},
        {"gamma 5", "5", "0", 5, 0, RGB(162, 162, 162)},
        {"both at their top", "5", "40", 5, 40, RGB(203, 203, 203)},
        {"brightness 40", "0", "40", 0, 40, RGB(125, 125, 125)},
        {"out of range", "6", "41", 0, 0, RGB(100, 100, 100)},
        {"negative", "-1", "-3", 0, 0, RGB(100, 100, 100)},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSettingsFolder folder(std::string("[Program Options]\nGamma Correction=") + c.pszGamma +
                               "\nBrightness Correction=" + c.pszBrightness + "\n");
        CTarsenSarnic app;
        app.LoadOptions();
        CVidMode* pMode = app.cVideo.GetVidMode(0);
        ASSERT_NE(pMode, nullptr);
        EXPECT_EQ(pMode->m_nGammaCorrection, c.nGamma);
        EXPECT_EQ(pMode->m_nBrightnessCorrection, c.nBrightness);
        EXPECT_EQ(pMode->ApplyBrightnessContrast(RGB(100, 100, 100)), c.rgbGrey);

        // Written back from the active screen's mode, as the player left them.
        class CModeEngine : public CEngine {
        } engine;
        engine.pVidMode = pMode;
        app.m_pActiveEngine = &engine;
        // 3 and 20 appear in no row of the table, so finding them in the file proves that they
        // came from the mode and not from the values loaded earlier.
        pMode->m_nGammaCorrection = 3;
        pMode->m_nBrightnessCorrection = 20;
        app.SaveProgramOptions();
        // The engine is a local declared after the application and is destroyed first, so the
        // pointer is cleared before it can dangle in the application's destructor.
        app.m_pActiveEngine = nullptr;
        EXPECT_EQ(folder.Read("Gamma Correction"), 3);
        EXPECT_EQ(folder.Read("Brightness Correction"), 20);
    }
    // Without a screen nothing is written: the file keeps what the player had.
    CSettingsFolder folder("[Program Options]\nGamma Correction=4\n");
    CTarsenSarnic app;
    app.SaveProgramOptions();
    EXPECT_EQ(folder.Read("Gamma Correction"), 4);
    // The key was never in the file, so reading the sentinel back shows that the save did not
    // create it.
    EXPECT_EQ(folder.Read("Brightness Correction"), -12345);
}

// Compares two sets of defaults, the values of a newly constructed options object and those used
// when a key is missing from the file, then checks that the application's LoadOptions leaves the
// game's options alone.
TEST(CTarsenSarnic, GameOptionsHaveTheirDefaultsAndSurviveLoadOptions)
{
    int nKeys = 0;
    const CGameOptions::CGameOptionKey* pKeys = CGameOptions::GetGameOptionKeys(nKeys);
    ASSERT_EQ(nKeys, 41);
    struct Case { const char* pszKey; int nAtConstruction; int nWhenMissing; };
    // 35 of the 41 keys are listed. GUI Feedback Level is the one row where the two defaults
    // differ: 3 at construction, 5 when the file has no such key.
    const Case aCases[] = {
        {"Mouse Scroll Speed", 28, 28}, {"Subtitles", 0, 0}, {"GUI Feedback Level", 3, 5},
        {"Locator Feedback Level", 3, 3}, {"Footsteps", 1, 1}, {"Bored Timeout", 3000, 3000},
        {"Command Sounds Frequency", 2, 2}, {"Selection Sounds Frequency", 3, 3}, {"Always Dither", 1, 1},
        {"Keyboard Scroll Speed", 36, 36}, {"Effect Text Level", 62, 62}, {"Tutorial State", 1, 1},
        {"Attack Sounds", 1, 1}, {"Auto Pause State", 0, 0}, {"Auto Pause Center", 1, 1},
        {"Difficulty Level", 3, 3}, {"Darkvision", 0, 0}, {"Quick Item Mapping", 1, 1}, {"Weather", 1, 1},
        {"Cheats", 0, 0}, {"Environmental Audio", 1, 1}, {"Terrain Hugging", 0, 0}, {"Static Animations", 1, 1},
        {"Translucent Blts", 1, 1}, {"Maximum HP", 0, 0}, {"Pause On Trap", 0, 0},
        {"Critical Hit Screen Shake", 1, 1}, {"Tiles Precache Percent", 100, 100},
        {"DefaultCharGenPointsPool", 16, 16}, {"DefaultCharGenPoints", 10, 10}, {"All Screen Shake", 1, 1},
        {"Old Portrait Health", 0, 0}, {"Hit Point Bar Sequence", 0, 0}, {"Show Character HP", 0, 0},
        {"Gravity Is Down", 0, 0},
    };
    CSettingsFolder folder("[Game Options]\nWeather=0\n");
    CGameOptions fresh;
    CGameOptions read;
    {
        // The game object reads them, as every game's reset does.
        CTarsenSarnic reader;
        COrvGame game;
        game.LoadOptions();
        // The options are copied out because the game and its application end with this block,
        // before the comparisons run.
        read = game.m_cOptions;
    }
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszKey);
        const CGameOptions::CGameOptionKey* pKey = nullptr;
        for (int i = 0; i < nKeys; ++i)
            if (std::string(pKeys[i].pszKey) == c.pszKey)
                pKey = &pKeys[i];
        // A key missing from the program's list stops the test here, before the null pointer is
        // used below.
        ASSERT_NE(pKey, nullptr);
        EXPECT_EQ(fresh.*pKey->pMember, c.nAtConstruction);
        // Weather is the one key present in the file. Its 0 against a default of 1 shows that the
        // file was really read.
        EXPECT_EQ(read.*pKey->pMember, std::string(c.pszKey) == "Weather" ? 0 : c.nWhenMissing);
    }
    EXPECT_EQ(fresh.m_nDifficultyMultiplier, 0);
    EXPECT_EQ(fresh.m_bNightmareMode, 0);

    // The program options' read leaves the game's own options as they were.
    CTarsenSarnic app;
    app.m_pObjectGame = new COrvGame;
    // The values 4, 0 and 5 differ from both defaults of their options (3 and 5, 1 and 1, 3 and
    // 3), so a reset or a reload by LoadOptions would show up either way.
    app.m_pObjectGame->m_cOptions.m_nGuiFeedbackLevel = 4;
    app.m_pObjectGame->m_cOptions.m_bEnvironmentalAudio = 0;
    app.m_pObjectGame->m_cOptions.m_nDifficultyLevel = 5;
    app.LoadOptions();
    EXPECT_EQ(app.m_pObjectGame->m_cOptions.m_nGuiFeedbackLevel, 4);
    EXPECT_EQ(app.m_pObjectGame->m_cOptions.m_bEnvironmentalAudio, 0);
    EXPECT_EQ(app.m_pObjectGame->m_cOptions.m_nDifficultyLevel, 5);
    // Tooltips is a program option kept in the same structure. Its default of 30 shows that
    // LoadOptions did write there while sparing the three values above.
    EXPECT_EQ(app.m_pObjectGame->m_cOptions.m_nTooltips, 30);
}
