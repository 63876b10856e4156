// A panel of 20 buttons with text, repainted whole and with one button invalidated, beside
// the same 20 frames and texts drawn straight into the locked back surface (µs per frame).
#include <benchmark/benchmark.h>

#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "fixtures/FontWriter.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PanelWriter.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

constexpr int BENCH_BUTTONS = 20;

const CGameControlRow s_aRows[] = {{"BENCHUI", 0, 0, 0, 99, &BuildGameControl<CUIControlButton>}};

fixtures::Bytes ButtonCell()
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    layout.aPalette[0] = 0x00FF00;
    for (int f = 0; f < 3; ++f)
        layout.aFrames.push_back({150, 40, 0, 0, std::vector<uint8_t>(150 * 40, (uint8_t)(10 + f)), true});
    layout.aCycles = {{0, 1, 2}};
    return fixtures::WriteBam(layout);
}

fixtures::Bytes Panels()
{
    std::string sText = "panel 0 0 0 800 600\n";
    for (int i = 0; i < BENCH_BUTTONS; ++i)
        sText += "button " + std::to_string(i) + " " + std::to_string(20 + (i % 4) * 190) + " " +
                 std::to_string(20 + (i / 4) * 60) + " 150 40 BBUTTON 0 0 1 2\n";
    fixtures::PanelFile file;
    fixtures::ParsePanelDescription(sText, file);
    return fixtures::WritePanelFile(file);
}

struct CBenchPanels {
    explicit CBenchPanels(CVideoFixture& video)
    {
        AddGameAndCursor(GameApp(video));
        fixtures::FontLayout font;
        fixtures::RenderFontGlyphs("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13, fixtures::WesternCodes(),
                                   font);
        fixtures::FontFiles files = fixtures::WriteFont(font);
        m_bOk = LoadOverride(video, {{"BENCHUI.SNU", Panels()},
                                     {"BBUTTON.BAM", ButtonCell()},
                                     {"NORMAL.BAM", files.bam},
                                     {"NORMAL.BAH", files.bah}});
        AddGameControlRows(s_aRows, 1);
        m_manager.Load(nullptr, CResRef("BENCHUI"), FALSE);
        m_bOk = m_bOk && m_manager.m_bLoaded;
        for (CUIControlBase* pControl : m_bOk ? m_manager.GetPanel(0)->GetControls() : std::vector<CUIControlBase*>())
            static_cast<CUIControlButton*>(pControl)->SetText("Button " + CString(std::to_string(pControl->m_nID)));
    }
    ~CBenchPanels() { RemoveGameControlRows(s_aRows); }

    BOOL m_bOk = FALSE;
    CUIManager m_manager;
};

void BM_PanelRepaintedWhole(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    CBenchPanels panels(video);
    if (!panels.m_bOk) {
        state.SkipWithError("the panel did not load");
        return;
    }
    for (auto _ : state) {
        panels.m_manager.InvalidateRect(nullptr);
        panels.m_manager.Render();
    }
}

void BM_PanelOneButtonInvalidated(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    CBenchPanels panels(video);
    if (!panels.m_bOk) {
        state.SkipWithError("the panel did not load");
        return;
    }
    CUIControlBase* pButton = panels.m_manager.GetPanel(0)->GetControl(7);
    for (auto _ : state) {
        pButton->Invalidate();
        panels.m_manager.Render();
    }
}

// The anchor: the same frames and texts, each drawn straight into one lock of the whole screen.
void BM_FramesAndTextsDirect(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    CBenchPanels panels(video);
    if (!panels.m_bOk) {
        state.SkipWithError("the panel did not load");
        return;
    }
    CVidMode& mode = video.Mode();
    const RECT rScreen{0, 0, 800, 600};
    for (auto _ : state) {
        mode.LockBackSurface(rScreen);
        for (CUIControlBase* pControl : panels.m_manager.GetPanel(0)->GetControls()) {
            auto* pButton = static_cast<CUIControlButton*>(pControl);
            pButton->m_cCell.m_cResCell.Demand();
            pButton->m_cCell.RealizePalette(1);
            mode.RenderCell(&pButton->m_cCell, pButton->m_nX, pButton->m_nY, rScreen, TRUE, 0);
            pButton->m_cCell.m_cResCell.Release();
            mode.TextOut(&pButton->m_font, pButton->GetLine(0), pButton->m_nX + 40, pButton->m_nY + 25, rScreen, 0,
                         FALSE);
        }
        mode.UnlockBackSurface();
    }
}

} // namespace

BENCHMARK(BM_PanelRepaintedWhole)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelOneButtonInvalidated)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesAndTextsDirect)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
