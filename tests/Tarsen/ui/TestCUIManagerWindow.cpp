// The sample data set's interface test panel in a real window, in a screen that hands its
// input and drawing to its manager, with the mouse on the panel's button: the program's
// screenshot (taken before the pointer is drawn) and the visible surface after the flip
// (with the pointer). Runs under Xvfb (its own test entry); the headless suites leave it out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CMasterEngine.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"
#include "Tarsen/ui/CUIControlScrollBarEditMultiLine.h"
#include "Tarsen/screens/options/CUIControlSlider.h"
#include "platform/Input.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidMode.h"
#include "support/GameControlRows.h"
#include "support/UIFixture.h"
#include "support/SampleData.h"
#include "support/VideoFixture.h"

namespace fs = std::filesystem;

namespace {

// Pixel (x, y) of a 24-bit BMP image with rows bottom-up, as 0xRRGGBB.
DWORD BmpPixel(const BYTE* pImage, int nWidth, int nHeight, int x, int y)
{
    size_t nRow = ((size_t)nWidth * 3 + 3) / 4 * 4;
    size_t n = 54 + (size_t)(nHeight - 1 - y) * nRow + (size_t)x * 3;
    return (DWORD)pImage[n + 2] << 16 | (DWORD)pImage[n + 1] << 8 | pImage[n];
}

// The visible surface as the program grabs it, whole, as a BMP image.
std::vector<BYTE> GrabVisible(CVidMode& mode)
{
    BYTE* pImage = nullptr;
    DWORD nSize = 0;
    const RECT rScreen{0, 0, 800, 600};
    if (!mode.GrabScreenScaled(&pImage, CVIDORV_SURFACE_FRONT, rScreen, &nSize, 1) || pImage == nullptr)
        return {};
    std::vector<BYTE> aImage(pImage, pImage + nSize);
    delete[] pImage;
    return aImage;
}

// tools/sample/art.txt: the panel's mosaic and its top band, the button's frames, and the
// pointer (tools/sample/images/CURSOR.pgm: (0, 0) grey level 1, (2, 5) level 3).
constexpr DWORD SAMPLE_PANEL = 0x283C6E;
constexpr DWORD SAMPLE_BAND = 0xC8C8E6;
constexpr DWORD SAMPLE_BUTTON = 0x962828;
constexpr DWORD SAMPLE_BUTTON_PRESSED = 0xF0783C;
constexpr DWORD SAMPLE_POINTER_EDGE = 0x555555;
constexpr DWORD SAMPLE_POINTER_INSIDE = 0xFFFFFF;
constexpr DWORD SAMPLE_HELD_EDGE = 0x554200;   // the held picture: levels of 255, 200, 0
constexpr DWORD SAMPLE_HELD_INSIDE = 0xFFC800;
constexpr LONG SAMPLE_MOUSE_X = 400, SAMPLE_MOUSE_Y = 300;
constexpr DWORD SAMPLE_EDIT_FRAME = 0x101428; // GUIEDIT
constexpr DWORD SAMPLE_CARET = 0xFAFA78;      // GUICARET

// The panel screen with a table of captured keys, as the screens poll them: the letters and
// Backspace, each handed to the control holding the keyboard.
class CTypingPanelScreen : public CPanelScreen {
public:
    CTypingPanelScreen()
    {
        for (int i = 0; i < 26; ++i)
            m_aKeys[i] = CKeyInfo((BYTE)('A' + i), 0, 0);
        m_aKeys[26] = CKeyInfo(VK_BACK, 0, 0);
    }
    SHORT GetNumCapturedKeys() override { return 27; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aFlags; }
    void OnKeyDown(SHORT nKeys) override
    {
        for (SHORT i = 0; i < nKeys; ++i)
            m_cUIManager.OnKeyDown(m_aFlags[i]);
    }

private:
    CKeyInfo m_aKeys[27];
    BYTE m_aFlags[27] = {};
};

// The pixels of the rectangle of the image that are not of the colour.
int CountOther(const std::vector<BYTE>& aImage, const RECT& r, DWORD rgb)
{
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            n += BmpPixel(aImage.data(), 800, 600, x, y) != rgb;
    return n;
}

// The sample set in the fixture's folder and the game begun on it, before the display opens.
void UIWindowSample(CVideoFixture& video)
{
    ASSERT_TRUE(MakeSampleDataIn(video.Folder().Path()));
    GameApp(video).Init(nullptr);
}

} // namespace

