// Panels drawn and read back, in the 16- and 32-bit software modes and in the OpenGL mode:
// button frames and their text placement by the text flags, label alignment, the knob's
// frames, the dimming of a deactivated panel, and icons with their counts. The font is the
// solid test font (every glyph 10 x 12 with its top 9 rows above the baseline), so a line
// of text is one box whose corners the table gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/screens/options/CUIControlSlider.h"
#include "support/GameControlRows.h"
#include "support/OverrideFolder.h"
#include "support/UIFixture.h"
#include "support/Video3dFixture.h"
#include "support/VideoFixture.h"

namespace {

constexpr DWORD TESTPANEL_BACK = 0x204060;     // panel 0's mosaic
constexpr DWORD TESTPANEL_NORMAL = 0x802020;   // button frames 0, 1, 2
constexpr DWORD TESTPANEL_PRESSED = 0x20A020;
constexpr DWORD TESTPANEL_DISABLED = 0x2020A0;
constexpr DWORD TESTPANEL_WHITE = 0xFFFFFF;
constexpr DWORD TESTPANEL_GREY_TEXT = 0xB4B4B4; // white tinted by a disabled button
constexpr DWORD TESTPANEL_ICON = 0xE0E000;
const std::vector<uint32_t> TESTPANEL_KNOB = {0xF08000, 0x00F0F0, 0xF000F0}; // frame, grabbed, disabled

// Digit d of "NUMBER": a 3 x 6 block centred at (1, 2), its own shade of red.
DWORD DigitColor(int d)
{
    return (DWORD)(0x10 + d * 0x18) << 16 | 0x00F000;
}

// Where pixels are read back: a software back surface or the OpenGL back buffer.
class CPixelTarget {
public:
    virtual ~CPixelTarget() = default;
    virtual CTarsenSarnic& App() = 0;
    virtual std::filesystem::path Folder() = 0;
    virtual DWORD Rgb(int x, int y) = 0; // 0xRRGGBB
};

class CSoftwareTarget : public CPixelTarget {
public:
    explicit CSoftwareTarget(CVideoFixture& video) : m_video(video) {}
    CTarsenSarnic& App() override { return GameApp(m_video); }
    std::filesystem::path Folder() override { return m_video.Folder().Path(); }
    DWORD Rgb(int x, int y) override
    {
        DDPIXELFORMAT format{};
        m_video.Back()->GetPixelFormat(&format);
        DWORD v = m_video.Pixel(CVIDORV_SURFACE_BACK, x, y);
        if (format.dwRGBBitCount != 16)
            return v & 0xFFFFFF;
        DWORD r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31; // 5-6-5
        return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    }

private:
    CVideoFixture& m_video;
};

bool Near(DWORD a, DWORD b, int nTolerance = 12)
{
    for (int nShift : {0, 8, 16})
        if (std::abs((int)((a >> nShift) & 0xFF) - (int)((b >> nShift) & 0xFF)) > nTolerance)
            return false;
    return true;
}

// The smallest rectangle holding every pixel of the colour inside r; empty when none is.
RECT BoxOf(CPixelTarget& target, const RECT& r, DWORD rgb)
{
    RECT box{0, 0, 0, 0};
    bool bAny = false;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) {
            if (!Near(target.Rgb(x, y), rgb))
                continue;
            if (!bAny)
                box = RECT{x, y, x + 1, y + 1};
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
            bAny = true;
        }
    return box;
}

