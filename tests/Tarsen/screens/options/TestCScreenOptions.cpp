// The options screen over the sample set's "GUIOPT": the sliders' mapping, the undo of a
// sub-panel, what Done writes, the difficulty in a session, the main face's ways out and its
// refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/movies/CScreenMovies.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsCancel.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsDone.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsError.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsHelp.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsMain.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsRadio.h"
#include "Tarsen/screens/options/CUIControlButtonOptionsCheck.h"
#include "Tarsen/screens/options/CUIControlSliderOptions.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ByteAppend.h"
#include "platform/VirtualKeys.h"
#include "support/FontFixture.h"
#include "support/FrameTaker.h"
#include "support/MessageWindow.h"
#include "support/TestPaths.h"
#include "support/TestPeers.h"
#include "support/UIFixture.h"
#include "support/WorldScreenFixture.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"

namespace {

// The screen on a world (or a machine of a session) with "GUIOPT" loaded.
struct COptionsScreen {
    // The order matters: the files are added before the resources load, and the application gets
    // its screen pointers before OnInitialize builds the panels. The pointers lead to members of
    // this struct, so the destructor has to take them back.
    explicit COptionsScreen(CTestWorld& world) : m_world(world)
    {
        std::string sPanels;
        // The panels come from the sample set's own text, so the control ids used in the tests
        // below are the ids written in that file.
        EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUIOPT.panels", sPanels));
        EXPECT_TRUE(world.Resources().Add("GUIOPT.SNU", PanelFileBytes(sPanels)));
        EXPECT_TRUE(world.Resources().Add("GUIBUTT.BAM", SolidCell(1, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040})));
        const fixtures::FontFiles font = TestFontFiles();
        EXPECT_TRUE(world.Resources().Add("NORMAL.BAM", font.bam));
        EXPECT_TRUE(world.Resources().Add("NORMAL.BAH", font.bah));
        EXPECT_TRUE(world.Resources().Load());
        App().m_pScreenOptions = &options;
        App().m_pScreenSave = &save;
        App().m_pScreenWorld = &screenWorld;
        App().m_pScreenConnection = &connection;
        options.OnInitialize();
    }
    // The world is only referenced and outlives this struct, so its application must not keep
    // pointers to the screens that die here. The active engine goes first, as it may be one of
    // them.
    ~COptionsScreen()
    {
        App().m_pActiveEngine = nullptr;
        App().m_pScreenOptions = nullptr;
        App().m_pScreenSave = nullptr;
        App().m_pScreenWorld = nullptr;
        App().m_pScreenConnection = nullptr;
    }
    CTarsenSarnic& App() { return m_world.App(); }
    CGameOptions& Options() { return m_world.Game().m_cOptions; }
    CUIPanel* Panel(DWORD nId) { return options.m_cUIManager.GetPanel(nId); }
    // Gives null when the control is of another class. The panel itself isn't checked, so the id
    // must be one that GUIOPT has.
    CUIControlSliderOptions* Slider(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlSliderOptions*>(Panel(nPanel)->GetControl(nId));
    }
    CUIControlButton* Button(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
    }
    void Enter()
    {
        App().SelectEngine(&options);
    }
    // Stands in for a drag: the position is written straight into the slider, then OnThumbChange
    // passes it on to the option. The position counts from 0 and is not the option's value. A
    // failed assertion leaves this helper only, and the calling test goes on.
    void Move(DWORD nPanel, DWORD nId, WORD nPosition)
    {
        CUIControlSliderOptions* pSlider = Slider(nPanel, nId);
        ASSERT_NE(pSlider, nullptr);
        pSlider->m_nValue = nPosition;
        pSlider->OnThumbChange();
    }
    // The key goes into the first captured slot, and OnKeyDown is told that one slot is filled.
    void Key(BYTE nKey)
    {
        options.GetCapturedKeyFlags()[0] = nKey;
        options.OnKeyDown(1);
    }
    // (DWORD)-1 means that no popup is open. The main panel is not a popup, so the plain in-game
    // face gives -1 too.
    DWORD TopPanel() { return options.GetTopPopup() != nullptr ? options.GetTopPopup()->m_nID : (DWORD)-1; }

    // Held by reference, so a test declares its world before this struct, which is then destroyed
    // first.
    CTestWorld& m_world;
    CScreenOptions options;
    CScreenSave save;
    CScreenWorld screenWorld;
    CScreenConnection connection;
};

// The [Program Options] keys of the settings file and their values.
std::map<std::string, std::string> ProgramOptions(CTestWorld& world)
{
    // The file is opened anew on each call, so two calls around a Done can be compared. If it
    // can't be opened, the map comes back empty.
    std::ifstream file(world.Resources().Application().Folder().Path() / "Velkara2.ini");
    std::map<std::string, std::string> values;
    std::string sLine;
    bool bInSection = false;
    while (std::getline(file, sLine)) {
        // std::getline takes off the line feed alone. A carriage return left at the end would
        // spoil the match with the section name and stick to the values.
        if (!sLine.empty() && sLine.back() == '\r')
            sLine.pop_back();
        // A header line switches the section on or off, so keys under the next header are left out
        // again. The name has to match exactly.
        if (!sLine.empty() && sLine[0] == '[') {
            bInSection = sLine == "[Program Options]";
            continue;
        }
        // The split is at the first equals sign: "Volume Music=50" gives the key "Volume Music"
        // and the value "50". Lines without the sign are passed over.
        const size_t nEquals = sLine.find('=');
        if (bInSection && nEquals != std::string::npos)
            values[sLine.substr(0, nEquals)] = sLine.substr(nEquals + 1);
    }
    return values;
}

// The announcement's speaker (11314) and the level "Hard" (11312) in the world's talk table.
void AddDifficultyTexts(CTestWorld& world)
{
    std::vector<fixtures::TlkEntry> aEntries;
    std::string sError;
    // The "at" lines set the entry numbers, so two texts can stand at 11312 and 11314 without the
    // thousands before them being written out.
    ASSERT_TRUE(fixtures::ParseTlkTable("at 11312\ntext - 0 0 Hard\nat 11314\ntext - 0 0 Difficulty\n", aEntries, &sError))
        << sError;
    // The table is written one level above the resource folder and handed to the talk table by its
    // path, not through the resources.
    const std::string sTlk = world.Resources().Folder().Path() + "../difficulty.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
}

