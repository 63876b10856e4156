// The sample played in a real window as a person plays it: X input events, photographs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/SaveFolderWriter.h"
#include "support/PlayedProgram.h"

// The connection screen draws its main panel once its wait message has gone: the window's
// middle shows more than the background.
TEST(VKR2, PlayedWindowShowsTheConnectionScreen)
{
    CPlayedProgram play;
    ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
    ASSERT_TRUE(play.Ready()) << "the sample";
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    play.Move(400, 300);
    const CPlayedShot shot = play.ShootUntil([&](const CPlayedShot& s) { return s.Colours(x + 200, y + 150, 400, 300) > 4; });
    play.Keep("connection");
    EXPECT_GT(shot.Colours(x + 200, y + 150, 400, 300), 4);
    // Each button's face fills its box (220 wide), so its centred label stands on it.
    constexpr unsigned FACE = 0x962828, POPUP = 0x283C6E; // tools/sample/art.txt
    ASSERT_NE(play.WaitForLog("Connection screen: takes input", 60), std::string::npos) << play.Log();
    const CPlayedShot menu = play.ShootUntil([&](const CPlayedShot& s) { return s.At(x + 730, y + 330) == FACE; });
    for (int yButton : {170, 330})
        EXPECT_EQ(menu.At(x + 520 + 210, y + yButton), FACE) << "the right end of the button at y " << yButton;
    // The protocol choice at (200, 150) fills its 400 x 300 over the main menu, its buttons
    // and its scroll bar inside it.
    play.Click(630, 170);
    ASSERT_NE(play.WaitForLog("Connection screen: pop-up 1\n", 30), std::string::npos) << play.Log();
    const CPlayedShot popup = play.ShootUntil([&](const CPlayedShot& s) { return s.At(x + 590, y + 440) == POPUP; });
    play.Keep("protocol");
    EXPECT_EQ(popup.At(x + 590, y + 440), POPUP) << "the pop-up's bottom-right corner";
    EXPECT_EQ(popup.At(x + 560, y + 300), POPUP) << "over the main menu";
    EXPECT_EQ(popup.At(x + 200 + 220 + 130, y + 150 + 240 + 20), FACE) << "the right end of Done";
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

namespace {

// Colours the sample's screens show at fixed window points (0xRRGGBB).
constexpr unsigned PLAYED_PARTY_POPUP = 0x1E2846;   // the pre-made parties' pop-up, at (588, 316)
constexpr unsigned PLAYED_PARTY_SCREEN = 0x12181E;  // the party screen's background, at (588, 316)
constexpr unsigned PLAYED_QUESTION = 0x283C6E;      // the quit question, at (388, 236)
constexpr unsigned PLAYED_TITLE = 0x181428;         // the title's background, at (188, 116)
constexpr unsigned PLAYED_BUTTON = 0x962828;        // a button's face
constexpr unsigned PLAYED_MENU_SCREEN = 0x1E3C28;   // the top band of the load and movies screens
constexpr unsigned PLAYED_CREATION = 0x161222;      // the creation screen's background, at (388, 316)
constexpr unsigned PLAYED_ARIA = 0x954F77;          // Aria's portrait
constexpr unsigned PLAYED_NO_PORTRAIT = 0x46321E;   // the action panel where no portrait is
constexpr unsigned PLAYED_MESSAGE_BOX = 0x383635;   // a message box's face (SDL's, on X)
constexpr unsigned PLAYED_ROW_CHOSEN = 0x232323;    // the chosen row of a list

} // namespace

// After a played game the title's roads hold: the party screen's quit ends the game (its
// area's scripts stop), a damaged save says which and why and leaves the list, the party's
// automatic save loads with its three members and no more, the movies return to the title,
// and a new game starts again.
TEST(VKR2, PlayedQuitLoadMoviesAndNewGameAgain)
{
    CPlayedProgram play;
    ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
    ASSERT_TRUE(play.Ready()) << "the sample";
    std::vector<fixtures::SaveFolderDescription> aSaves;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseSaveFolders("folder 000000005-Broken\nfault short-header\n", aSaves, &sError)) << sError;
    ASSERT_TRUE(fixtures::WriteSaveFolder((play.Folder() / "mpsave").string() + "/",
                                          (play.Folder() / "outside").string() + "/", aSaves[0], &sError))
        << sError;
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen: takes input", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int ox = 0, oy = 0;
    ASSERT_TRUE(play.WindowOrigin(ox, oy));
    // Window points: the photograph shows them at the window's origin.
    auto shows = [&](int x, int y, unsigned nColour, int nSeconds = 30) {
        const CPlayedShot shot = play.ShootUntil([&](const CPlayedShot& s) { return s.At(ox + x, oy + y) == nColour; },
                                                 nSeconds);
        return shot.At(ox + x, oy + y) == nColour;
    };
    auto region = [&](const CPlayedShot& s, int x, int y) {
        std::vector<unsigned> a;
        for (int yy = y; yy < y + 40; ++yy)
            for (int xx = x; xx < x + 200; ++xx)
                a.push_back(s.At(ox + xx, oy + yy));
        return a;
    };
    auto quitToTitle = [&](size_t nTitles) {
        play.Click(625, 585); // the side bar's party button
        ASSERT_TRUE(shows(588, 316, PLAYED_PARTY_SCREEN)) << "the party screen";
        play.Click(89, 549);
        ASSERT_TRUE(shows(388, 236, PLAYED_QUESTION)) << "the quit question";
        play.Click(329, 359);
        ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return CPlayedProgram::Count(play.Log(), "Title screen\n") == nTitles; }, 30))
            << play.Log();
        ASSERT_TRUE(shows(188, 116, PLAYED_TITLE));
    };
    auto openSinglePlayerMenu = [&] {
        // The first button's new label tells the menus apart, its hover look the same in both.
        play.Move(399, 239, 400);
        std::vector<unsigned> aMain;
        play.ShootUntil([&](const CPlayedShot& s) {
            std::vector<unsigned> a = region(s, 300, 220);
            const bool bSettled = a == aMain;
            aMain.swap(a);
            return bSettled;
        });
        play.Click(399, 239);
        const CPlayedShot menu =
            play.ShootUntil([&](const CPlayedShot& s) { return region(s, 300, 220) != aMain; });
        ASSERT_NE(region(menu, 300, 220), aMain) << "the single-player menu";
    };

    // A new game with the pre-made company of three.
    ASSERT_TRUE(shows(588, 229, PLAYED_BUTTON, 60)) << "the connection screen's New Game";
    play.Click(588, 229);
    ASSERT_TRUE(shows(588, 316, PLAYED_PARTY_POPUP)) << "the parties' pop-up";
    play.Click(244, 219);
    ASSERT_TRUE(shows(138, 219, PLAYED_ROW_CHOSEN)) << "the company's row";
    play.Click(189, 479);
    ASSERT_NE(play.WaitForLog("Save \"000000000-Auto-Save - Saving the game\": written", 90), std::string::npos)
        << play.Log();
    ASSERT_TRUE(shows(25, 461, PLAYED_ARIA)) << "the world screen";
    quitToTitle(1);

    // The load screen: the damaged save first, then the company's automatic save.
    openSinglePlayerMenu();
    play.Click(399, 289);
    ASSERT_NE(play.WaitForLog("Load screen: mode 0, 4 saves"), std::string::npos) << play.Log();
    ASSERT_TRUE(shows(699, 39, PLAYED_BUTTON)) << "the load screen";
    play.Click(699, 249); // Broken's Load
    ASSERT_NE(play.WaitForLog("Load \"000000005-Broken\": refused"), std::string::npos) << play.Log();
    // The box is centred on the display, over the window's middle; its OK closes it.
    ASSERT_TRUE(shows(188, 166, PLAYED_MESSAGE_BOX)) << "the message box";
    play.Keep("damaged-save");
    play.Click(399, 230);
    ASSERT_NE(play.WaitForLog("Load screen: \"000000005-Broken\" was not loaded, back to the list of 4 saves"),
              std::string::npos)
        << play.Log();
    std::string sLog = play.Log();
    EXPECT_NE(sLog.find("MessageBox [VKR2]: The saved game \"Broken\" (folder \"000000005-Broken\") cannot be loaded:\n"
                        "its game file VELKARA2.GAM is damaged (shorter than its header).\nChoose another saved game."),
              std::string::npos)
        << sLog;
    ASSERT_TRUE(shows(699, 39, PLAYED_BUTTON)) << "the list again, not the title";
    EXPECT_EQ(CPlayedProgram::Count(sLog, "Title screen\n"), 1u);
    const size_t nLoads = CPlayedProgram::Count(sLog, "read, 3 party");
    play.Click(699, 39); // the automatic save's Load
    ASSERT_NE(play.WaitForLog("Load screen: \"000000000-Auto-Save - Saving the game\" loaded, on to the world"),
              std::string::npos)
        << play.Log();
    ASSERT_TRUE(shows(25, 461, PLAYED_ARIA)) << "the world screen";
    play.Keep("loaded");
    sLog = play.Log();
    EXPECT_EQ(CPlayedProgram::Count(sLog, "read, 3 party"), nLoads + 1) << sLog;
    EXPECT_EQ(play.Shoot().At(ox + 157, oy + 461), PLAYED_NO_PORTRAIT) << "three members, not six";
    // Nothing of the game left at the title acted while the title showed.
    const size_t nTitle = sLog.find("Title screen\n"), nLoadScreen = sLog.find("Load screen: mode 0");
    ASSERT_LT(nTitle, nLoadScreen);
    EXPECT_EQ(sLog.substr(nTitle, nLoadScreen - nTitle).find("Area projectile"), std::string::npos) << sLog;
    quitToTitle(2);

    // The movies and back to the title, then a new game after the played one.
    play.Click(399, 339);
    ASSERT_TRUE(shows(699, 39, PLAYED_MENU_SCREEN)) << "the movies screen";
    play.Click(589, 519);
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return CPlayedProgram::Count(play.Log(), "Title screen\n") == 3; }, 30)) << play.Log();
    ASSERT_TRUE(shows(188, 116, PLAYED_TITLE)) << "the title, not a world without a game";
    openSinglePlayerMenu();
    // A person reads the new menu first: a second press at once, on the same spot, would be
    // a double click, which the title ignores.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const size_t nBefore = play.Log().size();
    play.Click(399, 239);
    ASSERT_NE(play.WaitForLog("Creation screen: step 0", 60, nBefore), std::string::npos) << play.Log();
    ASSERT_TRUE(shows(388, 316, PLAYED_CREATION)) << "the creation screen";
    sLog = play.Log().substr(nBefore);
    EXPECT_EQ(sLog.find("refused"), std::string::npos) << sLog;
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