// Buttons 0-9 and labels 20-24 in panel 0, each 100 x 40 at its own place; the slider 30;
// panel 1 a white square that the test deactivates.
const char* const PIXEL_PANELS = R"(
panel 0 0 0 800 600 mosaic BACK
button 0 20 20 100 40 BUTTON 0 0 1 2
button 1 170 20 100 40 BUTTON 0 0 1 2 text 0x05
button 2 320 20 100 40 BUTTON 0 0 1 2 text 0x0A
button 3 470 20 100 40 BUTTON 0 0 1 2 text 0x10 anchor 30 20
button 4 20 80 100 40 BUTTON 0 0 1 2 text 0x15 anchor 30 20
button 5 170 80 100 40 BUTTON 0 0 1 2 text 0x1A anchor 60 30
button 6 320 80 100 40 BUTTON 0 0 1 2
button 7 470 80 100 40 BUTTON 0 0 1 2 text 0x40
button 8 20 140 100 40 BUTTON 0 0 1 2 text 0x42
button 9 170 140 100 40 BUTTON 0 0 1 2
label 0x10000000 20 200 100 40 -1 NORMAL colors 0xFFFFFF 0 flags 0x01
label 0x10000001 170 200 100 40 -1 NORMAL colors 0xFFFFFF 0 flags 0x11
label 0x10000002 320 200 100 40 -1 NORMAL colors 0xFFFFFF 0 flags 0x29
label 0x10000003 470 200 100 40 -1 NORMAL colors 0xFFFFFF 0 flags 0x81
label 0x10000004 20 260 100 40 -1 NORMAL colors 0xFFFFFF 0 flags 0x11
slider 30 300 400 100 30 - KNOB 0 0 1 0 5 10 5 0 20 0 100
panel 1 600 300 100 60 mosaic WHITE
)";

enum class State { Plain, Pressed, Disabled, OneLine };

struct CTextCase {
    const char* pszName;
    DWORD nId;
    const char* pszText;
    State state;
    RECT rBox;    // the text's pixels, relative to the control
    DWORD rgbText;
    DWORD rgbCorner; // the control's bottom-right pixel
};

// Flags 0x01 left, 0x02 right, 0x04 top, 0x08 bottom, 0x10 from the anchor, 0x40 one line;
// the margin is 2, a line 9 high, the baseline 12 below its top, so a glyph's top is 3 below
// the line's. Labels: 0x10 right, 0x08 left, 0x20 top, 0x80 bottom.
const CTextCase TEXT_CASES[] = {
    {"button centred", 0, "AB", State::Plain, {40, 18, 60, 30}, TESTPANEL_WHITE, TESTPANEL_NORMAL},
    {"button left and top", 1, "AB", State::Plain, {2, 5, 22, 17}, TESTPANEL_WHITE, TESTPANEL_NORMAL},
    {"button right and bottom", 2, "AB", State::Plain, {78, 32, 98, 40}, TESTPANEL_WHITE, TESTPANEL_NORMAL},
    {"button centred on the anchor", 3, "AB", State::Plain, {20, 19, 40, 31}, TESTPANEL_WHITE, TESTPANEL_NORMAL},
    {"button left and top of the anchor", 4, "AB", State::Plain, {30, 23, 50, 35}, TESTPANEL_WHITE,
     TESTPANEL_NORMAL},
    {"button right and bottom of the anchor", 5, "AB", State::Plain, {40, 24, 60, 36}, TESTPANEL_WHITE,
     TESTPANEL_NORMAL},
    {"button pressed: frame 1, text shifted by (1, 2)", 6, "AB", State::Pressed, {41, 20, 61, 32},
     TESTPANEL_WHITE, TESTPANEL_PRESSED},
    {"button too wide, centred: from the margin", 7, "ABCDEFGHIJKL", State::Plain, {2, 18, 100, 30},
     TESTPANEL_WHITE, TESTPANEL_NORMAL},
    {"button too wide, right: from the margin", 8, "ABCDEFGHIJKL", State::Plain, {2, 18, 100, 30},
     TESTPANEL_WHITE, TESTPANEL_NORMAL},
    {"button disabled: frame 2, grey text", 9, "AB", State::Disabled, {40, 18, 60, 30}, TESTPANEL_GREY_TEXT,
     TESTPANEL_DISABLED},
    {"label without alignment: centred", 0x10000000, "AB", State::Plain, {40, 19, 60, 31}, TESTPANEL_WHITE,
     TESTPANEL_BACK},
    {"label right", 0x10000001, "AB", State::Plain, {80, 19, 100, 31}, TESTPANEL_WHITE, TESTPANEL_BACK},
    {"label left and top", 0x10000002, "AB", State::Plain, {0, 3, 20, 15}, TESTPANEL_WHITE, TESTPANEL_BACK},
    {"label bottom", 0x10000003, "AB", State::Plain, {40, 34, 60, 40}, TESTPANEL_WHITE, TESTPANEL_BACK},
    {"label on one line, too wide, right: from its left edge", 0x10000004, "ABCDEFGHIJKL", State::OneLine,
     {0, 19, 100, 31},
     TESTPANEL_WHITE, TESTPANEL_BACK},
};

