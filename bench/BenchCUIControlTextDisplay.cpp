// Text displays: a panel of 10 displays with 10 scroll bars drawn whole, beside the same lines
// and cells drawn straight into one lock of the screen (µs per frame); and 10,000 items of 200
// characters added, beside a greedy wrap of the same texts over glyph widths measured once
// (the target: within 2×).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlScrollBarArrow.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "fixtures/FontWriter.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PanelWriter.h"
#include "sarnic/video/CVidPalette.h"
#include "support/GameApp.h"
#include "support/GreedyWrap.h"
#include "support/VideoOverride.h"

namespace {

// Bar ids are the display id plus 10, in Panels(), in Bar() and in the id ranges of s_aRows. An
// eleventh display would take id 10, which already belongs to the bar of display 0.
constexpr int BENCH_DISPLAYS = 10;
constexpr int BENCH_ITEMS = 10000;
constexpr int BENCH_TEXT = 200;

// The last two numbers of a row are the id range it serves: 0-9 for displays, 10-19 for bars. They
// must agree with the ids written by Panels(), and the count passed to AddGameControlRows with the
// number of rows.
const CGameControlRow s_aRows[] = {{"BENCHTXT", 0, 0, 0, 9, &BuildGameControl<CUIControlTextDisplay>},
                                   {"BENCHTXT", 0, 0, 10, 19, &BuildGameControl<CUIControlScrollBar>}};

// Arrows 16 x 16, trough 16 x 8, thumb 16 x 20.
fixtures::Bytes BarCell()
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    layout.aPalette[0] = 0x00FF00;
    // The order is a contract: the scrollbar lines in Panels() name these frames as 0 to 5, and
    // BM_LinesAndCellsDirect draws 0 and 2 as the end arrows, 4 as the trough and 5 as the thumb.
    const int aHeights[] = {16, 16, 16, 16, 8, 20};
    std::vector<uint16_t> aCycle;
    for (int f = 0; f < 6; ++f) {
        // Each frame is one flat colour, index 20 to 25, so index 0 appears in no pixel and a
        // later frame fully covers what lies under it.
        layout.aFrames.push_back({16, aHeights[f], 0, 0, std::vector<uint8_t>((size_t)16 * aHeights[f], (uint8_t)(20 + f)), true});
        aCycle.push_back((uint16_t)f);
    }
    layout.aCycles = {aCycle};
    return fixtures::WriteBam(layout);
}

// Displays 0-9 (180 x 120 on a grid), each linked with bar 10 + n beside it.
fixtures::Bytes Panels()
{
    std::string sText = "panel 0 0 0 800 600\n";
    for (int i = 0; i < BENCH_DISPLAYS; ++i) {
        // Four columns, 200 pixels apart, and rows 140 apart. Display 5 lands at x = 10 + 1 * 200
        // = 210, y = 10 + 1 * 140 = 150. The rightmost bar starts at 610 + 172 = 782 and is 16
        // wide, so it ends at 798, inside the 800-pixel panel.
        const int x = 10 + (i % 4) * 200, y = 10 + (i / 4) * 140;
        sText += "textdisplay " + std::to_string(i) + " " + std::to_string(x) + " " + std::to_string(y) +
                 " 170 120 NORMAL NORMAL colors 0xE0E0E0 0x40C0FF 0 link " + std::to_string(10 + i) + "\n";
        // The bar starts 2 pixels right of its 170-wide display. Its link names the display and
        // the display's link names the bar, so both lines must change together.
        sText += "scrollbar " + std::to_string(10 + i) + " " + std::to_string(x + 172) + " " + std::to_string(y) +
                 " 16 120 BSBAR 0 0 1 2 3 4 5 link " + std::to_string(i) + "\n";
    }
    fixtures::PanelFile file;
    fixtures::ParsePanelDescription(sText, file);
    return fixtures::WritePanelFile(file);
}

// Gives exactly BENCH_TEXT characters that depend only on n, so the display and the greedy wrap
// receive identical input.
std::string Text(int n)
{
    static const char* const s_apWords[] = {"the", "party", "rests", "under", "old", "stars", "while", "a",
                                            "wandering", "bard", "sings", "of", "distant", "halls"};
    std::string s = "Item " + std::to_string(n) + ":";
    // n shifts the starting word: item 0 begins with "the", item 13 with "halls" and then wraps
    // round to "the". The loop ends at or past 200 characters, so the resize below can only cut,
    // often inside a word.
    for (int i = 0; s.size() < BENCH_TEXT; ++i)
        s += std::string(" ") + s_apWords[(size_t)(n + i) % 14];
    s.resize(BENCH_TEXT);
    return s;
}

