// A new game's character made to the end in the program itself, on the sample data under Xvfb
// with its real threads: single player and new game from the title screen, then every step by
// clicks (tools/sample/archives/GUICG.panels: steps at (20, 40 + 50 n), pop-ups at (150, 100)
// with their done at (260, 350)), the colours with a swatch, the sound set with one sample
// heard, a typed name, and accept: the new game enters its start area with the character in
// slot 0, whose file the accept wrote. Each click goes once, when the log shows the step it needs.
// The window stands at the display's (112, 84); photographs of it show the main panel's
// summary, the feat pop-up's rank pips and the colour pop-up's moving figure.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/AnimationWriter.h"
#include "fixtures/ByteAppend.h"
#include "sarnic/core/CByteReader.h"
#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/SessionCopies.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/XServer.h"

namespace fs = std::filesystem;

namespace {

std::string Click(int nFrame, int x, int y)
{
    const std::string sAt = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "+" + std::to_string(nFrame) + " move" + sAt + "+" + std::to_string(nFrame + 2) + " left down" + sAt + "+" +
           std::to_string(nFrame + 4) + " left up" + sAt;
}

constexpr int CREATERUN_DONE_X = 460, CREATERUN_DONE_Y = 465;
constexpr int CREATERUN_STEP_X = 100;
constexpr int CREATERUN_PIP_LEFT = 428, CREATERUN_PIP_TOP = 123; // the feat pop-up's first pip

int StepY(int nStep)
{
    return 40 + 50 * nStep + 20;
}

// A photograph of the display, read at window points.
struct CCreateRunShot {
    std::vector<unsigned char> aPixels;
    int nWidth = 0, nHeight = 0;
    bool Taken() const { return nWidth == 1024 && nHeight == 768 && !aPixels.empty(); }
    // 0x00RRGGBB of window point (x, y).
    uint32_t At(int x, int y) const
    {
        const unsigned char* p = &aPixels[((size_t)(y + 84) * (size_t)nWidth + (size_t)(x + 112)) * 3];
        return ((uint32_t)p[0] << 16) | ((uint32_t)p[1] << 8) | p[2];
    }
};

CCreateRunShot CreateRunPhotograph(const CXServer& server)
{
    CCreateRunShot shot;
    shot.aPixels = server.Photograph(shot.nWidth, shot.nHeight);
    if (!shot.Taken())
        shot.aPixels.clear();
    return shot;
}

// The window points of a rectangle where two photographs differ.
int CreateRunDiffering(const CCreateRunShot& a, const CCreateRunShot& b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1 && a.Taken() && b.Taken(); ++y)
        for (int x = x0; x < x1; ++x)
            n += a.At(x, y) != b.At(x, y);
    return n;
}

// The distinct colours of a window rectangle, up to 8: a button face without its caption has one.
int CreateRunColours(const CCreateRunShot& shot, int x0, int y0, int nWidth, int nHeight)
{
    std::vector<uint32_t> aSeen;
    for (int y = y0; y < y0 + nHeight && shot.Taken() && aSeen.size() < 8; ++y)
        for (int x = x0; x < x0 + nWidth && aSeen.size() < 8; ++x)
            if (std::find(aSeen.begin(), aSeen.end(), shot.At(x, y)) == aSeen.end())
                aSeen.push_back(shot.At(x, y));
    return (int)aSeen.size();
}

// The main panel's summary (text display 9 at (220, 40), 380 x 440) as bands of pixel rows
// that hold anything but the panel's colour (GUICGBG of tools/sample/art.txt): one band a line
// of text, with its left end and whether it is drawn in the heading colour (yellow).
struct CCreateRunBand {
    int nTop = 0, nBottom = 0, nLeft = 0;
    bool bHeading = false;
};
constexpr uint32_t CREATERUN_PANEL_RGB = 0x161222;
constexpr int CREATERUN_SUMMARY_LEFT = 220, CREATERUN_SUMMARY_TOP = 40;
// The pointer rests where the last click was, on a done button at the bottom: the summary's
// lines are looked for above it.
constexpr int CREATERUN_SUMMARY_RIGHT = 600, CREATERUN_SUMMARY_BOTTOM = 440;