TEST(CUIManagerWindow, ShowsTheSamplePanelAndThePointerInAWindow)
{
    ASSERT_TRUE(RunsUnderXvfb()) << "runs under Xvfb with SDL's X11 driver";
    CVideoFixture video(&UIWindowSample, 32, FALSE, FALSE);
    ASSERT_TRUE(video.Ok());
    CTarsenSarnic& app = GameApp(video);
    ASSERT_NE(app.m_pCursor, nullptr);
    ASSERT_NE(app.m_pMasterEngine, nullptr);
    app.m_pMasterEngine->OnInitialize(); // the cursor art
    ASSERT_TRUE(app.m_pCursor->m_bOn);

    CGameControlRowsScope rows({{"GUITEST", 0, 0, 0, 0, &BuildGameControl<CUIControlButton>},
                                {"GUITEST", 0, 0, 1, 1, &BuildGameControl<CUIControlSlider>},
                                {"GUITEST", 0, 0, 2, 2, &BuildGameControl<CUIControlEdit>},
                                {"GUITEST", 0, 0, 3, 3, &BuildGameControl<CUIControlEditMultiLineScrolled>},
                                {"GUITEST", 0, 0, 4, 4, &BuildGameControl<CUIControlScrollBarEditMultiLine>}});
    CTypingPanelScreen screen;
    screen.pVidMode = &video.Mode();
    screen.m_cUIManager.Load(&screen, CResRef("GUITEST"), FALSE);
    ASSERT_TRUE(screen.m_cUIManager.m_bLoaded);
    screen.m_cUIManager.InvalidateRect(nullptr); // all of it, as a screen coming up asks
    app.m_pActiveEngine = &screen;
    app.m_bEngineReady = 1;
    app.m_pCursor->SetCursor(0, TRUE);
    SetPointer(SAMPLE_MOUSE_X, SAMPLE_MOUSE_Y);
    screen.OnMouseMove(SAMPLE_MOUSE_X, SAMPLE_MOUSE_Y);

    video.Mode().RequestScreenShot();
    app.RenderFrame();
    std::vector<BYTE> aVisible = GrabVisible(video.Mode());

    fs::path shot = video.Folder().Path() / "ScrnShot" / "vkr2000.bmp";
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream file(shot, std::ios::binary);
    std::vector<BYTE> aShot((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(aShot.size(), 54u + 800u * 600u * 3u);
    ASSERT_EQ(aVisible.size(), aShot.size());
    // The panel at (300, 250): its mosaic and band, the button at (320, 270), the label's
    // text somewhere in (320, 320, 480, 340); no pointer in the screenshot.
    EXPECT_EQ(BmpPixel(aShot.data(), 800, 600, 305, 300), SAMPLE_PANEL);
    EXPECT_EQ(BmpPixel(aShot.data(), 800, 600, 350, 251), SAMPLE_BAND);
    EXPECT_EQ(BmpPixel(aShot.data(), 800, 600, 330, 275), SAMPLE_BUTTON);
    EXPECT_EQ(BmpPixel(aShot.data(), 800, 600, SAMPLE_MOUSE_X, SAMPLE_MOUSE_Y), SAMPLE_BUTTON);
    EXPECT_EQ(BmpPixel(aShot.data(), 800, 600, SAMPLE_MOUSE_X + 2, SAMPLE_MOUSE_Y + 5), SAMPLE_BUTTON);
    int nText = 0;
    for (int y = 320; y < 340; ++y)
        for (int x = 320; x < 480; ++x)
            nText += BmpPixel(aShot.data(), 800, 600, x, y) != SAMPLE_PANEL;
    EXPECT_GT(nText, 20);

    // The visible surface: sequence 0 at the mouse, the rest as in the screenshot.
    EXPECT_EQ(BmpPixel(aVisible.data(), 800, 600, SAMPLE_MOUSE_X, SAMPLE_MOUSE_Y), SAMPLE_POINTER_EDGE);
    EXPECT_EQ(BmpPixel(aVisible.data(), 800, 600, SAMPLE_MOUSE_X + 2, SAMPLE_MOUSE_Y + 5), SAMPLE_POINTER_INSIDE);
    EXPECT_EQ(BmpPixel(aVisible.data(), 800, 600, SAMPLE_MOUSE_X + 10, SAMPLE_MOUSE_Y), SAMPLE_BUTTON);
    EXPECT_EQ(BmpPixel(aVisible.data(), 800, 600, 305, 300), SAMPLE_PANEL);

    // Held: sequence 1 and the button's pressed frame.
    screen.OnLButtonDown(SAMPLE_MOUSE_X, SAMPLE_MOUSE_Y);
    app.RenderFrame();
    aVisible = GrabVisible(video.Mode());
    ASSERT_EQ(aVisible.size(), aShot.size());
    EXPECT_EQ(BmpPixel(aVisible.data(), 800, 600, SAMPLE_MOUSE_X, SAMPLE_MOUSE_Y), SAMPLE_HELD_EDGE);
    EXPECT_EQ(BmpPixel(aVisible.data(), 800, 600, SAMPLE_MOUSE_X + 2, SAMPLE_MOUSE_Y + 5), SAMPLE_HELD_INSIDE);
    EXPECT_EQ(BmpPixel(aVisible.data(), 800, 600, 330, 275), SAMPLE_BUTTON_PRESSED);
    screen.OnLButtonUp(SAMPLE_MOUSE_X, SAMPLE_MOUSE_Y);

    // The name field (frame at (322, 382), 156 x 20) with its text "Name", and the notes of
    // several lines with their scroll bar. A click starts editing; keys pressed on the keyboard
    // reach it through the update's poll of the screen's captured keys; the caret follows the text.
    auto* pEdit = dynamic_cast<CUIControlEdit*>(screen.m_cUIManager.GetPanel(0)->GetControl(2));
    auto* pNotes = dynamic_cast<CUIControlEditMultiLineScrolled*>(screen.m_cUIManager.GetPanel(0)->GetControl(3));
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pNotes, nullptr);
    ASSERT_NE(pNotes->GetLinkedScrollBar(), nullptr);
    EXPECT_STREQ(pEdit->GetText(), "Name");
    const RECT rField{323, 383, 476, 400};
    aVisible = GrabVisible(video.Mode());
    EXPECT_EQ(BmpPixel(aVisible.data(), 800, 600, 475, 390), SAMPLE_EDIT_FRAME);
    const int nBefore = CountOther(aVisible, rField, SAMPLE_EDIT_FRAME);
    EXPECT_GT(nBefore, 20); // the text
    screen.OnLButtonDown(470, 390);
    screen.OnLButtonUp(470, 390);
    ASSERT_TRUE(pEdit->IsEditing());
    for (BYTE nKey : {(BYTE)'R', (BYTE)'U', (BYTE)'N'}) {
        RecordKeyTransition(nKey, TRUE); // as the window's pump records a key
        app.UpdateFrame(0, 0, 0, 0, 0);
        RecordKeyTransition(nKey, FALSE);
        app.UpdateFrame(0, 0, 0, 0, 0);
    }
    EXPECT_STREQ(pEdit->GetText(), "Namerun");
    SetPointer(600, 550); // the pointer away from the field
    screen.OnMouseMove(600, 550);
    app.RenderFrame();
    aVisible = GrabVisible(video.Mode());
    EXPECT_GT(CountOther(aVisible, rField, SAMPLE_EDIT_FRAME), nBefore);
    int nCaret = 0;
    for (LONG y = rField.top; y < rField.bottom; ++y)
        for (LONG x = rField.left; x < rField.right; ++x)
            nCaret += BmpPixel(aVisible.data(), 800, 600, x, y) == SAMPLE_CARET;
    EXPECT_GT(nCaret, 10);

    app.m_pActiveEngine = nullptr;
    app.m_bEngineReady = 0;
}

// tools/sample/art.txt: the tooltip scroll's middle; dialog.tlk.txt: the button's tooltip.
constexpr DWORD SAMPLE_SCROLL_MIDDLE = 0xE2D0A0;
constexpr DWORD SAMPLE_BUTTON_TOOLTIP = 9500;

TEST(CUIManagerWindow, ARestingPointerShowsTheTooltipScrollBesideIt)
{
    ASSERT_TRUE(RunsUnderXvfb()) << "runs under Xvfb with SDL's X11 driver";
    CVideoFixture video(&UIWindowSample, 32, FALSE, FALSE);
    ASSERT_TRUE(video.Ok());
    CTarsenSarnic& app = GameApp(video);
    ASSERT_NE(app.m_pMasterEngine, nullptr);
    app.m_pMasterEngine->OnInitialize(); // the cursor art, the tooltip's with it
    COrvToolTip& tip = app.m_pCursor->m_cToolTip;
    ASSERT_GT(tip.m_nLeftFrames, 0);

    CGameControlRowsScope rows({{"GUITEST", 0, 0, 0, 0, &BuildGameControl<CUIControlButton>},
                                {"GUITEST", 0, 0, 1, 1, &BuildGameControl<CUIControlSlider>}});
    CPanelScreen screen;
    screen.pVidMode = &video.Mode();
    screen.m_cUIManager.Load(&screen, CResRef("GUITEST"), FALSE);
    ASSERT_TRUE(screen.m_cUIManager.m_bLoaded);
    CUIControlBase* pButton = screen.m_cUIManager.GetPanel(0)->GetControl(0);
    ASSERT_NE(pButton, nullptr);
    pButton->SetToolTip(SAMPLE_BUTTON_TOOLTIP, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    screen.m_cUIManager.InvalidateRect(nullptr);
    app.m_pActiveEngine = &screen;
    app.m_bEngineReady = 1;
    app.m_pCursor->SetCursor(0, TRUE);
    SetPointer(SAMPLE_MOUSE_X, SAMPLE_MOUSE_Y);
    screen.OnMouseMove(SAMPLE_MOUSE_X, SAMPLE_MOUSE_Y);
    // The pointer rests on the button for the tooltip delay; the screen then shows the
    // game's cursor state, the tooltip.
    for (int i = 0; i <= app.GetObjectGame()->m_cOptions.m_nTooltips + 1; ++i)
        screen.OnAsyncTick();
    EXPECT_EQ(app.GetObjectGame()->m_nCursorState, CUICONTROL_CURSOR_TOOLTIP);
    screen.UpdateCursorShape(0);
    EXPECT_EQ(app.m_pCursor->m_nCursor.load(), CORVCURSOR_TOOLTIP);
    EXPECT_STREQ(tip.m_sLine1, "Press the test button");
    app.RenderFrame(); // opens it: the full width at this frame's step
    app.RenderFrame();
    std::vector<BYTE> aVisible = GrabVisible(video.Mode());
    ASSERT_EQ(aVisible.size(), 54u + 800u * 600u * 3u);
    // Beside the pointer: the scroll's middle shows left and right of the text, inside the
    // ends, at the pointer's height.
    const int nHalf = tip.m_nCurrentWidth / 2;
    int nMiddle = 0, nText = 0;
    for (int x = SAMPLE_MOUSE_X - nHalf; x < SAMPLE_MOUSE_X + nHalf; ++x)
        for (int y = SAMPLE_MOUSE_Y; y < SAMPLE_MOUSE_Y + 36; ++y) {
            DWORD v = BmpPixel(aVisible.data(), 800, 600, x, y);
            nMiddle += v == SAMPLE_SCROLL_MIDDLE;
            nText += v != SAMPLE_SCROLL_MIDDLE && v != SAMPLE_BUTTON && v != SAMPLE_PANEL;
        }
    EXPECT_GT(nMiddle, 200);
    EXPECT_GT(nText, 20);
    // Away from it the panel is as drawn.
    EXPECT_EQ(BmpPixel(aVisible.data(), 800, 600, 305, 300), SAMPLE_PANEL);

    app.m_pActiveEngine = nullptr;
    app.m_bEngineReady = 0;
}