class CPixelPanels {
public:
    explicit CPixelPanels(CPixelTarget& target) : m_target(target)
    {
        CTarsenSarnic& app = target.App();
        AddGameAndCursor(app);
        COverrideFolder folder(target.Folder(), app.cDimm);
        fixtures::FontFiles font = TestFontFiles();
        std::vector<uint32_t> aDigits;
        for (int d = 0; d < 10; ++d)
            aDigits.push_back(DigitColor(d));
        // NUMBER: one sequence of ten frames, frame d the digit d.
        fixtures::Bytes digits = SolidCell(1, 10, 3, 6, 1, 2, aDigits);
        m_bOk = folder.Add("PIXELS.SNU", PanelFileBytes(PIXEL_PANELS)) &&
                folder.Add("BACK.MOS", SolidMosaic(800, 600, TESTPANEL_BACK)) &&
                folder.Add("WHITE.MOS", SolidMosaic(100, 60, TESTPANEL_WHITE)) &&
                folder.Add("BUTTON.BAM",
                           SolidCell(1, 3, 100, 40, 0, 0, {TESTPANEL_NORMAL, TESTPANEL_PRESSED, TESTPANEL_DISABLED})) &&
                folder.Add("KNOB.BAM", SolidCell(1, 3, 10, 20, 2, 3, TESTPANEL_KNOB)) &&
                folder.Add("NUMBER.BAM", digits) &&
                folder.Add("ICON.BAM", SolidCell(2, 1, 32, 32, 0, 0, {TESTPANEL_ICON})) &&
                folder.Add("NORMAL.BAM", font.bam) && folder.Add("NORMAL.BAH", font.bah) && folder.Load();
        m_manager.Load(nullptr, CResRef("PIXELS"), FALSE);
        m_bOk = m_bOk && m_manager.m_bLoaded;
    }
    CUIControlBase* Control(DWORD nId) { return m_manager.GetPanel(0)->GetControl(nId); }
    // Everything again, as after the screen's own repaint.
    void RenderAll()
    {
        m_manager.InvalidateRect(nullptr);
        m_manager.Render();
    }

    CPixelTarget& m_target;
    CGameControlRowsScope m_rows{{{"PIXELS", 0, 0, 0, 9, &BuildGameControl<CUIControlButton>},
                                  {"PIXELS", 0, 0, 30, 30, &BuildGameControl<CUIControlSlider>}}};
    CUIManager m_manager;
    BOOL m_bOk = FALSE;
};

void CheckTexts(CPixelTarget& target, CPixelPanels& panels)
{
    for (const CTextCase& c : TEXT_CASES) {
        CUIControlBase* pControl = panels.Control(c.nId);
        ASSERT_NE(pControl, nullptr) << c.pszName;
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pControl)) {
            pButton->SetText(c.pszText);
            if (c.state == State::Pressed)
                panels.m_manager.OnLButtonDown(POINT{pButton->m_nX + 50, pButton->m_nY + 35});
            if (c.state == State::Disabled)
                pButton->SetEnabled(FALSE);
        } else if (auto* pLabel = dynamic_cast<CUIControlLabel*>(pControl)) {
            if (c.state == State::OneLine)
                pLabel->m_wFlags &= ~0x100; // as screens do after loading
            pLabel->SetText(c.pszText);
        }
    }
    panels.RenderAll();
    for (const CTextCase& c : TEXT_CASES) {
        SCOPED_TRACE(c.pszName);
        CUIControlBase* pControl = panels.Control(c.nId);
        const LONG x = pControl->m_nX, y = pControl->m_nY;
        RECT box = BoxOf(target, RECT{x, y, x + pControl->m_nWidth, y + pControl->m_nHeight}, c.rgbText);
        OffsetRect(&box, -x, -y);
        EXPECT_EQ(box.left, c.rBox.left);
        EXPECT_EQ(box.top, c.rBox.top);
        EXPECT_EQ(box.right, c.rBox.right);
        EXPECT_EQ(box.bottom, c.rBox.bottom);
        EXPECT_TRUE(Near(target.Rgb(x + pControl->m_nWidth - 1, y + pControl->m_nHeight - 1), c.rgbCorner))
            << std::hex << target.Rgb(x + pControl->m_nWidth - 1, y + pControl->m_nHeight - 1);
    }
    panels.m_manager.OnLButtonUp(POINT{0, 0});
}