namespace {

// The display points of one colour: how many, and the rectangle they lie in.
struct CColourPatch {
    int nCount = 0;
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
};

CColourPatch FindColour(const CPlayedShot& shot, unsigned nColour)
{
    CColourPatch patch;
    for (int y = 0; y < shot.nHeight; ++y)
        for (int x = 0; x < shot.nWidth; ++x) {
            if (shot.At(x, y) != nColour)
                continue;
            if (patch.nCount++ == 0) {
                patch.nLeft = patch.nRight = x;
                patch.nTop = patch.nBottom = y;
            }
            patch.nLeft = std::min(patch.nLeft, x);
            patch.nRight = std::max(patch.nRight, x);
            patch.nTop = std::min(patch.nTop, y);
            patch.nBottom = std::max(patch.nBottom, y);
        }
    return patch;
}

// The face of an SDL message box's buttons on X.
constexpr unsigned PLAYED_BOX_BUTTON = 0x696663;

// A message box on the display: its background, its button, and its text (one colour of its
// own) above the button.
bool MessageBoxShown(const CPlayedShot& s)
{
    const CColourPatch box = FindColour(s, PLAYED_MESSAGE_BOX);
    const CColourPatch button = FindColour(s, PLAYED_BOX_BUTTON);
    return box.nCount > 20000 && button.nCount > 500 &&
           s.Colours(box.nLeft, box.nTop, box.nRight - box.nLeft, button.nTop - box.nTop) >= 2;
}

} // namespace

