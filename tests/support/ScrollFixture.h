// ScrollFixture.h — a panel file with text displays and a scroll bar, the bar's cell and the
// displays' fonts, for the scroll bar and text display tests.
// Fonts: FontFixture.h's glyphs (10 pixels, the blank 5) with both metric heights 12, so a
// line is 12 pixels high and its baseline 12 below its top. The bar's cell: one sequence,
// frames 0-3 the arrows (10 x 10; pressed ones 10 x 12), 4 the trough (10 x 8), 5 the thumb
// (10 x 10), each one colour of SCROLL_COLORS.
#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "fixtures/ImageWriter.h"
#include "support/FontFixture.h"
#include "support/GameControlRows.h"
#include "support/OverrideFolder.h"
#include "support/UIFixture.h"
#include "support/Video3dFixture.h"
#include "support/VideoFixture.h"

// Up, up pressed, down, down pressed, trough, thumb (0x00RRGGBB).
const std::vector<uint32_t> SCROLL_COLORS = {0xFF0000, 0x800000, 0x0000FF, 0x000080, 0x00C000, 0xFFFF00};

inline fixtures::Bytes ScrollBarCell()
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, 0x000000);
    layout.aPalette[0] = 0x00FF00; // the transparent key
    const int aHeights[] = {10, 12, 10, 12, 8, 10};
    std::vector<uint16_t> aCycle;
    for (int f = 0; f < 6; ++f) {
        layout.aPalette[(size_t)f + 1] = SCROLL_COLORS[(size_t)f];
        fixtures::BamFrame frame;
        frame.nWidth = 10;
        frame.nHeight = aHeights[f];
        frame.aPixels.assign((size_t)10 * aHeights[f], (uint8_t)(f + 1));
        layout.aFrames.push_back(frame);
        aCycle.push_back((uint16_t)f);
    }
    layout.aCycles.push_back(aCycle);
    return fixtures::WriteBam(layout);
}

// Display 1 (5 lines visible) is linked with bar 2 (arrows 12 high, track 84 - 24 = 60,
// thumb travel 50); display 3 shows 10 lines and names bar 4, which links to nothing; bar 5's
// track (8) is shorter than the thumb, bar 6's arrows are taller than the bar.
const char* const SCROLL_PANELS = R"(
panel 0 0 0 400 300
textdisplay 1 10 10 200 60 TEXTFNT LABELFNT colors 0xFFFF00 0x0000FF 0 link 2
scrollbar 2 220 10 10 84 SBAR 0 0 1 2 3 4 5 link 1
textdisplay 3 10 100 200 120 TEXTFNT LABELFNT link 4
scrollbar 4 250 10 10 60 SBAR 0 0 1 2 3 4 5
scrollbar 5 270 10 10 32 SBAR 0 0 1 2 3 4 5 link 1
scrollbar 6 290 10 10 20 SBAR 0 0 1 2 3 4 5 link 1
)";

// A display that keeps what was chosen.
class CChoosingDisplay : public CUIControlTextDisplay {
public:
    using CUIControlTextDisplay::CUIControlTextDisplay;
    void OnItemSelected(LONG nValue) override { m_aChosen.push_back(nValue); }
    std::vector<LONG> m_aChosen;
};

// A bar that counts the scrolls its arrows ask for before passing them on.
class CCountingScrollBar : public CUIControlScrollBar {
public:
    using CUIControlScrollBar::CUIControlScrollBar;
    void OnScrollUp() override
    {
        ++m_nUp;
        CUIControlScrollBar::OnScrollUp();
    }
    void OnScrollDown() override
    {
        ++m_nDown;
        CUIControlScrollBar::OnScrollDown();
    }
    int m_nUp = 0;
    int m_nDown = 0;
};

inline std::vector<CGameControlRow> ScrollRows()
{
    return {{"SCROLL", 0, 0, 1, 1, &BuildGameControl<CChoosingDisplay>},
            {"SCROLL", 0, 0, 2, 2, &BuildGameControl<CCountingScrollBar>},
            {"SCROLL", 0, 0, 3, 3, &BuildGameControl<CChoosingDisplay>},
            {"SCROLL", 0, 0, 4, 6, &BuildGameControl<CCountingScrollBar>}};
}