// One instance per class gives the table below a plain function pointer to call. A null control
// fails the cast as well, so an id that has no control counts as the wrong class.
template <class KIND> bool OptionsControlIs(CUIControlBase* pControl)
{
    return dynamic_cast<KIND*>(pControl) != nullptr;
}

} // namespace

TEST(CScreenOptions, FactoryBuildsTheScreensClasses)
{
    CTestWorld world;
    COptionsScreen s(world);
    using Main = CUIControlButtonOptionsMain;
    using Error = CUIControlButtonOptionsError;
    using Slider = CUIControlSliderOptions;
    using Check = CUIControlButtonOptionsCheck;
    using Radio = CUIControlButtonOptionsRadio;
    using Help = CUIControlButtonOptionsHelp;
    using Done = CUIControlButtonOptionsDone;
    using Cancel = CUIControlButtonOptionsCancel;
    // A row reads: on this panel, these ids must be built as this class. A panel takes several
    // rows when its controls are of several classes, as panel 6 does with sliders, radios, checks,
    // help areas, Done and Cancel.
    const struct {
        DWORD nPanel;
        std::vector<DWORD> anIds;
        bool (*pfnIs)(CUIControlBase*);
    } aRows[] = {
        {2, {5, 6, 7, 8, 9, 10, 11, 13, 14}, OptionsControlIs<Main>},
        {13, {7, 8, 9, 11, 13, 14}, OptionsControlIs<Main>},
        {3, {0}, OptionsControlIs<Error>},
        {4, {0, 1}, OptionsControlIs<Error>},
        {5, {0, 1, 2}, OptionsControlIs<Error>},
        {50, {0, 1, 2}, OptionsControlIs<Error>},
        {50, {3}, OptionsControlIs<CUIControlTextDisplay>},
        {6, {3, 22}, OptionsControlIs<Slider>},
        {6, {5, 6, 7}, OptionsControlIs<Radio>},
        {6, {9, 40, 41, 42, 51, 56, 57}, OptionsControlIs<Check>},
        {6, {35, 36, 37, 38, 44, 46, 48, 50, 52, 54}, OptionsControlIs<Help>},
        {6, {21}, OptionsControlIs<Done>},
        {6, {32}, OptionsControlIs<Cancel>},
        {7, {1, 2, 3, 4, 22}, OptionsControlIs<Slider>},
        {7, {13}, OptionsControlIs<Main>},
        {7, {26}, OptionsControlIs<Check>},
        {7, {24}, OptionsControlIs<Done>},
        {8, {1, 2, 3, 12}, OptionsControlIs<Slider>},
        {8, {5, 6}, OptionsControlIs<Main>},
        {8, {14, 19, 42, 47, 50}, OptionsControlIs<Check>},
        {8, {20}, OptionsControlIs<Cancel>},
        {9, {8, 9}, OptionsControlIs<Slider>},
        {9, {10, 11, 12, 13, 14, 15}, OptionsControlIs<Check>},
        {9, {30, 31, 32, 33, 34, 35, 36, 37}, OptionsControlIs<Help>},
        {10, {1, 2, 3, 4, 5, 13, 25, 26, 30, 33, 36}, OptionsControlIs<Check>},
        {10, {11}, OptionsControlIs<Done>},
        {12, {5, 6, 7}, OptionsControlIs<Check>},
        {12, {8, 9, 10, 58, 59, 60}, OptionsControlIs<Radio>},
        {12, {18, 19, 20, 21, 57}, OptionsControlIs<Help>},
        {12, {25}, OptionsControlIs<Cancel>},
    };
    for (const auto& row : aRows) {
        // Asserted, not just expected, because the loop below goes through the panel pointer.
        ASSERT_NE(s.Panel(row.nPanel), nullptr) << row.nPanel;
        for (DWORD nId : row.anIds)
            EXPECT_TRUE(row.pfnIs(s.Panel(row.nPanel)->GetControl(nId))) << row.nPanel << " " << nId;
    }
    // Every panel but the side bars and the main face starts closed.
    for (DWORD nPanel : {3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 12u, 13u, 50u})
        EXPECT_FALSE(s.Panel(nPanel)->m_bActive) << nPanel;
}

TEST(CScreenOptions, SlidersMapValuesAndPositions)
{
    // A slider with n positions counts them from 0 to n - 1. Mouse scroll spreads 6 to 50 over ten
    // steps, so position 5 gives 6 + 44 * 5 / 10 = 28. Brightness goes up by 4 a position, so 20
    // stands at 5. Difficulty and feedback count from 1, so level 3 stands at position 2, and
    // feedback stops at 5 however many positions there are. The last tooltip position means off
    // and is kept as INT_MAX.
    const struct {
        const char* pszName;
        COptionSlider kind;
        int nPositions;
        int nValue;     // shown at nPosition
        int nPosition;
        int nValueBack; // what nPosition gives
    } aCases[] = {
        {"mouse scroll low", COptionSlider::MouseScroll, 11, 6, 0, 6},
        {"mouse scroll high", COptionSlider::MouseScroll, 11, 50, 10, 50},
        {"mouse scroll default", COptionSlider::MouseScroll, 11, 28, 5, 28},
        {"keyboard scroll", COptionSlider::KeyboardScroll, 11, 150, 10, 150},
        {"tooltips off", COptionSlider::Tooltips, 11, INT_MAX, 10, INT_MAX},
        {"tooltips delay", COptionSlider::Tooltips, 11, 30, 3, 30},
        {"brightness", COptionSlider::Brightness, 11, 20, 5, 20},
        {"gamma", COptionSlider::Gamma, 6, 5, 5, 5},
        {"volume", COptionSlider::Volume, 11, 55, 6, 60},
        {"difficulty", COptionSlider::Difficulty, 5, 3, 2, 3},
        {"feedback", COptionSlider::Feedback, 5, 5, 4, 5},
        {"feedback past its levels", COptionSlider::Feedback, 9, 9, 8, 5},
        {"one position", COptionSlider::MouseScroll, 1, 50, 0, 6},
        {"no position", COptionSlider::Volume, 0, 100, 0, 0},
        {"one position, tooltips", COptionSlider::Tooltips, 1, INT_MAX, 0, 0},
    };
    // The way back starts from the expected position, not from the value, so it need not return
    // what went in: a volume of 55 is shown at position 6, and position 6 gives 60. With one
    // position or none there is no step to divide by, and the results are still fixed: position 0,
    // and the low end of the range as the value.
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CScreenOptions::ValueToPosition(c.kind, c.nValue, c.nPositions), c.nPosition);
        EXPECT_EQ(CScreenOptions::PositionToValue(c.kind, c.nPosition, c.nPositions), c.nValueBack);
    }
}