// Full screen on a 1024x768 display, as the settings' default has it, with the pointer moving
// and Alt+Enter pressed while the start-up movie plays: the movie's frames come from the update
// thread, and where they met the window's erase on the main thread SDL crashed. The game goes
// to a window and back to full screen; then a second copy started beside it shows the box that
// says why it ends, and ends with 1 once the box is read, while the first plays on.
TEST(VKR2, PlayedFullScreenSwitchesAndASecondCopySaysWhyItEnds)
{
    CPlayedProgram play;
    ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
    ASSERT_TRUE(play.Ready()) << "the sample";
    play.SetSetting("Program Options", "Full Screen", "1");
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    for (int i = 0; i < 6; ++i)
        play.Move(150 + 120 * i, 120 + 90 * i, 40);
    play.Key("alt+Return");
    const size_t nWindowed = play.WaitForLog("Screen mode: a window", 60);
    ASSERT_NE(nWindowed, std::string::npos) << play.Log();
    play.ForgetWindow();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    play.Move(400, 300);
    // A window: the display's corner is bare, the window's middle drawn.
    // The switch closes the movie and plays it again from its start, so this can take a while
    // on a sanitizer build.
    CPlayedShot shot = play.ShootUntil(
        [&](const CPlayedShot& s) { return s.At(4, 4) == 0 && s.Colours(x + 200, y + 150, 400, 300) > 4; }, 90);
    EXPECT_EQ(shot.At(4, 4), 0u);
    EXPECT_GT(shot.Colours(x + 200, y + 150, 400, 300), 4);
    play.Key("alt+Return");
    ASSERT_NE(play.WaitForLog("Screen mode: full screen", 60, nWindowed), std::string::npos) << play.Log();
    play.ForgetWindow();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    play.Move(300, 700);
    // Full screen: the picture reaches the display's top corners and the panel is drawn.
    auto fullScreen = [](const CPlayedShot& s) {
        return s.At(4, 4) != 0 && s.At(s.nWidth - 5, 4) != 0 && s.Colours(600, 150, 400, 550) > 4;
    };
    shot = play.ShootUntil(fullScreen, 90);
    play.Keep("fullscreen");
    ASSERT_TRUE(fullScreen(shot));
    EXPECT_EQ(FindColour(shot, PLAYED_MESSAGE_BOX).nCount, 0);

    ASSERT_TRUE(play.StartAnother("second"));
    const auto boxShown = MessageBoxShown;
    shot = play.ShootUntil(boxShown);
    play.Keep("second-copy");
    ASSERT_TRUE(boxShown(shot)) << play.Read("second.err");
    const CColourPatch button = FindColour(shot, PLAYED_BOX_BUTTON);
    play.Click((button.nLeft + button.nRight) / 2, (button.nTop + button.nBottom) / 2);
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Read("second.rc").find('\n') != std::string::npos; }, 60));
    EXPECT_EQ(play.Read("second.rc"), "1\n");
    const std::string sSecond = play.Read("second.err");
    EXPECT_NE(sSecond.find("Another copy of the game is running"), std::string::npos) << sSecond;
    EXPECT_NE(sSecond.find("VKR2_LOCK_DIR"), std::string::npos) << sSecond;
    EXPECT_EQ(sSecond.find("Key table"), std::string::npos) << sSecond;

    // The first copy plays on, its picture back where the box was.
    shot = play.ShootUntil(
        [&](const CPlayedShot& s) { return fullScreen(s) && FindColour(s, PLAYED_MESSAGE_BOX).nCount == 0; });
    EXPECT_EQ(FindColour(shot, PLAYED_MESSAGE_BOX).nCount, 0);
    EXPECT_TRUE(play.Running());
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