// Holds a loaded panel for one benchmark. The fixture passed in must outlive it, and Display() and
// Bar() may be used only once m_bOk has been found true.
struct CBenchDisplays {
    explicit CBenchDisplays(CVideoFixture& video)
    {
        AddGameAndCursor(GameApp(video));
        fixtures::FontLayout font;
        fixtures::RenderFontGlyphs("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13, fixtures::WesternCodes(),
                                   font);
        fixtures::FontFiles files = fixtures::WriteFont(font);
        // Both font files go under the name NORMAL, which the textdisplay lines refer to. The
        // override has to be in place before Load asks for the panel, cell and font by name.
        m_bOk = LoadOverride(video, {{"BENCHTXT.SNU", Panels()},
                                     {"BSBAR.BAM", BarCell()},
                                     {"NORMAL.BAM", files.bam},
                                     {"NORMAL.BAH", files.bah}});
        // The rows are registered before Load so that the ids have their builders when the panel's
        // controls are made.
        AddGameControlRows(s_aRows, 2);
        m_manager.Load(nullptr, CResRef("BENCHTXT"), FALSE);
        // Short-circuiting keeps GetPanel(0) from being reached after a failed load. The count
        // must be 20, ten displays and ten bars, because the accessors below cast without a check.
        m_bOk = m_bOk && m_manager.m_bLoaded && m_manager.GetPanel(0)->GetControls().size() == 2 * BENCH_DISPLAYS;
    }
    // Takes the rows out again, also after a failed load, so the next benchmark's constructor can
    // register the same array afresh.
    ~CBenchDisplays() { RemoveGameControlRows(s_aRows); }
    CUIControlTextDisplay* Display(int n)
    {
        return static_cast<CUIControlTextDisplay*>(m_manager.GetPanel(0)->GetControl((DWORD)n));
    }
    CUIControlScrollBar* Bar(int n) { return static_cast<CUIControlScrollBar*>(m_manager.GetPanel(0)->GetControl((DWORD)(10 + n))); }
    // Gives each display 20 items of 60 characters. Both drawing benchmarks call it, so they start
    // from the same contents.
    void Fill()
    {
        for (int n = 0; n < BENCH_DISPLAYS; ++n)
            for (int i = 0; i < 20; ++i)
                Display(n)->DisplayString("Bard", Text(i).substr(0, 60).c_str(), 0x40C0FF, 0xE0E0E0, i, TRUE, TRUE);
    }

    BOOL m_bOk = FALSE;
    CUIManager m_manager;
};

// A macro rather than a function because it declares locals in the caller and returns from it; it
// expects a parameter named state. The video is declared first, so the displays are destroyed
// before the screen they use.
#define BENCH_SETUP(video, displays)                                                                                   \
    CVideoFixture video(32);                                                                                           \
    if (!video.Ok()) {                                                                                                 \
        state.SkipWithError("no headless display");                                                                   \
        return;                                                                                                        \
    }                                                                                                                  \
    CBenchDisplays displays(video);                                                                                    \
    if (!displays.m_bOk) {                                                                                             \
        state.SkipWithError("the panel did not load");                                                                \
        return;                                                                                                        \
    }

void BM_DisplaysAndBarsDrawnWhole(benchmark::State& state)
{
    BENCH_SETUP(video, displays)
    displays.Fill();
    for (auto _ : state) {
        // Marks the whole area before each Render, so that a pass repeats the full drawing instead
        // of finding the panel already up to date.
        displays.m_manager.InvalidateRect(nullptr);
        displays.m_manager.Render();
    }
}