TEST(CScreenOptions, CancelReappliesTheRestoredSound)
{
    CTestWorld world;
    COptionsScreen s(world);
    s.Enter();
    CSoundMixer& mixer = s.App().cSoundMixer;
    // Read before the panel opens, since Cancel must bring the mixer back to this very number and
    // not just the option.
    const int nVoicesBefore = mixer.GetChannelVolume(0);
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_SOUND);
    ASSERT_EQ(s.TopPanel(), CSCREENOPTIONS_SOUND_PANEL);
    // Full volume is the last position, which is one less than the number of positions.
    EXPECT_EQ(s.Slider(CSCREENOPTIONS_SOUND_PANEL, 4)->m_nValue, s.Slider(CSCREENOPTIONS_SOUND_PANEL, 4)->m_nPositions - 1);
    // Slider 4 is the music and slider 3 the voices. Both act while they are moved, before Done or
    // Cancel, so the options and the mixer's channel read 0 with the panel still open.
    s.Move(CSCREENOPTIONS_SOUND_PANEL, 4, 0);
    s.Move(CSCREENOPTIONS_SOUND_PANEL, 3, 0);
    EXPECT_EQ(s.Options().m_nVolumeMusic, 0);
    EXPECT_EQ(s.Options().m_nVolumeVoices, 0);
    EXPECT_EQ(mixer.GetChannelVolume(0), 0);
    // Esc on an open sub-panel takes the Cancel way: the options come back from the copy kept when
    // the panel opened, and the mixer is set from them again.
    s.Key(VK_ESCAPE);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    EXPECT_EQ(s.Options().m_nVolumeMusic, 100);
    EXPECT_EQ(s.Options().m_nVolumeVoices, 100);
    EXPECT_EQ(mixer.GetChannelVolume(0), nVoicesBefore);
    // The kept copy has to be dropped once it is used. One left behind would be what the next
    // Cancel restores.
    EXPECT_EQ(s.options.GetUndoDepth(), 0u);
    // Brightness and gamma live in the video mode: Cancel puts them back there too.
    CVidMode* pMode = s.App().GetCurrentVideoMode();
    // Without a mode there is nothing to read the two corrections from, so the test stops here.
    ASSERT_NE(pMode, nullptr);
    // These two are fields of the video mode, not of the options, so putting the options back
    // would not be enough to undo them.
    const BYTE nBrightness = pMode->m_nBrightnessCorrection;
    const BYTE nGamma = pMode->m_nGammaCorrection;
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_GRAPHICS);
    ASSERT_EQ(s.TopPanel(), CSCREENOPTIONS_GRAPHICS_PANEL);
    s.Move(CSCREENOPTIONS_GRAPHICS_PANEL, 3, 7);
    s.Move(CSCREENOPTIONS_GRAPHICS_PANEL, 22, 3);
    // Position 7 of the brightness slider is 7 * 4 = 28, while the gamma value is the position
    // itself.
    EXPECT_EQ(pMode->m_nBrightnessCorrection, 28);
    EXPECT_EQ(pMode->m_nGammaCorrection, 3);
    // The shadows switch takes effect at once in the cells' own copy, and Cancel puts it back.
    const BOOL bShadows = s.Options().m_bTranslucentShadows != 0;
    // The global may hold what an earlier test left, so it is brought in line with the option
    // first. The checks after the click can then expect both to have turned over.
    g_bTranslucentShadows = bShadows;
    auto* pShadows = dynamic_cast<CUIControlButtonOptionsCheck*>(s.Panel(CSCREENOPTIONS_GRAPHICS_PANEL)->GetControl(51));
    ASSERT_NE(pShadows, nullptr);
    pShadows->OnLButtonClick(0, 0);
    EXPECT_EQ(g_bTranslucentShadows, !bShadows);
    EXPECT_EQ(s.Options().m_bTranslucentShadows != 0, !bShadows);
    // Called directly this time, where the sound panel went through Esc. Both ways must undo the
    // same things.
    s.options.OnPopupCancel();
    EXPECT_EQ(pMode->m_nBrightnessCorrection, nBrightness);
    EXPECT_EQ(pMode->m_nGammaCorrection, nGamma);
    EXPECT_EQ(g_bTranslucentShadows, bShadows);
    EXPECT_EQ(s.Options().m_bTranslucentShadows != 0, bShadows);
    // The global outlives this test's world, so it is set by hand for the tests that follow.
    g_bTranslucentShadows = TRUE;
}