// A game-data folder whose settings file is missing or empty starts as a fresh install does:
// full screen, its archives in the folder the game runs in, the connection screen drawn; the
// file it writes at its end starts it the same way again. Settings that name an installation
// folder without the game's panels end the start with a box that says so, and exit code 1,
// where the game had waited in a black screen that no key left.
TEST(VKR2, PlayedWithoutSettingsStartsAsAFreshInstallOrSaysWhyNot)
{
    auto connectionDrawn = [](const CPlayedShot& s) {
        return s.At(4, 4) != 0 && s.Colours(200, 150, 600, 450) > 4;
    };
    for (const char* pszSettings : {"(none)", ""}) {
        SCOPED_TRACE(std::string("settings file: ") + pszSettings);
        CPlayedProgram play;
        ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
        ASSERT_TRUE(play.Ready()) << "the sample";
        std::filesystem::remove(play.Folder() / "override" / "INTRO.mve");
        const std::filesystem::path ini = play.Folder() / "Velkara2.ini";
        std::filesystem::remove(ini);
        if (*pszSettings != '(')
            std::ofstream(ini) << pszSettings;
        for (const char* pszStart : {"first", "again"}) {
            SCOPED_TRACE(pszStart);
            ASSERT_TRUE(play.Start("", "", pszStart));
            ASSERT_NE(play.WaitForLog("Connection screen: takes input", 120), std::string::npos) << play.Log();
            ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
            play.Move(500, 700);
            const CPlayedShot shot = play.ShootUntil(connectionDrawn, 60);
            play.Keep(std::string("fresh-") + (*pszSettings != '(' ? "empty-" : "none-") + pszStart);
            EXPECT_TRUE(connectionDrawn(shot));
            EXPECT_EQ(play.Stop(), 0) << play.Log();
        }
    }

    CPlayedProgram play;
    ASSERT_TRUE(play.Ready()) << "the sample";
    const std::filesystem::path elsewhere = play.Folder() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    play.SetSetting("Alias", "HD0:", elsewhere.string());
    play.SetSetting("Program Options", "Full Screen", "1");
    ASSERT_TRUE(play.Start());
    const auto boxShown = MessageBoxShown;
    CPlayedShot shot = play.ShootUntil(boxShown, 90);
    play.Keep("no-panels-box");
    ASSERT_TRUE(boxShown(shot)) << play.Log();
    const CColourPatch button = FindColour(shot, PLAYED_BOX_BUTTON);
    play.Click((button.nLeft + button.nRight) / 2, (button.nTop + button.nBottom) / 2);
    EXPECT_EQ(play.WaitForExit(60), 1) << play.Log();
    EXPECT_NE(play.Log().find("The game's screens cannot be shown: their panel file GUICONN"), std::string::npos)
        << play.Log();
}