// The panel files' art as override files.
inline std::vector<std::pair<std::string, fixtures::Bytes>> ScrollArt()
{
    fixtures::FontFiles font = TestFontFiles(12);
    return {{"TEXTFNT.BAM", font.bam}, {"TEXTFNT.BAH", font.bah}, {"LABELFNT.BAM", font.bam},
            {"LABELFNT.BAH", font.bah}, {"SBAR.BAM", ScrollBarCell()}};
}

// n one-line items "line 0" ... (COLORREF 0xFFFF00) at the end of the display.
inline void AddLines(CUIControlTextDisplay* pDisplay, int n)
{
    for (int i = 0; i < n; ++i)
        pDisplay->DisplayString(CString(), CString(("line " + std::to_string(i)).c_str()), 0, 0xFFFF00, -1, FALSE, FALSE);
}

// The panels over an application whose override folder they fill: for the drawing tests.
struct CScrollScene {
    CScrollScene(CTarsenSarnic& app, const std::filesystem::path& gameFolder)
    {
        AddGameAndCursor(app);
        COverrideFolder folder(gameFolder, app.cDimm);
        bool bOk = folder.Add("SCROLL.SNU", PanelFileBytes(SCROLL_PANELS));
        for (const auto& file : ScrollArt())
            bOk = bOk && folder.Add(file.first, file.second);
        fixtures::FontFiles normal = TestFontFiles();
        bOk = bOk && folder.Add("NORMAL.BAM", normal.bam) && folder.Add("NORMAL.BAH", normal.bah) && folder.Load();
        if (bOk)
            m_manager.Load(nullptr, CResRef("SCROLL"), FALSE);
        m_bOk = bOk && m_manager.m_bLoaded;
    }
    template <class T> T* Get(DWORD nId) { return dynamic_cast<T*>(m_manager.GetPanel(0)->GetControl(nId)); }
    void Draw()
    {
        m_manager.InvalidateRect(nullptr);
        m_manager.Render();
    }

    CGameControlRowsScope m_rows{ScrollRows()};
    CUIManager m_manager;
    bool m_bOk = false;
};

class CScrollTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        WriteNormalFont();
        for (const auto& file : ScrollArt())
            Write(file.first, file.second);
        Write("SCROLL.SNU", PanelFileBytes(SCROLL_PANELS));
        LoadKey();
        m_manager.Load(nullptr, CResRef("SCROLL"), FALSE);
        ASSERT_TRUE(m_manager.m_bLoaded);
        ASSERT_NE(Display(), nullptr);
        ASSERT_NE(Bar(), nullptr);
    }
    CChoosingDisplay* Display(DWORD nId = 1)
    {
        return dynamic_cast<CChoosingDisplay*>(m_manager.GetPanel(0)->GetControl(nId));
    }
    CCountingScrollBar* Bar(DWORD nId = 2)
    {
        return dynamic_cast<CCountingScrollBar*>(m_manager.GetPanel(0)->GetControl(nId));
    }
    void Press(LONG x, LONG y) { m_manager.OnLButtonDown(POINT{x, y}); }
    void Move(LONG x, LONG y) { m_manager.OnMouseMove(POINT{x, y}); }
    void Release(LONG x, LONG y) { m_manager.OnLButtonUp(POINT{x, y}); }
    void Hover(int nPasses)
    {
        for (int i = 0; i < nPasses; ++i)
            m_manager.UpdateHover();
    }

    CGameControlRowsScope m_rows{ScrollRows()};
    CUIManager m_manager;
};

// A screen the drawing tests clear to black and read as 0x00RRGGBB.
struct CScreenPixels {
    std::function<void()> fnClear;
    std::function<uint32_t(int, int)> fnPixel;
};

// The back surface of a 32-bit software mode.
inline CScreenPixels SoftwarePixels(CVideoFixture& video)
{
    return {[&video] { video.ClearBack(); },
            [&video](int x, int y) { return video.Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF; }};
}

// The panels in the OpenGL mode, read from the back buffer.
class CScrollScene3dTest : public CVideo3dFixture {
protected:
    static CScreenPixels Pixels()
    {
        return {[] { Clear(0, 0, 0); },
                [](int x, int y) {
                    CPixel p = Read(x, y);
                    return ((uint32_t)p.r << 16) | ((uint32_t)p.g << 8) | p.b;
                }};
    }
};