TEST(CScreenOptions, DoneWritesTheChangedOptions)
{
    CTestWorld world;
    COptionsScreen s(world);
    s.Enter();
    // Written once with nothing changed, so that the file already holds the keys of a normal save.
    // Without this the comparison would report those keys as new, not just the one that was moved.
    s.App().SaveProgramOptions();
    const std::map<std::string, std::string> before = ProgramOptions(world);
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_SOUND);
    // Halfway along the music slider: with eleven positions, position 5 gives 100 * 5 / 10 = 50,
    // the number expected in the file.
    s.Move(CSCREENOPTIONS_SOUND_PANEL, 4, 5);
    // Return closes the sub-panel as Done does, which is what writes the file.
    s.Key(VK_RETURN);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    // Takes the keys that are new or have another value than before, so a save that touched an
    // unrelated option shows up here.
    std::map<std::string, std::string> changed;
    for (const auto& [sKey, sValue] : ProgramOptions(world))
        if (before.count(sKey) == 0 || before.at(sKey) != sValue)
            changed[sKey] = sValue;
    // The whole map is compared, so a second changed key fails the test as surely as a wrong
    // volume.
    EXPECT_EQ(changed, (std::map<std::string, std::string>{{"Volume Music", "50"}}));
}

TEST(CScreenOptions, GraphicsSwitchesWaitForDone)
{
    CTestWorld world;
    COptionsScreen s(world);
    s.Enter();
    // A reference to the blitter in use, so the checks below see a change at the moment it is
    // made.
    CVidSoftBlt& blt = s.App().cVideo.cSoftBlt;
    const BYTE bMirror = blt.m_bSoftMirrorBlt;
    const WORD nDepth = s.App().cVideo.GetBitsPerPixels();
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_GRAPHICS);
    auto* pMirror = dynamic_cast<CUIControlButtonOptionsCheck*>(s.Panel(CSCREENOPTIONS_GRAPHICS_PANEL)->GetControl(40));
    ASSERT_NE(pMirror, nullptr);
    // The check box has to show the blitter's state when the panel opens. A click turns the shown
    // state over, so a wrong start would end in the wrong setting.
    EXPECT_EQ(pMirror->m_bSelected != 0, bMirror != 0);
    pMirror->OnLButtonClick(0, 0);
    // The click has changed the button and nothing else. The shadows switch of the same panel acts
    // at once instead.
    EXPECT_EQ(blt.m_bSoftMirrorBlt, bMirror);
    // Translucent blits wait too, and the cells' copy follows the record on Done.
    const BOOL bTranslucent = s.Options().m_bTranslucentBlts != 0;
    // Brought in line with the option, so that an unchanged global after the click means that the
    // click left it alone.
    g_bTranslucentBlts = bTranslucent;
    auto* pTranslucent =
        dynamic_cast<CUIControlButtonOptionsCheck*>(s.Panel(CSCREENOPTIONS_GRAPHICS_PANEL)->GetControl(56));
    ASSERT_NE(pTranslucent, nullptr);
    pTranslucent->OnLButtonClick(0, 0);
    EXPECT_EQ(g_bTranslucentBlts, bTranslucent);
    // Done carries the waiting switches over: to the options, to the globals the cells read, to
    // the blitter and to the settings file.
    s.options.OnPopupDone();
    EXPECT_EQ(s.Options().m_bTranslucentBlts != 0, !bTranslucent);
    EXPECT_EQ(g_bTranslucentBlts, !bTranslucent);
    // Set by hand again, as the global is shared with the tests that follow.
    g_bTranslucentBlts = TRUE;
    // Both sides are reduced to yes or no, since the flag is a byte and any value but 0 counts as
    // on.
    EXPECT_EQ(blt.m_bSoftMirrorBlt != 0, bMirror == 0);
    EXPECT_EQ(ProgramOptions(world)["SoftMirrorBlt"], bMirror == 0 ? "1" : "0");
    // No depth radio was touched, so Done must leave the depth as it was.
    EXPECT_EQ(s.App().cVideo.GetBitsPerPixels(), nDepth);
    // The blitter is set up again at the next frame, on the main thread.
    EXPECT_EQ(blt.m_bSettingsChanged, 1);
    // No frame runs in this test to answer the request, so it is taken back here.
    blt.m_bSettingsChanged = 0;
}

// A new colour depth or a switch to a window chosen on Done is only asked for: the depth in
// use, which the drawing code and the surfaces share, and the full-screen state change with
// the display at the next frame, on the main thread.
TEST(CScreenOptions, DisplayChangesWaitForTheMainThread)
{
    CTestWorld world;
    COptionsScreen s(world);
    s.Enter();
    CVideo& video = s.App().cVideo;
    // Kept along with the full-screen flag, because the test overwrites both and puts them back at
    // its end.
    const WORD nDepth = video.m_nBpp;
    const BYTE bFullScreen = s.App().m_bFullScreen;
    // The depth in use and the depth asked for start out equal, so no change is waiting. With 32
    // bits supported and full screen on, the 32-bit radio is enabled when the panel opens.
    video.m_nBpp = video.m_nNewBpp = 16;
    video.m_bSupports32 = 1;
    s.App().m_bFullScreen = 1;
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_GRAPHICS);
    auto* pRadio = dynamic_cast<CUIControlButtonOptionsRadio*>(s.Panel(CSCREENOPTIONS_GRAPHICS_PANEL)->GetControl(7));
    ASSERT_NE(pRadio, nullptr);
    ASSERT_TRUE(pRadio->m_bEnabled);
    pRadio->OnLButtonClick(0, 0);
    // The choice stays in the panel until Done, so nothing is asked for yet.
    EXPECT_EQ(video.m_nNewBpp, 16);
    // The full-screen switch is asked for the same way: a window needs a new main window.
    auto* pFullScreen = dynamic_cast<CUIControlButtonOptionsCheck*>(s.Panel(CSCREENOPTIONS_GRAPHICS_PANEL)->GetControl(9));
    ASSERT_NE(pFullScreen, nullptr);
    EXPECT_TRUE(pFullScreen->m_bSelected);
    pFullScreen->OnLButtonClick(0, 0);
    // Set to the opposite of what Done must ask for. If it started at 0, the check below would
    // pass even if Done did nothing with it.
    s.App().m_bFullScreenRequested = 1;
    s.options.OnPopupDone();
    // The two depths now differ on purpose: 16 is still what is drawn with, and 32 is what the
    // next frame is to switch to. The full-screen flags differ in the same way, 1 in use and 0
    // asked for.
    EXPECT_EQ(video.GetBitsPerPixels(), 16);
    EXPECT_EQ(video.m_nNewBpp, 32);
    EXPECT_EQ(s.App().m_bFullScreen, 1);
    EXPECT_EQ(s.App().m_bFullScreenRequested, 0);
    // No frame has carried out the change, so the depths and flags go back to what they were
    // before the world is torn down.
    video.m_nBpp = video.m_nNewBpp = nDepth;
    s.App().m_bFullScreen = s.App().m_bFullScreenRequested = bFullScreen;
}