namespace {

// The save folder of a played sample as a small file system of its own, which a test can make
// read-only or fill to its last byte; mounting needs the superuser.
class CPlayedSaveDisc {
public:
    explicit CPlayedSaveDisc(const std::filesystem::path& saves) : m_saves(saves)
    {
        const std::filesystem::path kept = saves.string() + "-kept";
        std::filesystem::rename(saves, kept);
        std::filesystem::create_directories(saves);
        m_bMounted = Shell("mount -t tmpfs -o size=8m tmpfs '" + saves.string() + "'");
        std::error_code error;
        if (m_bMounted)
            std::filesystem::copy(kept, saves, std::filesystem::copy_options::recursive, error);
    }
    ~CPlayedSaveDisc()
    {
        if (m_bMounted)
            Shell("umount -l '" + m_saves.string() + "'"); // lazily: a program still running holds it
    }
    bool Mounted() const { return m_bMounted; }
    bool ReadOnly(bool bReadOnly)
    {
        return Shell(std::string("mount -o remount,") + (bReadOnly ? "ro" : "rw") + " '" + m_saves.string() + "'");
    }
    // Writes a file until the disc refuses a byte more.
    void Fill()
    {
        std::ofstream filler(m_saves / "filler", std::ios::binary);
        const std::string sBlock(4096, 'x');
        while (filler.write(sBlock.data(), (std::streamsize)sBlock.size()))
            filler.flush();
    }

private:
    static bool Shell(const std::string& sCommand) { return std::system((sCommand + " 2>/dev/null").c_str()) == 0; }
    std::filesystem::path m_saves;
    bool m_bMounted = false;
};

} // namespace