// The knob's frame, centre (2, 3), at the control's corner plus the knob's place for value 2.
void CheckKnob(CPixelTarget& target, CPixelPanels& panels)
{
    auto* pSlider = dynamic_cast<CUIControlSlider*>(panels.Control(30));
    ASSERT_NE(pSlider, nullptr);
    pSlider->m_nValue = 2;
    struct Case {
        const char* pszName;
        BOOL bGrabbed;
        BYTE bEnabled;
        DWORD rgb;
    };
    const Case aCases[] = {{"knob frame", FALSE, 1, TESTPANEL_KNOB[0]},
                           {"grabbed frame", TRUE, 1, TESTPANEL_KNOB[1]},
                           {"disabled: frame 2", FALSE, 0, TESTPANEL_KNOB[2]}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        pSlider->m_bGrabbed = c.bGrabbed;
        pSlider->m_bEnabled = c.bEnabled;
        panels.RenderAll();
        RECT box = BoxOf(target, RECT{290, 390, 420, 440}, c.rgb);
        EXPECT_EQ(box.left, 300 + 20 - 2);
        EXPECT_EQ(box.top, 400 + 5 - 3);
        EXPECT_EQ(box.right, 300 + 20 - 2 + 10);
        EXPECT_EQ(box.bottom, 400 + 5 - 3 + 20);
    }
    pSlider->m_bGrabbed = FALSE;
    pSlider->m_bEnabled = 1;
}

// A deactivated panel: in software every other pixel black, the pattern fixed to the screen
// (so the same pixels when the panel moves by one); in OpenGL half black.
void CheckDimming(CPixelTarget& target, CPixelPanels& panels, bool b3d)
{
    CUIPanel* pPanel = panels.m_manager.GetPanel(1);
    ASSERT_NE(pPanel, nullptr);
    pPanel->SetActive(FALSE);
    int nDimmedParity = -1;
    for (LONG nOffset : {0, 1}) {
        SCOPED_TRACE(nOffset);
        POINT ptOffset{nOffset, 0};
        panels.m_manager.SetOffset(&ptOffset);
        panels.RenderAll();
        int aBlack[2] = {0, 0}, aWhite[2] = {0, 0}, nOther = 0;
        for (LONG y = 310; y < 350; ++y)
            for (LONG x = 610; x < 690; ++x) {
                DWORD rgb = target.Rgb(x, y);
                if (b3d) {
                    nOther += !Near(rgb, 0x808080, 3);
                    continue;
                }
                int nParity = (int)((x + y) & 1);
                if (Near(rgb, 0x000000, 0))
                    ++aBlack[nParity];
                else if (Near(rgb, TESTPANEL_WHITE, 0))
                    ++aWhite[nParity];
                else
                    ++nOther;
            }
        EXPECT_EQ(nOther, 0);
        if (b3d)
            continue;
        const int nHalf = 40 * 80 / 2;
        int nParity = aBlack[0] == nHalf ? 0 : 1;
        EXPECT_EQ(aBlack[nParity], nHalf);
        EXPECT_EQ(aWhite[1 - nParity], nHalf);
        if (nDimmedParity >= 0) {
            EXPECT_EQ(nParity, nDimmedParity); // the same screen pixels, the panel one further
        }
        nDimmedParity = nParity;
    }
    POINT ptNone{0, 0};
    panels.m_manager.SetOffset(&ptNone);
    pPanel->SetActive(TRUE);
}