// The depth radios offer what the display has in full screen, and the depth in use always;
// the software-blit switches are the OpenGL mode's to choose, so it disables them.
TEST(CScreenOptions, GraphicsOffersWhatTheDisplayHas)
{
    // The support flags count only in full screen: in a window all three depths are supported, yet
    // just the 16 bits in use can be chosen. The reverse holds in the third case, where no depth
    // is listed and 16 stays enabled because it is in use.
    const struct {
        const char* pszName;
        BYTE bFullScreen;
        BYTE bSupports16, bSupports24, bSupports32;
        BOOL b3d;
        BOOL aRadios[3]; // 16, 24, 32 bits enabled
    } aCases[] = {
        {"window", 0, 1, 1, 1, FALSE, {TRUE, FALSE, FALSE}},
        {"full screen, 16 and 32 bits", 1, 1, 0, 1, FALSE, {TRUE, FALSE, TRUE}},
        {"full screen, no mode listed", 1, 0, 0, 0, FALSE, {TRUE, FALSE, FALSE}},
        {"OpenGL", 1, 1, 1, 1, TRUE, {TRUE, TRUE, TRUE}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        COptionsScreen s(world);
        s.Enter();
        // The display as the panel finds it, with 16 bits in use; the mode stays the test's.
        CVideo& video = s.App().cVideo;
        const WORD nDepth = video.m_nBpp;
        const BYTE bFullScreen = s.App().m_bFullScreen;
        // The one in use is the same in all four cases, so the differences between them come from
        // the full-screen, support and OpenGL flags.
        video.m_nBpp = 16;
        s.App().m_bFullScreen = c.bFullScreen;
        video.m_bSupports16 = c.bSupports16;
        video.m_bSupports24 = c.bSupports24;
        video.m_bSupports32 = c.bSupports32;
        video.m_b3d = c.b3d;
        // The radios and switches are enabled or disabled as the panel opens, so the display has
        // to be set up by now.
        s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_GRAPHICS);
        // Controls 5, 6 and 7 are the 16, 24 and 32-bit radios, so nId - 5 is the place in the
        // case's list.
        for (DWORD nId = 5; nId <= 7; ++nId)
            EXPECT_EQ(s.Button(CSCREENOPTIONS_GRAPHICS_PANEL, nId)->m_bEnabled, c.aRadios[nId - 5]) << nId;
        // The three software-blit switches go together: on in the first three cases, off under
        // OpenGL.
        for (DWORD nId = 40; nId <= 42; ++nId)
            EXPECT_EQ(s.Button(CSCREENOPTIONS_GRAPHICS_PANEL, nId)->m_bEnabled, !c.b3d) << nId;
        s.options.OnPopupCancel();
        video.m_b3d = FALSE;
        video.m_nBpp = nDepth;
        s.App().m_bFullScreen = bFullScreen;
    }
}