// A save that fails tells the player why in a box: New Game into a save folder that cannot be
// written ends in the box that says so, then in the connection screen's "The session has
// ended."; on a full disc the quick save's box says so, the portrait bar is drawn as before
// it, and the save's pictures leave no empty files behind.
TEST(VKR2, PlayedAFailedSaveSaysWhyInABox)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a save folder of its own to fill needs the superuser";
    CPlayedProgram play;
    ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
    ASSERT_TRUE(play.Ready()) << "the sample";
    std::filesystem::remove(play.Folder() / "override" / "INTRO.mve");
    CPlayedSaveDisc disc(play.Folder() / "mpsave");
    // A container may refuse the superuser its mounts: the machine cannot run this, the program
    // is not at fault.
    if (!disc.Mounted())
        GTEST_SKIP() << "this machine mounts no file system for the save folder";
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen: takes input", 120), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    auto shows = [&](int xAt, int yAt, unsigned nColour, int nSeconds = 30) {
        return play.ShootUntil([&](const CPlayedShot& s) { return s.At(x + xAt, y + yAt) == nColour; }, nSeconds)
                   .At(x + xAt, y + yAt) == nColour;
    };
    const auto boxShown = MessageBoxShown;
    // The box's button, pressed once the box is seen; the photograph kept.
    auto readBox = [&](const std::string& sKeep) {
        const CPlayedShot shot = play.ShootUntil(boxShown, 60);
        play.Keep(sKeep);
        if (!boxShown(shot))
            return false;
        const CColourPatch button = FindColour(shot, PLAYED_BOX_BUTTON);
        play.Click((button.nLeft + button.nRight) / 2 - x, (button.nTop + button.nBottom) / 2 - y);
        return true;
    };
    auto newGame = [&] {
        ASSERT_TRUE(shows(588, 229, PLAYED_BUTTON, 60)) << "the connection screen's New Game";
        play.Click(588, 229);
        ASSERT_TRUE(shows(588, 316, PLAYED_PARTY_POPUP)) << "the parties' pop-up";
        play.Click(244, 219);
        ASSERT_TRUE(shows(138, 219, PLAYED_ROW_CHOSEN)) << "the company's row";
        play.Click(189, 479);
    };

    ASSERT_TRUE(disc.ReadOnly(true));
    newGame();
    ASSERT_NE(play.WaitForLog("Save \"default\": text 23554 shown", 90), std::string::npos) << play.Log();
    ASSERT_TRUE(readBox("save-read-only")) << play.Log();
    ASSERT_NE(play.WaitForLog("Connection screen: the session has ended"), std::string::npos) << play.Log();
    EXPECT_NE(play.Log().find("MessageBox [VKR2]: The game could not be saved.\nA folder cannot be made in " +
                              (play.Folder() / "mpsave").string() + "/:\nRead-only file system."),
              std::string::npos)
        << play.Log();

    ASSERT_TRUE(disc.ReadOnly(false));
    play.Click(400, 319); // the session's end is read: its Done
    newGame();
    ASSERT_NE(play.WaitForLog("Save \"000000000-Auto-Save - Saving the game\": written", 90), std::string::npos)
        << play.Log();
    ASSERT_TRUE(shows(25, 461, PLAYED_ARIA)) << "the world screen";
    disc.Fill();
    play.Move(400, 150);
    // The portrait bar's top strip, where the view meets it, above its buttons (which the
    // party's doings change): a screenshot draws the area 16 points further down.
    auto portraitBar = [&](const CPlayedShot& s) {
        std::vector<unsigned> aBar;
        for (int yy = 430; yy < 442; ++yy)
            for (int xx = 0; xx < 800; xx += 2)
                aBar.push_back(s.At(x + xx, y + yy));
        return aBar;
    };
    const std::vector<unsigned> aBefore = portraitBar(play.Shoot());
    play.Key("ctrl+s");
    ASSERT_TRUE(readBox("quick-save-full-disc")) << play.Log();
    ASSERT_NE(play.WaitForLog("Quick save: not written; the previous quick save is kept"), std::string::npos)
        << play.Log();
    EXPECT_NE(play.Log().find("MessageBox [VKR2]: There is not enough free disk space to save the game."),
              std::string::npos)
        << play.Log();
    const CPlayedShot after =
        play.ShootUntil([&](const CPlayedShot& s) { return !boxShown(s) && portraitBar(s) == aBefore; }, 30);
    play.Keep("after-quick-save");
    EXPECT_EQ(portraitBar(after), aBefore) << "the portrait bar as before the save";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(play.Folder() / "mpsave" / "default", error))
        EXPECT_GT(entry.file_size(), 0u) << entry.path();
    std::filesystem::remove(play.Folder() / "mpsave" / "filler");
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}