// Icons: centred in a larger slot, count digits right to left from (25, 25), the second
// number from (2, 2).
void CheckIcons(CPixelTarget& target, CPixelPanels& panels)
{
    panels.RenderAll();
    const RECT rClip{0, 0, 800, 600};
    const CResRef icon("ICON");
    const POINT ptSmall{600, 400}, ptLarge{700, 400};
    const SIZE slotSmall{32, 32}, slotLarge{40, 40};
    CIcon::RenderIcon(&ptSmall, &slotSmall, &rClip, &icon, FALSE, 0, 10, FALSE, 7, FALSE, 0);
    CIcon::RenderIcon(&ptLarge, &slotLarge, &rClip, &icon, FALSE, 0, 0, FALSE, 0, FALSE, 0);
    struct Point {
        const char* pszName;
        LONG x, y;
        DWORD rgb;
    };
    const Point aPoints[] = {
        {"the icon's corner", 600, 400, TESTPANEL_ICON},
        {"count 10: the 1 at x + 20", 620 - 1, 425 - 2, DigitColor(1)},
        {"count 10: the 0 at x + 25", 625 - 1, 425 - 2, DigitColor(0)},
        {"between the digits", 623, 425, TESTPANEL_ICON},
        {"no digit left of the 1", 615, 425, TESTPANEL_ICON},
        {"second number 7 at (2, 2)", 602 - 1, 402 - 2, DigitColor(7)},
        {"a 40 x 40 slot: the icon at (4, 4)", 704, 404, TESTPANEL_ICON},
        {"a 40 x 40 slot: nothing at (3, 4)", 703, 404, TESTPANEL_BACK},
        {"a 40 x 40 slot: nothing at (4, 3)", 704, 403, TESTPANEL_BACK},
        {"count 0 draws no digit", 704 + 25, 404 + 25, TESTPANEL_ICON},
    };
    for (const Point& p : aPoints)
        EXPECT_TRUE(Near(target.Rgb(p.x, p.y), p.rgb)) << p.pszName << ": " << std::hex << target.Rgb(p.x, p.y);
}

void CheckAll(CPixelTarget& target, bool b3d)
{
    CPixelPanels panels(target);
    ASSERT_TRUE(panels.m_bOk);
    {
        SCOPED_TRACE("texts");
        CheckTexts(target, panels);
    }
    {
        SCOPED_TRACE("knob");
        CheckKnob(target, panels);
    }
    {
        SCOPED_TRACE("dimming");
        CheckDimming(target, panels, b3d);
    }
    {
        SCOPED_TRACE("icons");
        CheckIcons(target, panels);
    }
}

class CUIPanel3dTest : public CVideo3dFixture {
protected:
    class CTarget : public CPixelTarget {
    public:
        explicit CTarget(CTestApplication& app) : m_app(app) {}
        CTarsenSarnic& App() override { return GameApp(m_app); }
        std::filesystem::path Folder() override { return m_app.Folder().Path(); }
        DWORD Rgb(int x, int y) override
        {
            CPixel p = Read(x, y);
            return (DWORD)p.r << 16 | (DWORD)p.g << 8 | p.b;
        }

    private:
        CTestApplication& m_app;
    };
};

} // namespace

TEST(CUIPanel, DrawsFramesTextsKnobsDimmingAndIconsInSoftware)
{
    for (WORD nBpp : {16, 32}) {
        SCOPED_TRACE(nBpp);
        CVideoFixture video(nBpp);
        ASSERT_TRUE(video.Ok());
        CSoftwareTarget target(video);
        CheckAll(target, false);
    }
}

TEST_F(CUIPanel3dTest, DrawsFramesTextsKnobsDimmingAndIconsInOpenGL)
{
    CTarget target(m_app);
    CheckAll(target, true);
}