TEST(CScreenOptions, HostAnnouncesADifficultyChange)
{
    // One host and two clients. Code that works on the application uses the machine chosen with
    // On, so the test names the machine before it builds or changes something there.
    CTestPeers peers(2);
    // Each client's world screen, with the two texts of the announcement in its talk table.
    std::vector<std::unique_ptr<CWorldScreenFixture>> apClientScreens;
    // The font and the texts go in before the world screen is built, as the screen's message log
    // needs the font and the announcement is put together from the client's own talk table.
    for (int nClient = 0; nClient < 2; ++nClient) {
        CTestWorld& client = peers.On(peers.Client(nClient));
        AddMessageWindowFont(client);
        AddDifficultyTexts(client);
        apClientScreens.push_back(std::make_unique<CWorldScreenFixture>(client));
        ASSERT_NE(apClientScreens.back()->m_screen.m_pMessageDisplay, nullptr);
    }
    CTestWorld& host = peers.Host();
    // The loop above leaves the last client as the current machine. The options screen belongs to
    // the host, so the host comes back first.
    peers.On(host);
    COptionsScreen s(host);
    s.Enter();
    // Level 3 with a multiplier of 0 is the middle of the slider, position 3 - 1 = 2. The first
    // step then has a real change to make.
    s.Options().m_nDifficultyLevel = 3;
    s.Options().m_nDifficultyMultiplier = 0;
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_GAMEPLAY);
    ASSERT_EQ(s.TopPanel(), CSCREENOPTIONS_GAMEPLAY_PANEL);
    EXPECT_EQ(s.Slider(CSCREENOPTIONS_GAMEPLAY_PANEL, 12)->m_nValue, 2);
    // The second step moves the slider to where it already stands. The settings still go out to
    // the clients, but a level that stays the same gets no line in their logs.
    const struct {
        const char* pszName;
        WORD nPosition;
        bool bAnnounced;
    } aSteps[] = {{"3 to 4", 3, true}, {"4 to 4", 3, false}};
    for (const auto& step : aSteps) {
        SCOPED_TRACE(step.pszName);
        // What the clients' logs held before (the players' arrival lines among them).
        std::vector<WORD> anBefore;
        // The clients take in what is still waiting before their lines are counted. A late arrival
        // line would otherwise be taken for the announcement.
        for (int nClient = 0; nClient < 2; ++nClient) {
            peers.Pump(peers.Client(nClient));
            anBefore.push_back(apClientScreens[(size_t)nClient]->m_screen.m_pMessageDisplay->GetItemCount());
        }
        peers.On(host);
        // Both records are emptied, so what is found in them afterwards comes from this one move.
        host.ClearMessages();
        host.ClearNetworkCalls();
        s.Move(CSCREENOPTIONS_GAMEPLAY_PANEL, 12, step.nPosition);
        // Position 3 is level 4, and the multiplier follows the level: 50 here, where level 3 had
        // 0.
        EXPECT_EQ(s.Options().m_nDifficultyLevel, 4);
        EXPECT_EQ(s.Options().m_nDifficultyMultiplier, 50);
        bool bAnnounced = false;
        for (const std::string& sMessage : host.Messages())
            bAnnounced = bAnnounced || sMessage.find("CMessageDisplayTextRef") != std::string::npos;
        EXPECT_EQ(bAnnounced, step.bAnnounced);
        if (step.bAnnounced) {
            // Asserted because the next line takes the last message, which an empty list doesn't
            // have.
            ASSERT_FALSE(host.Messages().empty());
            EXPECT_NE(host.Messages().back().find("name 11314 text 11312"), std::string::npos) << host.Messages().back();
        }
        // Looked for in both steps, unlike the announcement: the settings go to the clients on a
        // move even when the level stays.
        bool bSettings = false;
        // rfind with position 0 can match at the very start alone, so this asks whether the call
        // begins with the text.
        for (const std::string& sCall : host.NetworkCalls())
            bSettings = bSettings || sCall.rfind("MS to all", 0) == 0;
        EXPECT_TRUE(bSettings);
        // Every client's message log shows the line, or nothing new when the level stayed.
        for (int nClient = 0; nClient < 2; ++nClient) {
            SCOPED_TRACE(nClient);
            CTestWorld& client = peers.Client(nClient);
            CUIControlTextDisplay* pLog = apClientScreens[(size_t)nClient]->m_screen.m_pMessageDisplay;
            // The client handles the announcement in its own turn, then the host is current again
            // for the next step's move.
            peers.Pump(client);
            peers.On(host);
            // One line more than before in the first step and none in the second. A line shown
            // twice fails as well.
            EXPECT_EQ(pLog->GetItemCount(), anBefore[(size_t)nClient] + (step.bAnnounced ? 1 : 0));
            CString sLabel, sText;
            // The new line is the last one, at count - 1. The label comes from text 11314 and the
            // line itself from 11312, both looked up on the client, as the message carries just
            // the numbers.
            if (step.bAnnounced && pLog->GetItemText(pLog->GetItemCount() - 1, sLabel, sText)) {
                EXPECT_NE(std::string(sLabel.GetString()).find("Difficulty"), std::string::npos) << sLabel.GetString();
                EXPECT_EQ(sText, "Hard");
            }
        }
    }
    // Each machine lets its own resources go.
    for (int nClient = 0; nClient < 2; ++nClient) {
        // A world screen is destroyed while its own machine is current, so that it gives back that
        // machine's resources and not the host's.
        peers.On(peers.Client(nClient));
        apClientScreens[(size_t)nClient].reset();
    }
    // The options screen is destroyed at the end of the test, before the peers, and it needs the
    // host to be current.
    peers.On(host);
}

TEST(CScreenOptions, ClientShowsTheHostsDifficulty)
{
    CTestWorld world;
    // Set before the screen is built and entered, since the enabled state of its controls depends
    // on the mode.
    world.SetMode(CTestWorld::Mode::Client);
    COptionsScreen s(world);
    s.Enter();
    // The two fields disagree on purpose: a multiplier of 100 belongs to level 5, while the level
    // says 2. On a client the multiplier decides, so opening the panel corrects the level to 5 and
    // puts the slider at 5 - 1 = 4.
    s.Options().m_nDifficultyMultiplier = 100;
    s.Options().m_nDifficultyLevel = 2;
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_GAMEPLAY);
    CUIControlSliderOptions* pSlider = s.Slider(CSCREENOPTIONS_GAMEPLAY_PANEL, 12);
    // The client sees the host's level but can't move it.
    EXPECT_EQ(pSlider->m_bEnabled, 0);
    EXPECT_EQ(pSlider->m_nValue, 4);
    EXPECT_EQ(s.Options().m_nDifficultyLevel, 5);
}

TEST(CScreenOptions, LoadAndSaveBelongToTheHost)
{
    const struct {
        const char* pszName;
        CTestWorld::Mode mode;
        BOOL bEnabled;
    } aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, TRUE},
        {"host", CTestWorld::Mode::Host, TRUE},
        {"client", CTestWorld::Mode::Client, FALSE},
    };
    // A new world and screen for each case, because the buttons get their state for the mode on
    // entry.
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        COptionsScreen s(world);
        s.Enter();
        EXPECT_EQ(s.Button(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_LOAD)->m_bEnabled, c.bEnabled);
        EXPECT_EQ(s.Button(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_SAVE)->m_bEnabled, c.bEnabled);
    }
}

TEST(CScreenOptions, EscapeLeavesByTheFace)
{
    const struct {
        const char* pszName;
        BYTE bFromConnection;
        bool bReturnButton; // the face's Return button instead of Esc
    } aCases[] = {
        {"Esc in a game", 0, false},
        {"Return in a game", 0, true},
        {"Esc outside a game", 1, false},
        {"Return outside a game", 1, true},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        COptionsScreen s(world);
        // Set before Enter, which picks the face by this flag.
        s.options.m_bFromConnection = c.bFromConnection;
        s.Enter();
        const DWORD nFace = c.bFromConnection ? CSCREENOPTIONS_START_PANEL : CSCREENOPTIONS_MAIN_PANEL;
        // The start panel is opened as a popup, while the main panel lies under the popups and so
        // counts as none.
        EXPECT_EQ(s.TopPanel(), c.bFromConnection ? CSCREENOPTIONS_START_PANEL : (DWORD)-1);
        if (c.bReturnButton)
            s.options.OnMainPanelButtonClick(nFace, CSCREENOPTIONS_RETURN);
        else
            s.Key(VK_ESCAPE);
        if (c.bFromConnection)
            EXPECT_EQ(s.App().GetActiveEngine(), &s.connection);
        else
            EXPECT_EQ(s.App().GetActiveEngine(), &s.screenWorld);
        // Every way out clears the start-panel flag: the next entry, from a game, shows the
        // main panel and Esc there goes into the world.
        EXPECT_EQ(s.options.m_bFromConnection, 0);
        // The flag isn't set again here. If the first way out had left it on, this entry would
        // show the start panel and the next Esc would lead to the connection screen.
        s.Enter();
        EXPECT_EQ(s.TopPanel(), (DWORD)-1);
        s.Key(VK_ESCAPE);
        EXPECT_EQ(s.App().GetActiveEngine(), &s.screenWorld);
    }
}