std::vector<CCreateRunBand> CreateRunSummaryBands(const CCreateRunShot& shot)
{
    std::vector<CCreateRunBand> aBands;
    bool bInBand = false;
    for (int y = CREATERUN_SUMMARY_TOP; y < CREATERUN_SUMMARY_BOTTOM && shot.Taken(); ++y) {
        int nLeft = -1;
        bool bYellow = false;
        for (int x = CREATERUN_SUMMARY_LEFT; x < CREATERUN_SUMMARY_RIGHT; ++x) {
            const uint32_t rgb = shot.At(x, y);
            if (rgb == CREATERUN_PANEL_RGB)
                continue;
            nLeft = nLeft < 0 ? x : nLeft;
            bYellow = bYellow || ((rgb >> 16) > 100 && ((rgb >> 8) & 0xFF) > 100 && (rgb & 0xFF) < 60);
        }
        if (nLeft >= 0 && !bInBand)
            aBands.push_back({y, y, nLeft, false});
        if (nLeft >= 0) {
            aBands.back().nBottom = y;
            aBands.back().nLeft = std::min(aBands.back().nLeft, nLeft);
            aBands.back().bHeading = aBands.back().bHeading || bYellow;
        }
        bInBand = nLeft >= 0;
    }
    return aBands;
}

// The spells of a character file's list (0-74) as their master-list names, from the
// sample's LISTSPLL.2DA (its row number, then eight columns ending with the name); empty
// names for ids outside it.
std::vector<std::string> CreateRunListSpells(const std::string& sFile, DWORD nCreature, int nList,
                                             const fs::path& listspll)
{
    std::vector<std::string> aRows;
    std::istringstream table(ReadFileBytes(listspll));
    for (std::string sLine; std::getline(table, sLine);) {
        std::istringstream fields(sLine);
        std::vector<std::string> aFields;
        for (std::string s; fields >> s;)
            aFields.push_back(s);
        if (aFields.size() == 9 && aFields[0] == std::to_string(aRows.size()))
            aRows.push_back(aFields[8]);
    }
    // A list's offset and count (V2.2 creature header, lists 0-62 of the class levels).
    CByteReader file((const BYTE*)sFile.data(), sFile.size());
    file.Seek(nCreature + 0x3ba + 4 * (DWORD)nList);
    const DWORD nOffset = file.ReadU32();
    file.Seek(nCreature + 0x4b6 + 4 * (DWORD)nList);
    const DWORD nCount = file.ReadU32();
    std::vector<std::string> aSpells;
    for (DWORD n = 0; n < nCount && n < 100 && !file.Failed(); ++n) {
        file.Seek(nCreature + nOffset + 16 * n); // id, memorisable, remaining, extra
        const DWORD nId = file.ReadU32();
        aSpells.push_back(!file.Failed() && nId < aRows.size() ? aRows[nId] : "");
    }
    return aSpells;
}

// The colour pop-up's figure box (control 1 of panel 13 at (20, 20), 140 x 200, in the
// pop-up at (150, 100)).
constexpr int CREATERUN_PREVIEW_LEFT = 170, CREATERUN_PREVIEW_TOP = 120;
constexpr int CREATERUN_PREVIEW_RIGHT = 310, CREATERUN_PREVIEW_BOTTOM = 320;

// The points of the figure box that differ from its own corner, which the figure never reaches.
int CreateRunFigurePixels(const CCreateRunShot& shot)
{
    int n = 0;
    for (int y = CREATERUN_PREVIEW_TOP; y < CREATERUN_PREVIEW_BOTTOM && shot.Taken(); ++y)
        for (int x = CREATERUN_PREVIEW_LEFT; x < CREATERUN_PREVIEW_RIGHT; ++x)
            n += shot.At(x, y) != shot.At(CREATERUN_PREVIEW_LEFT + 2, CREATERUN_PREVIEW_TOP + 2);
    return n;
}