// Keys typed into the party screen's chat line (tools/sample/archives/GUISP.panels: the edit at
// (400, 430), 370 x 24, of the window) reach it each once and in the order typed, at a person's
// 20 ms a key and at xdotool's own 12 ms, each capital with its Shift, and each BackSpace takes
// one character. Return sends the line to the status text above and to the log, and lets go of
// the keyboard: the next line starts with a click into the edit again. Each input waits for the
// state it needs on the log and goes once.
TEST(VKR2, PlayedTypingReachesTheChatLineAsTyped)
{
    CPlayedProgram play;
    ASSERT_FALSE(play.Display().empty()) << "Xvfb does not start";
    ASSERT_TRUE(play.Ready()) << "the sample";
    // Without the start-up movie: the screen takes input after it in any case.
    std::filesystem::remove(play.Folder() / "override" / "INTRO.mve");
    ASSERT_TRUE(play.Start());
    ASSERT_NE(play.WaitForLog("Connection screen: takes input", 120), std::string::npos) << play.Log();
    ASSERT_TRUE(CPlayedProgram::WaitFor([&] { return play.Window() != 0; }, 30));
    int x = 0, y = 0;
    ASSERT_TRUE(play.WindowOrigin(x, y));
    // New game (630, 230); on the pre-made parties, modify (610, 480) takes the first.
    play.Click(630, 230);
    ASSERT_NE(play.WaitForLog("Party screen: pop-up 10\n", 120), std::string::npos) << play.Log();
    play.Click(610, 480);
    // The edit takes clicks once the party is in: the import's loading screen forgets what was
    // pressed while it showed.
    ASSERT_NE(play.WaitForLog("Party 0: 2 characters imported", 120), std::string::npos) << play.Log();
    // The edit's ink: the rightmost column of its text row that holds more than the
    // background, -1 for none.
    auto inkRight = [&](const CPlayedShot& s) {
        int nRight = -1;
        for (int xx = 0; xx < 360; ++xx)
            if (s.Colours(x + 402 + xx, y + 434, 1, 16) > 1)
                nRight = xx;
        return nRight;
    };
    // Each click on a place of its own: two on one place within the double-click time (counted
    // in updates, which a loaded machine makes slowly) are a double click.
    auto startTyping = [&](int nX) {
        const size_t nFrom = play.Log().size();
        play.Click(nX, 442);
        // The pointer off the edit, whose ink the photographs measure.
        play.Move(300, 580);
        return play.WaitForLog("Edit 27 of panel 0: typing", 30, nFrom) != std::string::npos;
    };
    ASSERT_TRUE(startTyping(500)) << play.Log();
    play.Type("Mine", 20);
    play.Key("Return", 20);
    ASSERT_NE(play.WaitForLog("Party screen: chat \"[Player]:  Mine\"\n", 30), std::string::npos) << play.Log();
    ASSERT_TRUE(startTyping(640)) << play.Log();
    // At 12 ms: "Mira Vale", four BackSpaces, "Kest" and Return.
    play.Type("Mira Vale", 12);
    // Photographs until the edit's ink holds still (the same in two photographs in a row) at a
    // width bWanted takes: the frames between keys are not what the test looks at.
    auto settled = [&](const std::function<bool(int)>& bWanted) {
        int nLast = -2;
        return play.ShootUntil(
            [&](const CPlayedShot& s) {
                const int n = inkRight(s);
                const bool bStill = n == nLast;
                nLast = n;
                return bStill && bWanted(n);
            },
            15);
    };
    const CPlayedShot whole = settled([](int n) { return n > 40; });
    play.Keep("typed");
    play.Key("BackSpace BackSpace BackSpace BackSpace", 12);
    const CPlayedShot shorter = settled([&](int n) { return n >= 0 && n < inkRight(whole) - 10; });
    play.Keep("backspaced");
    play.Type("Kest", 12);
    play.Key("Return", 12);
    ASSERT_NE(play.WaitForLog("Party screen: chat \"[Player]:  Mira Kest\"\n", 30), std::string::npos) << play.Log();
    // The edit is empty again, and the status text shows the two lines.
    const CPlayedShot sent = settled([](int n) { return n < 0; });
    play.Keep("sent");
    EXPECT_GT(inkRight(whole), 40);
    EXPECT_LT(inkRight(shorter), inkRight(whole));
    EXPECT_GT(inkRight(shorter), 10) << "\"Mira \" left of \"Mira Vale\"";
    EXPECT_LT(inkRight(sent), 0);
    EXPECT_GT(sent.Colours(x + 400, y + 30, 360, 20), 1) << "the first line of the status text";
    EXPECT_GT(sent.Colours(x + 400, y + 50, 360, 20), 1) << "its second line";
    const std::string sLog = play.Log();
    EXPECT_EQ(CPlayedProgram::Count(sLog, "Party screen: chat"), 2u) << sLog;
    EXPECT_EQ(play.Stop(), 0) << play.Log();
}