// The screen's own frames, what they clear and what they put on the screen.
class CClearingVidMode : public CVidMode {
public:
    // Keeps the rectangle and draws nothing, so the test needs no surface to see what was cleared.
    void FillRect(DWORD, COLORREF, DWORD, const RECT& rRect) override { m_aFills.push_back(rRect); }
    std::vector<RECT> m_aFills;
};

// Outside a game only panel 13 is drawn: its first frame clears the whole screen, so that
// nothing of the connection screen stays around it; inside a game the main panel covers it.
TEST(CScreenOptions, OutsideAGameTheFirstFrameClearsTheScreen)
{
    for (const BYTE bFromConnection : {BYTE{1}, BYTE{0}}) {
        SCOPED_TRACE(bFromConnection ? "from the connection screen" : "in a game");
        CTestWorld world;
        COptionsScreen s(world);
        CClearingVidMode mode;
        // Put in before Enter, so that a fill made on entry is recorded too.
        s.options.pVidMode = &mode;
        s.options.m_bFromConnection = bFromConnection;
        s.Enter();
        s.options.OnSyncTick();
        // A single fill has to cover the screen from its top left corner to its full width and
        // height. Larger ones count, but several small ones that cover it together do not.
        const bool bCleared = std::any_of(mode.m_aFills.begin(), mode.m_aFills.end(), [](const RECT& r) {
            return r.left <= 0 && r.top <= 0 && r.right >= g_nScreenWidth && r.bottom >= g_nScreenHeight;
        });
        EXPECT_EQ(bCleared, bFromConnection != 0);
        // Once cleared, the next frames draw only the panel.
        mode.m_aFills.clear();
        s.options.OnSyncTick();
        EXPECT_TRUE(mode.m_aFills.empty());
        // The mode is declared after the screen and so destroyed before it. The screen must not be
        // left with a pointer to it.
        s.options.pVidMode = nullptr;
    }
}

// Load asks first; its yes ends the game and opens the load screen, from a session with the
// party taken in hand and the session's arbitration locked against input.
TEST(CScreenOptions, LoadEndsTheGameAndOpensTheLoadScreen)
{
    // The last two columns are the arbitration lock: in single player it stays open with input
    // allowed (0, 1), from a session it is locked with input refused (1, 0).
    const struct {
        const char* pszName;
        CTestWorld::Mode mode;
        LONG nLoadMode;
        BYTE bLocked;
        BYTE bAllowInput;
    } aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, CSCREENLOAD_FROM_GAME, 0, 1},
        {"host", CTestWorld::Mode::Host, CSCREENLOAD_FROM_SESSION, 1, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        COptionsScreen s(world);
        CScreenLoad load;
        s.App().m_pScreenLoad = &load;
        // Set by hand so that the check for 0 further down proves that the load has ended the
        // game.
        world.Game().m_bGameRunning = 1;
        s.Enter();
        s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_LOAD);
        EXPECT_EQ(s.options.GetQuestionType(), CSCREENOPTIONS_QUESTION_LOAD);
        // The game is not touched yet. The question stands on the two-button panel, and button 0
        // is its yes.
        EXPECT_EQ(s.TopPanel(), CSCREENOPTIONS_QUESTION2_PANEL);
        {
            // The inner block bounds the frame taker, which is there for the button's call and
            // gone before the results are checked.
            CFrameTaker frames(s.App());
            s.options.OnErrorButtonClick(0);
        }
        EXPECT_EQ(s.TopPanel(), (DWORD)-1);
        EXPECT_EQ(world.Game().m_bGameRunning, 0);
        EXPECT_EQ(s.App().GetActiveEngine(), &load);
        EXPECT_EQ(load.GetEntryMode(), c.nLoadMode);
        const CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
        EXPECT_EQ(settings.GetArbitrationLockStatus(), c.bLocked);
        EXPECT_EQ(settings.GetArbitrationLockAllowInput(), c.bAllowInput);
        // The load screen is a local of this loop and is destroyed before the options screen. Its
        // pointers are dropped here, as the destructor of the options screen doesn't clear the
        // load pointer.
        s.App().m_pActiveEngine = nullptr;
        s.App().m_pScreenLoad = nullptr;
    }
}