// Whether a pop-up at (150, 100) is drawn: its top edge (GUICGPOP's band of tools/sample/art.txt,
// 4 rows of (200, 200, 230)). The log tells a pop-up opened before its first frame is drawn.
bool CreateRunPopupShown(const CCreateRunShot& shot)
{
    return shot.Taken() && shot.At(400, 101) == 0xC8C8E6;
}

} // namespace

// Two characters made to the end, each in a program of its own:
// - a woman paladin of the second order. The summary grows a line with each of steps 1-4 and
//   holds the abilities from step 5, each line in its place below the one before, and the
//   lines already there stay as they were drawn. Her figure moves in the colour pop-up: the
//   sample's stand cells are replaced by ones of three frames a cycle (the animation writer's),
//   and two photographs differ in the figure's box only.
// - a wizard of the first school (abjuration), whose spells the learning pop-up's auto-pick
//   button chooses: the character file knows exactly the spells the log names as picked,
//   first the sample's one abjuration spell.
TEST(VKR2, MakesANewGamesCharacterToTheEndAndStartsTheGame)
{
    const std::pair<int, int> done{CREATERUN_DONE_X, CREATERUN_DONE_Y}, first{230, 135}, second{355, 135};
    struct Case {
        const char* pszName;
        std::pair<int, int> gender, classButton, kitButton; // pop-ups 1, 2 and 52 or 12
        bool bWizard;
        BYTE nClass;
        DWORD dwKit;
    };
    const Case aCases[] = {
        {"woman paladin, second order", second, {230, 237}, second, false, 7, 2},
        {"wizard, abjurer, auto-picked spells", first, {230, 305}, first, true, 11, 0x40},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CXServer server("-screen 0 1024x768x24");
        ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
        CTempFolder folder;
        ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
        fs::remove(folder.Path() / "override" / "MAGE.BCS");
        if (!c.bWizard) {
            // The woman's stand cells at both armour levels, the whole one and those of each
            // stand group (as tools/sample/art.txt draws them, 12 x 28 around (6, 14)), with
            // three frames a cycle, each of its own colour: the figure turns back to its idle
            // sequence as soon as it reaches the last frame, so it shows the first two. Every
            // frame takes a palette index of its own, which leaves room for 83 of the 99
            // cycles, the idle groups' among them.
            for (const char* pszPrefix : {"CHFB1", "CHFB2"}) {
                fixtures::AnimationCells cells;
                cells.sPrefix = pszPrefix;
                cells.aSuffixes = {"G1", "G11", "G12", "G13", "G14", "G15", "G16", "G17", "G18", "G19"};
                cells.nCycles = 83;
                cells.nFrames = 3;
                cells.nWidth = 12;
                cells.nHeight = 28;
                cells.nCenterX = 6;
                cells.nCenterY = 14;
                cells.nFirstIndex = 4;
                for (const auto& file : fixtures::WriteAnimationCells(cells))
                    ASSERT_TRUE(fixtures::WriteFile((folder.Path() / "override" / file.first).string(), file.second));
            }
        }
        // New game on the connection screen, Esc and Enter on the party screen to the title
        // screen, there single player and its new game.
        std::ofstream(folder.Path() / "replay.txt") << "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                                                       "80 key 27 down\n82 key 27 up\n90 key 13 down\n92 key 13 up\n"
                                                       "110 move 400 240\n111 left down 400 240\n113 left up 400 240\n"
                                                       "135 move 402 242\n136 left down 402 242\n138 left up 402 242\n";
        const pid_t nPid = StartProgramRun(folder.Path(), server.Display(), "VKR2_INPUT_REPLAY=replay.txt");
        ASSERT_GT(nPid, 0);
        const fs::path log = folder.Path() / "run.err";
        // Clicks 25 frames apart: two on one button closer together would be a double click.
        auto clicks = [](std::initializer_list<std::pair<int, int>> aPoints) {
            std::string sLines;
            int nFrame = 1;
            for (const auto& pt : aPoints) {
                sLines += Click(nFrame, pt.first, pt.second);
                nFrame += 25;
            }
            return sLines;
        };
        auto step = [](int nStep) { return std::pair<int, int>{CREATERUN_STEP_X, StepY(nStep)}; };
        auto once = [&](const std::string& sLines, const std::string& sText) {
            return SendRunOnce(folder.Path(), log, sLines, sText, 120);
        };
        // The summary photographed until it shows nLines bands (a loaded machine draws late).
        CCreateRunShot summary;
        std::vector<CCreateRunBand> aBands;
        auto summaryOf = [&](size_t nLines) {
            const CCreateRunShot before = summary;
            const std::vector<CCreateRunBand> aBefore = aBands;
            for (int i = 0; i < 120; ++i) {
                summary = CreateRunPhotograph(server);
                aBands = CreateRunSummaryBands(summary);
                // A pop-up still on the screen makes one tall band.
                if (aBands.size() == nLines &&
                    std::all_of(aBands.begin(), aBands.end(),
                                [](const CCreateRunBand& band) { return band.nBottom - band.nTop < 24; }))
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            EXPECT_EQ(aBands.size(), nLines) << [&] {
                std::string sBands;
                for (const CCreateRunBand& band : aBands)
                    sBands += " " + std::to_string(band.nTop) + "-" + std::to_string(band.nBottom);
                return "bands:" + sBands;
            }();
            for (const CCreateRunBand& band : aBefore)
                EXPECT_EQ(CreateRunDiffering(before, summary, CREATERUN_SUMMARY_LEFT, band.nTop, CREATERUN_SUMMARY_RIGHT,
                                             band.nBottom + 1),
                          0)
                    << "the line at row " << band.nTop << " changed";
        };
        // The pop-ups' first two choices at (170, 120) and (295, 120): the gender, then the done
        // of the gender and portrait pop-ups; human and its second subrace; the class and its
        // order or school; lawful good; abilities rerolled.
        bool bSteps = WaitForRunText(log, "Creation screen: step 0", 120) &&
                      once(clicks({step(0), c.gender, done, done}), "Creation screen: step 1");
        summaryOf(1);
        // The race pop-up (panel 8 at (150, 100)) names its seven races on their buttons, 120 x 30
        // at (20, 20) and (145, 20), 34 pixels a row.
        bSteps = bSteps && once(clicks({step(1)}), "Creation screen: pop-up 8 opened");
        if (bSteps) {
            auto named = [&](const CCreateRunShot& shot) {
                int nNamed = 0;
                for (int n = 0; n < 7; ++n)
                    nNamed += CreateRunColours(shot, 170 + 125 * (n % 2), 120 + 34 * (n / 2), 120, 30) > 2;
                return nNamed;
            };
            CCreateRunShot races = CreateRunPhotograph(server);
            for (int i = 0; i < 60 && named(races) < 7; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                races = CreateRunPhotograph(server);
            }
            EXPECT_EQ(named(races), 7) << "the race buttons' names";
        }
        bSteps = bSteps && once(clicks({first, second, done}), "Creation screen: step 2");
        summaryOf(2);
        bSteps = bSteps && once(clicks({step(2), c.classButton, c.kitButton, done}), "Creation screen: step 3");
        summaryOf(3);
        // The race and class lines name the choices: something stands right of their labels
        // ("Race:" and "Class:" end 35-38 pixels from the line's left).
        for (size_t i = 1; i < 3 && aBands.size() == 3; ++i)
            EXPECT_GT(CreateRunColours(summary, aBands[i].nLeft + 40, aBands[i].nTop, 100,
                                       aBands[i].nBottom - aBands[i].nTop + 1),
                      1)
                << "summary line " << i << " shows only its label";
        bSteps = bSteps && once(clicks({step(3), first, done}), "Creation screen: step 4");
        summaryOf(4);
        bSteps = bSteps && once(clicks({step(4), {220, 465}, done}), "Creation screen: step 5");
        // Gender, race, class and alignment, a blank line, the abilities' heading and the six
        // scores: eleven lines at one pitch from the display's top, each from its left edge.
        summaryOf(11);
        if (aBands.size() == 11) {
            const int aSlots[11] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
            const double dPitch = (aBands[10].nTop - aBands[0].nTop) / 11.0;
            EXPECT_GE(dPitch, 10.0);
            EXPECT_LE(aBands[0].nTop, CREATERUN_SUMMARY_TOP + 8);
            for (int i = 0; i < 11; ++i) {
                SCOPED_TRACE("summary line " + std::to_string(i));
                EXPECT_NEAR(aBands[i].nTop, aBands[0].nTop + aSlots[i] * dPitch, 3.0);
                EXPECT_LT(aBands[i].nBottom - aBands[i].nTop, dPitch);
                EXPECT_LE(aBands[i].nLeft, CREATERUN_SUMMARY_LEFT + 6);
                EXPECT_EQ(aBands[i].bHeading, i == 4);
            }
        }
        // Step 5: every skill row's raise twice, done; the first feat, done (step 5 ends only
        // when its points are spent). The wizard's learning pop-up then picks its spells by the
        // auto-pick button (control 30 at (20, 350)) and its book memorises the first two.
        bSteps = bSteps &&
                 once(clicks({step(5), {312, 131}, {312, 131}, {312, 157}, {312, 157}, {312, 183}, {312, 183},
                               {312, 209}, {312, 209}, {312, 235}, {312, 235}, {312, 261}, {312, 261}, {312, 287},
                               {312, 287}, {312, 313}, {312, 313}, {312, 339}, {312, 339}, {312, 365}, {312, 365},
                               done}),
                       "Creation screen: pop-up 55 opened");
        // The first feat's raise fills its first rank pip and no other pip changes. The feat
        // pop-up's pips are controls 36-90, five a row at (210 + 17 n, 23 + 26 r), 16 x 16, in
        // the pop-up at (150, 100); a row's first pip is its last control. GUIPFC's frames
        // (tools/sample/art.txt) are a filled pip and an empty one.
        const uint32_t nFilled = 0xF0C83C, nEmpty = 0x463C28;
        auto photographUntil = [&](uint32_t nColour) {
            CCreateRunShot shot = CreateRunPhotograph(server);
            for (int i = 0; i < 120 && shot.Taken() && shot.At(CREATERUN_PIP_LEFT + 8, CREATERUN_PIP_TOP + 8) != nColour;
                 ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                shot = CreateRunPhotograph(server);
            }
            return shot;
        };
        CCreateRunShot feats;
        if (bSteps)
            feats = photographUntil(nEmpty);
        bSteps = bSteps && once(clicks({{312, 131}}), "Creation screen: feat row 0 at rank 1\n");
        if (bSteps) {
            const CCreateRunShot raised = photographUntil(nFilled);
            int nFilledPixels = 0;
            for (int y = CREATERUN_PIP_TOP; y < CREATERUN_PIP_TOP + 16 && raised.Taken(); ++y)
                for (int x = CREATERUN_PIP_LEFT; x < CREATERUN_PIP_LEFT + 16; ++x)
                    nFilledPixels += raised.At(x, y) == nFilled;
            EXPECT_EQ(nFilledPixels, 256) << "the first pip is not the filled frame";
            std::string sChanged;
            for (int r = 0; r < 11; ++r)
                for (int n = 0; n < 5; ++n) {
                    const int x = CREATERUN_PIP_LEFT - 17 * n, y = CREATERUN_PIP_TOP + 26 * r;
                    if ((r != 0 || n != 0) && CreateRunDiffering(feats, raised, x, y, x + 16, y + 16) != 0)
                        sChanged += " row " + std::to_string(r) + " pip " + std::to_string(n);
                }
            EXPECT_EQ(sChanged, "") << "other pips changed";
        }
        if (c.bWizard)
            bSteps = bSteps && once(clicks({done}), "Creation screen: pop-up 7 opened") &&
                     once(clicks({{230, 465}}), "Creation screen: spells picked") &&
                     once(clicks({done}), "Creation screen: pop-up 16 opened") &&
                     once(clicks({{195, 142}, {255, 142}, done}), "Creation screen: step 6");
        else
            bSteps = bSteps && once(clicks({done}), "Creation screen: step 6");
        // Step 6: the colour pop-up, whose figure moves between two photographs and nothing
        // else in the window does.
        bSteps = bSteps && once(clicks({step(6)}), "Creation screen: pop-up 13 opened");
        if (!c.bWizard && bSteps) {
            CCreateRunShot figure = CreateRunPhotograph(server);
            for (int i = 0; i < 120 && (CreateRunFigurePixels(figure) == 0 || !CreateRunPopupShown(figure)); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                figure = CreateRunPhotograph(server);
            }
            EXPECT_GT(CreateRunFigurePixels(figure), 0) << "no figure";
            std::this_thread::sleep_for(std::chrono::seconds(1));
            figure = CreateRunPhotograph(server);
            CCreateRunShot moved = CreateRunPhotograph(server);
            for (int i = 0; i < 40 && CreateRunDiffering(figure, moved, CREATERUN_PREVIEW_LEFT, CREATERUN_PREVIEW_TOP,
                                                         CREATERUN_PREVIEW_RIGHT, CREATERUN_PREVIEW_BOTTOM) == 0;
                 ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                moved = CreateRunPhotograph(server);
            }
            EXPECT_GT(CreateRunDiffering(figure, moved, CREATERUN_PREVIEW_LEFT, CREATERUN_PREVIEW_TOP,
                                         CREATERUN_PREVIEW_RIGHT, CREATERUN_PREVIEW_BOTTOM),
                      0)
                << "the figure stands still";
            EXPECT_GT(CreateRunFigurePixels(moved), 0) << "no figure";
            EXPECT_EQ(CreateRunDiffering(figure, moved, 0, 0, 800, 600) -
                          CreateRunDiffering(figure, moved, CREATERUN_PREVIEW_LEFT, CREATERUN_PREVIEW_TOP,
                                             CREATERUN_PREVIEW_RIGHT, CREATERUN_PREVIEW_BOTTOM),
                      0)
                << "something outside the figure moved";
        }
        // Part 1's button (panel 13 control 5 at (200, 140)), then the first swatch of the
        // choice (panel 14 at (330, 110), right of the figure box, swatch 0 at (20, 20)) gives it
        // colour 36; done; the sound set pop-up's play (control 47 at (20, 330)), then its done.
        bSteps = bSteps && once(clicks({{410, 255}, {368, 148}}), "Creation screen: colour part 1 is 36") &&
                 once(clicks({done, {230, 445}}), "Creation screen: sound sample SAILR03 of SAILOR") &&
                 once(clicks({done}), "Creation screen: step 7");
        // Step 7: the name typed into the edit, which has the keyboard, and done.
        bSteps = bSteps && once(clicks({step(7)}) + "+30 key 72 down\n+31 key 72 up\n+32 key 69 down\n+33 key 69 up\n"
                                                     "+34 key 82 down\n+35 key 82 up\n+36 key 79 down\n+37 key 79 up\n" +
                                     Click(60, CREATERUN_DONE_X, CREATERUN_DONE_Y),
                                 "Creation screen: step 8");
        // Accept (640, 540).
        bSteps = bSteps && once(clicks({{710, 560}}), "EnterStartArea: slot 0 at (320, 240) in AR0100");
        // Her scripts have run by the new game's first save.
        bSteps = bSteps && WaitForRunText(log, "Auto-Save - Saving the game\": written", 60);
        ASSERT_EQ(kill(nPid, SIGTERM), 0);
        ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
        const std::string sLog = ReadFileBytes(log);
        EXPECT_TRUE(bSteps) << sLog;
        EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n") << sLog;
        EXPECT_EQ(sLog.find("has no classes set"), std::string::npos) << sLog;
        // The accept wrote the named character's file: the class and its kit at level 1, under
        // the typed name.
        const std::string sFile = ReadFileBytes(folder.Path() / "characters" / "hero.chr");
        CByteReader file((const BYTE*)sFile.data(), sFile.size());
        char szName[33] = {};
        file.Seek(8);
        file.ReadBytes(szName, 32);             // 0x08, the name
        const DWORD nCreature = file.ReadU32(); // 0x28, the creature's offset
        const DWORD nLength = file.ReadU32();   // 0x2c, and length
        ASSERT_FALSE(file.Failed()) << sLog;
        ASSERT_LE((uint64_t)nCreature + nLength, sFile.size());
        file.Seek(nCreature + 0x387);
        EXPECT_EQ(file.ReadU8(), c.nClass);
        file.Seek(nCreature + 0x08a + c.nClass);
        EXPECT_EQ(file.ReadU8(), 1); // its level
        file.Seek(nCreature + 0x270);
        EXPECT_EQ(file.ReadU32(), c.dwKit);
        EXPECT_FALSE(file.Failed());
        EXPECT_STREQ(szName, "hero");
        if (c.bWizard) {
            // The wizard's first-level list (caster 6 of bard, cleric, druid, paladin, ranger,
            // sorcerer and wizard, nine levels each) holds what the button picked, in its order:
            // one spell of the school at random (SPWI111, the sample's only abjuration spell),
            // then SPLAUTOP's rows past SPWI402, which it never picks.
            const size_t nAt = sLog.find("Creation screen: spells picked:");
            ASSERT_NE(nAt, std::string::npos) << sLog;
            std::istringstream picked(sLog.substr(nAt + 31, sLog.find('\n', nAt) - nAt - 31));
            std::vector<std::string> aPicked;
            for (std::string s; picked >> s;)
                aPicked.push_back(s);
            ASSERT_GE(aPicked.size(), 2u) << sLog;
            EXPECT_EQ(aPicked[0], "SPWI111");
            EXPECT_EQ(aPicked[1], "SPWI116");
            EXPECT_EQ(std::count(aPicked.begin(), aPicked.end(), "SPWI402"), 0);
            EXPECT_EQ(CreateRunListSpells(sFile, nCreature, 6 * 9, folder.Path() / "override" / "LISTSPLL.2DA"),
                      aPicked);
        }
        EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("missing from the talk table"), std::string::npos) << sLog;
    }
}

// The sample's exported characters say whether each is a man or a woman: an imported one
// shows its gender on the creation screen, and its figure is the one of its gender.
TEST(VKR2, SampleCharactersHaveTheirGender)
{
    const struct {
        const char* pszFile;
        int nGender; // 1 a man, 2 a woman
    } aCharacters[] = {{"Aria", 2}, {"BRAND", 1}, {"corwin", 1}};
    for (const auto& c : aCharacters) {
        SCOPED_TRACE(c.pszFile);
        const std::string sFile =
            ReadFileBytes(std::filesystem::path(VKR2_BINARY_DIR) / "tests" / "sample" / "characters" /
                          (std::string(c.pszFile) + ".chr"));
        const size_t nCreature = sFile.find("CRE V2.2");
        ASSERT_NE(nCreature, std::string::npos);
        ASSERT_GT(sFile.size(), nCreature + 0x389);
        EXPECT_EQ((int)(unsigned char)sFile[nCreature + 0x389], c.nGender);
    }
}
