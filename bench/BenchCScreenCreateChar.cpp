// The creation feat pop-up's rank pips (nine rows of five, 45 pip buttons over "GUIPFC") redrawn on
// the memory back surface at 32 bits, beside the anchor: the same 45 frames drawn through one
// CVidCell with the back surface locked once. The pips' values stand in for the screen's, whose
// rules are measured with the creature in BenchCScreenCharacter; what is measured here is the
// drawing. After the first redraw the cell is parsed already: a redraw demands it without a load.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlButtonFeatRank.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"
#include "support/GameApp.h"
#include "support/GameControlRows.h"
#include "support/OverrideFolder.h"
#include "support/UIFixture.h"
#include "support/VideoFixture.h"

namespace {

constexpr int PIPBENCH_ROWS = 9, PIPBENCH_PER_ROW = 5, PIPBENCH_PIPS = PIPBENCH_ROWS * PIPBENCH_PER_ROW;
constexpr int PIPBENCH_X = 300, PIPBENCH_Y = 131, PIPBENCH_SIDE = 10, PIPBENCH_APART = 12, PIPBENCH_ROW_APART = 26;
constexpr DWORD PIPBENCH_FIRST_ID = 36;

// Rows alternate a feat at rank 2 of 3 and one at rank 5 of 5.
class CBenchPip : public CUIControlButtonFeatRank {
public:
    using CUIControlButtonFeatRank::CUIControlButtonFeatRank;

protected:
    int GetPip() override
    {
        const int nRow = (int)(m_nID - PIPBENCH_FIRST_ID) / PIPBENCH_PER_ROW;
        const int nPip = PIPBENCH_PER_ROW - 1 - (int)(m_nID - PIPBENCH_FIRST_ID) % PIPBENCH_PER_ROW;
        const int nMax = nRow % 2 == 0 ? 3 : 5, nRank = nRow % 2 == 0 ? 2 : 5;
        return nPip >= nMax ? 0 : nPip < nRank ? 1 : 2;
    }
};

class CPipScene {
public:
    CPipScene() : m_video(32), m_app(GameApp(m_video))
    {
        if (!m_video.Ok())
            return;
        AddGameAndCursor(m_app);
        COverrideFolder folder(m_video.Folder().Path(), m_app.cDimm);
        std::string sPanels = "panel 55 0 0 800 600\n";
        for (int n = 0; n < PIPBENCH_PIPS; ++n)
            sPanels += "button " + std::to_string(PIPBENCH_FIRST_ID + n) + " " +
                       std::to_string(PIPBENCH_X + PIPBENCH_APART * (n % PIPBENCH_PER_ROW)) + " " +
                       std::to_string(PIPBENCH_Y + PIPBENCH_ROW_APART * (n / PIPBENCH_PER_ROW)) + " " +
                       std::to_string(PIPBENCH_SIDE) + " " + std::to_string(PIPBENCH_SIDE) + " GUIPFC 0 0 0 0\n";
        if (!folder.Add("GUIPFC.BAM", SolidCell(1, 2, PIPBENCH_SIDE, PIPBENCH_SIDE, 0, 0, {0xE0C040, 0x404040})) ||
            !folder.Add("PIPBENCH.SNU", PanelFileBytes(sPanels)) || !folder.Load())
            return;
        m_manager.Load(nullptr, CResRef("PIPBENCH"), FALSE);
        m_bOk = m_manager.m_bLoaded && m_manager.GetPanel(55) != nullptr;
    }
    void Redraw()
    {
        CUIPanel* pPanel = m_manager.GetPanel(55);
        for (int n = 0; n < PIPBENCH_PIPS; ++n) {
            CUIControlBase* pPip = pPanel->GetControl(PIPBENCH_FIRST_ID + (DWORD)n);
            pPip->m_rClip = RECT{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
            pPip->Render(TRUE);
        }
    }

    CGameControlRowsScope m_rows{
        {{"PIPBENCH", 55, 55, PIPBENCH_FIRST_ID, PIPBENCH_FIRST_ID + PIPBENCH_PIPS - 1, &BuildGameControl<CBenchPip>}}};
    CVideoFixture m_video;
    CTarsenSarnic& m_app;
    CUIManager m_manager;
    bool m_bOk = false;
};

void BM_FeatPopupPips(benchmark::State& state)
{
    CPipScene scene;
    if (!scene.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    scene.Redraw(); // the first parses the cell
    for (auto _ : state) {
        scene.Redraw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PIPBENCH_PIPS);
}
BENCHMARK(BM_FeatPopupPips)->Unit(benchmark::kMicrosecond);

// The anchor: the same frames through one cell, the surface locked once.
void BM_FeatPipCellsAlone(benchmark::State& state)
{
    CPipScene scene;
    if (!scene.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    CVidMode* pMode = scene.m_app.cVideo.m_pCurrentMode;
    CVidCell cell;
    cell.SetResRefDoubleSize(CResRef("GUIPFC"), FALSE);
    cell.SequenceSet(0);
    const RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    if (cell.m_cResCell.Demand() == nullptr || !pMode->LockBackSurface(rScreen)) {
        state.SkipWithError("the cell does not load");
        return;
    }
    pMode->UnlockBackSurface();
    for (auto _ : state) {
        pMode->LockBackSurface(rScreen);
        for (int n = 0; n < PIPBENCH_PIPS; ++n) {
            const int nRow = n / PIPBENCH_PER_ROW;
            const int nPip = PIPBENCH_PER_ROW - 1 - n % PIPBENCH_PER_ROW;
            const int nMax = nRow % 2 == 0 ? 3 : 5, nRank = nRow % 2 == 0 ? 2 : 5;
            if (nPip >= nMax)
                continue;
            cell.FrameSet(nPip < nRank ? 0 : 1);
            cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
            pMode->RenderCell(&cell, PIPBENCH_X + PIPBENCH_APART * (n % PIPBENCH_PER_ROW),
                              PIPBENCH_Y + PIPBENCH_ROW_APART * nRow, rScreen, TRUE, 0);
        }
        pMode->UnlockBackSurface();
        benchmark::ClobberMemory();
    }
    cell.m_cResCell.Release();
    state.SetItemsProcessed(state.iterations() * PIPBENCH_PIPS);
}
BENCHMARK(BM_FeatPipCellsAlone)->Unit(benchmark::kMicrosecond);

} // namespace