// A key not taken by the screen goes through the game's key map: the first entry with the key
// and the screen's Ctrl state decides, screen actions switch by their codes and the rest
// action asks about resting.
TEST(CScreenOptions, KeyMapKeysSwitchScreensAndRest)
{
    // nEntry is the place in the game's key map, and the place is what decides the action: 2 is
    // the world and 29 is the rest.
    struct Binding {
        int nEntry;
        BYTE nKey;
        BYTE bCtrl;
    };
    // An unbound key and one whose Ctrl state differs end alike, with no switch and no question.
    // In the last case '3' is bound to the world action, yet the world isn't entered: a party
    // slot's digit is taken before the map is searched.
    const struct {
        const char* pszName;
        std::vector<Binding> aBindings;
        BYTE nKey;
        BOOL bCtrl;
        bool bWorld;   // the world screen is entered (action 2, screen code 0)
        int nQuestion; // the question asked, -1 none
    } aCases[] = {
        {"world action", {{2, 'W', 0}}, 'W', FALSE, true, -1},
        {"Ctrl must match", {{2, 'W', 1}}, 'W', FALSE, false, -1},
        {"Ctrl held", {{2, 'W', 1}}, 'W', TRUE, true, -1},
        // Action 0 is the inventory, which this world lacks: nothing happens, and entry 2 is not tried.
        {"the first entry wins", {{0, 'Q', 0}, {2, 'Q', 0}}, 'Q', FALSE, false, -1},
        {"rest action", {{29, 'R', 0}}, 'R', FALSE, false, CSCREENOPTIONS_QUESTION_REST_REFUSED},
        {"a screen action before the rest", {{2, 'R', 0}, {29, 'R', 0}}, 'R', FALSE, true, -1},
        {"unbound key", {{2, 'W', 0}}, 'Z', FALSE, false, -1},
        {"party slot past the party", {{2, '3', 0}}, '3', FALSE, false, -1},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        COptionsScreen s(world);
        s.Enter();
        COrvGame& game = world.Game();
        // The game's own bindings are wiped, so that a key can match nothing but the case's list.
        std::fill(std::begin(game.m_aKeymap), std::end(game.m_aKeymap), 0);
        std::fill(std::begin(game.m_aKeymapCtrl), std::end(game.m_aKeymapCtrl), 0);
        for (const Binding& binding : c.aBindings) {
            game.m_aKeymap[binding.nEntry] = binding.nKey;
            game.m_aKeymapCtrl[binding.nEntry] = binding.bCtrl;
        }
        // The Ctrl state is held by the screen and not passed with the key, so it has to be set
        // before the key comes in.
        s.options.SetCtrlKeyState(c.bCtrl);
        s.Key(c.nKey);
        // Also fails when the world is entered without being expected, as in the case where entry
        // 0 wins over entry 2.
        EXPECT_EQ(s.App().GetActiveEngine() == &s.screenWorld, c.bWorld);
        // Each case has a new screen, whose question type is still -1 unless this key asks
        // something.
        EXPECT_EQ(s.options.GetQuestionType(), c.nQuestion);
    }
}

// The movies button builds the movies screen's list of seen movies before it goes there.
TEST(CScreenOptions, MoviesButtonEntersTheMoviesScreenWithItsList)
{
    CTestWorld world;
    COptionsScreen s(world);
    CScreenMovies movies;
    s.App().m_pScreenMovies = &movies;
    s.Enter();
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_MOVIES);
    EXPECT_EQ(s.App().GetActiveEngine(), &movies);
    // The list is made by the button's way into the screen, so a null pointer here means the
    // screen was entered without it.
    EXPECT_NE(movies.m_pMovies, nullptr);
    // The movies screen is destroyed before the options screen, so both pointers to it go now.
    s.App().m_pActiveEngine = nullptr;
    s.App().m_pScreenMovies = nullptr;
}

TEST(CScreenOptions, QuestionsAskedAndRefused)
{
    CTestWorld world;
    COptionsScreen s(world);
    s.Enter();
    // Right after a save no time has passed: quitting asks only whether to quit.
    world.Game().m_nLastSaveTime = world.Game().m_worldTime.m_gameTime;
    // The save time was set equal to the game time, so there is no unsaved play to ask about and
    // the plain quit question comes up.
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_QUIT);
    EXPECT_EQ(s.options.GetQuestionType(), CSCREENOPTIONS_QUESTION_QUIT);
    EXPECT_EQ(s.TopPanel(), CSCREENOPTIONS_QUESTION2_PANEL);
    // A button the question lacks and a type outside the table leave it as it is.
    s.options.OnErrorButtonClick(2);
    EXPECT_EQ(s.TopPanel(), CSCREENOPTIONS_QUESTION2_PANEL);
    // The type stays that of the quit question, so the buttons still answer what is on the screen.
    s.options.AskQuestion(2);
    EXPECT_EQ(s.options.GetQuestionType(), CSCREENOPTIONS_QUESTION_QUIT);
    // Button 1 is the no: the question closes and the game goes on.
    s.options.OnErrorButtonClick(1);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    // A game that refuses saving says why, and nothing switches.
    world.Game().m_bDialogRunning = 1;
    // With a dialog running the save is refused before the save screen is reached.
    s.options.OnMainPanelButtonClick(CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_SAVE);
    EXPECT_EQ(s.options.GetQuestionType(), CSCREENOPTIONS_QUESTION_SAVE_REFUSED);
    EXPECT_EQ(s.TopPanel(), CSCREENOPTIONS_QUESTION1_PANEL);
    DWORD nRefusal = 0;
    // The game is asked for its reason directly, and the question must show the same text number.
    // The test therefore holds no number of its own.
    EXPECT_EQ(world.Game().CanSaveGame(nRefusal, 0, 0), 0);
    EXPECT_EQ(s.options.GetQuestionText(), nRefusal);
    EXPECT_EQ(s.App().GetActiveEngine(), &s.options);
    // The one-button panel has a single answer, and Return gives it. The rest refusal below is
    // closed with Esc, so both keys are covered.
    s.Key(VK_RETURN);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    // Resting with no one able to rest says why on the one-button panel.
    s.options.OnRest();
    EXPECT_EQ(s.options.GetQuestionType(), CSCREENOPTIONS_QUESTION_REST_REFUSED);
    EXPECT_EQ(s.TopPanel(), CSCREENOPTIONS_QUESTION1_PANEL);
    // Overwrites the reason left by the refused save, so the comparison below is with the rest's
    // own text number.
    EXPECT_EQ(world.Game().CanRest(nRefusal, FALSE), 0);
    EXPECT_EQ(s.options.GetQuestionText(), nRefusal);
    s.Key(VK_ESCAPE);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    EXPECT_EQ(s.App().GetActiveEngine(), &s.options);
    // The first number stands before the point, the second and third are joined behind it and the
    // fourth is not shown: 2, 0, 1, 0 becomes 2.01. A version without such numbers gives an empty
    // string, and then the build name is left out too.
    EXPECT_EQ(CScreenOptions::FormatVersion("2, 0, 1, 0", "Build 7"), "v2.01 (Build 7)");
    EXPECT_EQ(CScreenOptions::FormatVersion("two", "Build 7"), "");
}