// The anchor: the visible lines and the bars' cells, drawn straight into one lock of the screen.
void BM_LinesAndCellsDirect(benchmark::State& state)
{
    BENCH_SETUP(video, displays)
    displays.Fill();
    CVidMode& mode = video.Mode();
    const RECT rScreen{0, 0, 800, 600};
    for (auto _ : state) {
        // One lock serves all ten displays and bars, so its cost is paid once a frame.
        mode.LockBackSurface(rScreen);
        for (int n = 0; n < BENCH_DISPLAYS; ++n) {
            CUIControlTextDisplay* pDisplay = displays.Display(n);
            pDisplay->m_cTextFont.m_cResCell.Demand();
            // TextOut is given a baseline, not a top edge, so the font height is added to the y of
            // each line.
            const LONG nBaseline = pDisplay->m_cTextFont.GetFontHeight(TRUE);
            LONG y = pDisplay->m_nY;
            POSITION pos = pDisplay->m_posTopString;
            // Walks from the first line shown and stops at the end of the list or after
            // m_nVisibleLines. GetNext moves pos on, so it must run once per pass.
            for (int i = 0; pos != nullptr && i < pDisplay->m_nVisibleLines; ++i, y += pDisplay->m_nLineHeight) {
                auto* pLine = static_cast<CUIDisplayLine*>(pDisplay->m_plstStrings->GetNext(pos));
                if (!pLine->sLabel.IsEmpty())
                    mode.TextOut(&pDisplay->m_cTextFont, pLine->sLabel, pDisplay->m_nX + 3, y + nBaseline, rScreen, 0,
                                 TRUE);
                mode.TextOut(&pDisplay->m_cTextFont, pLine->sText, pDisplay->m_nX + pLine->nIndent, y + nBaseline,
                             rScreen, 0, TRUE);
            }
            pDisplay->m_cTextFont.m_cResCell.Release();
            CUIControlScrollBar* pBar = displays.Bar(n);
            CVidCell& cell = pBar->m_cCell;
            cell.m_cResCell.Demand();
            // The palette is realized once for the bar and then shared by its arrow, trough and
            // thumb draws.
            cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
            auto draw = [&](WORD nFrame, LONG x, LONG yTop) {
                cell.FrameSet((SHORT)nFrame);
                mode.RenderCell(&cell, x, yTop, rScreen, TRUE, 0);
            };
            draw(0, pBar->m_nX, pBar->m_nY);
            // The trough is tiled in steps of 8, its frame height. A track of 90 pixels takes 12
            // tiles and runs 6 too far; the 16-pixel arrow drawn last covers that. The thumb must
            // follow the trough or it would be painted over.
            for (LONG t = pBar->TrackTop(); t < pBar->TrackTop() + pBar->m_nTrackLength; t += 8)
                draw(4, pBar->m_nX, t);
            draw(5, pBar->m_nX, pBar->ThumbTop());
            draw(2, pBar->m_nX, pBar->TrackTop() + pBar->m_nTrackLength);
            cell.m_cResCell.Release();
        }
        mode.UnlockBackSurface();
    }
}

void BM_DisplayStringItems(benchmark::State& state)
{
    BENCH_SETUP(video, displays)
    std::vector<CString> aTexts;
    // The strings are converted before timing starts, so the loop measures adding items and not
    // building text.
    for (int i = 0; i < BENCH_ITEMS; ++i)
        aTexts.emplace_back(Text(i).c_str());
    CUIControlTextDisplay* pDisplay = displays.Display(0);
    for (auto _ : state) {
        for (const CString& sText : aTexts)
            pDisplay->DisplayString("", sText, 0, 0xE0E0E0, -1, FALSE, FALSE);
        // Empties the list so that each pass adds to an empty display; the removal is part of the
        // measured time.
        pDisplay->RemoveAll();
    }
}

// The anchor: the same texts wrapped greedily at blanks into the same width, over a table of
// glyph widths measured once, each line kept as a string.
void BM_GreedyWrapPrecomputedWidths(benchmark::State& state)
{
    BENCH_SETUP(video, displays)
    std::vector<std::string> aTexts;
    for (int i = 0; i < BENCH_ITEMS; ++i)
        aTexts.push_back(Text(i));
    CUIControlTextDisplay* pDisplay = displays.Display(0);
    int aWidths[256];
    MeasureGlyphWidths(*pDisplay, aWidths);
    // Wraps to the display's width less 6, which is 164 for the 170 given in Panels().
    const int nWidth = pDisplay->m_nWidth - 6;
    std::vector<CString> aLines;
    for (auto _ : state) {
        GreedyWrap(aTexts, aWidths, nWidth, aLines);
        // Keeps the compiler from dropping the wrap as unused. The clear after it empties the
        // lines but keeps the vector's capacity, so later passes need not grow it again.
        benchmark::DoNotOptimize(aLines.data());
        aLines.clear();
    }
}

} // namespace

// Each benchmark shares its unit with its anchor, microseconds for drawing and milliseconds for
// the 10,000 items, so the pairs can be read side by side.
BENCHMARK(BM_DisplaysAndBarsDrawnWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinesAndCellsDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisplayStringItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyWrapPrecomputedWidths)->Unit(benchmark::kMillisecond);
