// Two creation pop-ups redrawn on the memory back surface at 32 bits, each beside its anchor: the
// same frames drawn through CVidCell with the back surface locked once.
// - The feat pop-up's rank pips (nine rows of five, 45 pip buttons over "GUIPFC"). The pips'
//   values stand in for the screen's, whose rules are measured with the creature in
//   BenchCScreenCharacter; what is measured here is the drawing.
// - The learning pop-up 7's 24 spell toggles, each its toggle frame with the spell's icon over
//   it (the icon's cell made and demanded by each draw, as the toggles draw it).
// After the first redraw the cells are parsed already: a redraw demands them without a load,
// which the counter "loads_per_redraw" (new resource data per redraw) shows as 0.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenLearnSpell.h"
#include "Tarsen/ui/CUIControlButtonFeatRank.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/GameFileWriter.h"
#include "sarnic/res/CRes.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"
#include "support/GameApp.h"
#include "support/GameControlRows.h"
#include "support/OverrideFolder.h"
#include "support/UIFixture.h"
#include "support/VideoFixture.h"

namespace {

// The resource data loaded since the last call (each load takes a new serial).
class CLoadCounter {
public:
    CLoadCounter() : m_nSerial(CRes::NextDataSerial()) {}
    double PerRun(benchmark::IterationCount nRuns)
    {
        const DWORD nNow = CRes::NextDataSerial();
        return nRuns == 0 ? 0.0 : (double)(nNow - m_nSerial - 1) / (double)nRuns;
    }

private:
    DWORD m_nSerial;
};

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
    CLoadCounter loads;
    for (auto _ : state) {
        scene.Redraw();
        benchmark::ClobberMemory();
    }
    state.counters["loads_per_redraw"] = loads.PerRun(state.iterations());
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

// Pop-up 7 as tools/sample/archives/GUICG.panels lays it out: toggles 2-25 of 50 x 44 in six
// rows of four, each holding a spell whose 32 x 32 icon ("B") is drawn centred over its frame.
constexpr int LEARNBENCH_TOGGLES = 24, LEARNBENCH_PER_ROW = 4;
constexpr int LEARNBENCH_X = 170, LEARNBENCH_Y = 120, LEARNBENCH_APART = 60, LEARNBENCH_ROW_APART = 50;
constexpr int LEARNBENCH_WIDTH = 50, LEARNBENCH_HEIGHT = 44, LEARNBENCH_ICON = 32;
constexpr DWORD LEARNBENCH_FIRST_ID = 2;

std::string LearnBenchSpell(int n)
{
    return "LRNB" + std::to_string(100 + n);
}

class CLearnScene {
public:
    CLearnScene() : m_video(32), m_app(GameApp(m_video))
    {
        if (!m_video.Ok())
            return;
        AddGameAndCursor(m_app);
        COverrideFolder folder(m_video.Folder().Path(), m_app.cDimm);
        std::string sPanels = "panel 7 0 0 800 600\n";
        bool bOk = folder.Add("GUIBUTT.BAM", SolidCell(1, 4, LEARNBENCH_WIDTH, LEARNBENCH_HEIGHT, 0, 0,
                                                        {0x808080, 0xA0A0A0, 0x404040, 0xC0C060}));
        for (int n = 0; n < LEARNBENCH_TOGGLES; ++n) {
            sPanels += "button " + std::to_string(LEARNBENCH_FIRST_ID + (DWORD)n) + " " + std::to_string(X(n)) + " " +
                       std::to_string(Y(n)) + " " + std::to_string(LEARNBENCH_WIDTH) + " " +
                       std::to_string(LEARNBENCH_HEIGHT) + " GUIBUTT 0 0 1 2\n";
            fixtures::AbilityFile spell;
            spell.bSpell = true;
            spell.spell.nLevel = 1;
            spell.spell.nType = 1;
            spell.spell.sIcon = LearnBenchSpell(n) + "A";
            // The icons' sequence 1 is the one drawn; each spell its own colour.
            bOk = bOk && folder.Add(LearnBenchSpell(n) + ".SPL", fixtures::WriteAbilityFile(spell)) &&
                  folder.Add(LearnBenchSpell(n) + "B.BAM",
                             SolidCell(2, 1, LEARNBENCH_ICON, LEARNBENCH_ICON, 0, 0,
                                       {0x204080u + (uint32_t)n * 0x080400u}));
        }
        if (!bOk || !folder.Add("LRNBENCH.SNU", PanelFileBytes(sPanels)) || !folder.Load())
            return;
        m_manager.Load(nullptr, CResRef("LRNBENCH"), FALSE);
        CUIPanel* pPanel = m_manager.m_bLoaded ? m_manager.GetPanel(7) : nullptr;
        if (pPanel == nullptr)
            return;
        for (int n = 0; n < LEARNBENCH_TOGGLES; ++n) {
            auto* pToggle =
                dynamic_cast<CUIControlButtonCharGenLearnSpell*>(pPanel->GetControl(LEARNBENCH_FIRST_ID + (DWORD)n));
            if (pToggle == nullptr)
                return;
            pToggle->SetSpell(CResRef(LearnBenchSpell(n).c_str()));
            if (pToggle->GetIcon().IsEmpty())
                return;
            // Every third chosen, as a pop-up with choices made shows them.
            pToggle->SetSelected(n % 3 == 0);
        }
        m_bOk = true;
    }
    static int X(int n) { return LEARNBENCH_X + LEARNBENCH_APART * (n % LEARNBENCH_PER_ROW); }
    static int Y(int n) { return LEARNBENCH_Y + LEARNBENCH_ROW_APART * (n / LEARNBENCH_PER_ROW); }
    void Redraw()
    {
        CUIPanel* pPanel = m_manager.GetPanel(7);
        for (int n = 0; n < LEARNBENCH_TOGGLES; ++n) {
            CUIControlBase* pToggle = pPanel->GetControl(LEARNBENCH_FIRST_ID + (DWORD)n);
            pToggle->m_rClip = RECT{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
            pToggle->Render(TRUE);
        }
    }

    CGameControlRowsScope m_rows{{{"LRNBENCH", 7, 7, LEARNBENCH_FIRST_ID,
                                   LEARNBENCH_FIRST_ID + LEARNBENCH_TOGGLES - 1,
                                   &BuildGameControl<CUIControlButtonCharGenLearnSpell>}}};
    CVideoFixture m_video;
    CTarsenSarnic& m_app;
    CUIManager m_manager;
    bool m_bOk = false;
};

void BM_LearnSpellPopupIcons(benchmark::State& state)
{
    CLearnScene scene;
    if (!scene.m_bOk) {
        state.SkipWithError("no headless display or the spells do not load");
        return;
    }
    scene.Redraw(); // the first parses the cells
    CLoadCounter loads;
    for (auto _ : state) {
        scene.Redraw();
        benchmark::ClobberMemory();
    }
    state.counters["loads_per_redraw"] = loads.PerRun(state.iterations());
    state.SetItemsProcessed(state.iterations() * LEARNBENCH_TOGGLES);
}
BENCHMARK(BM_LearnSpellPopupIcons)->Unit(benchmark::kMicrosecond);

// The anchor: each toggle's frame and its icon through two cells kept demanded, the surface
// locked once.
void BM_LearnSpellCellsAlone(benchmark::State& state)
{
    CLearnScene scene;
    if (!scene.m_bOk) {
        state.SkipWithError("no headless display or the spells do not load");
        return;
    }
    CVidMode* pMode = scene.m_app.cVideo.m_pCurrentMode;
    const RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    CVidCell frame;
    frame.SetResRefDoubleSize(CResRef("GUIBUTT"), FALSE);
    frame.SequenceSet(0);
    std::vector<CVidCell> aIcons(LEARNBENCH_TOGGLES);
    bool bLoaded = frame.m_cResCell.Demand() != nullptr;
    for (int n = 0; n < LEARNBENCH_TOGGLES; ++n) {
        aIcons[n].SetResRefDoubleSize(CResRef((LearnBenchSpell(n) + "B").c_str()), FALSE);
        aIcons[n].SequenceSet(1);
        bLoaded = bLoaded && aIcons[n].m_cResCell.Demand() != nullptr;
    }
    if (!bLoaded) {
        state.SkipWithError("the cells do not load");
        return;
    }
    const int nInset = (LEARNBENCH_WIDTH - LEARNBENCH_ICON) / 2, nDrop = (LEARNBENCH_HEIGHT - LEARNBENCH_ICON) / 2;
    for (auto _ : state) {
        pMode->LockBackSurface(rScreen);
        for (int n = 0; n < LEARNBENCH_TOGGLES; ++n) {
            frame.FrameSet(n % 3 == 0 ? 3 : 0);
            frame.RealizePalette(CVIDPALETTE_KEEP_KEY);
            pMode->RenderCell(&frame, CLearnScene::X(n), CLearnScene::Y(n), rScreen, TRUE, 0);
            aIcons[n].RealizePalette(CVIDPALETTE_KEEP_KEY);
            pMode->RenderCell(&aIcons[n], CLearnScene::X(n) + nInset, CLearnScene::Y(n) + nDrop, rScreen, TRUE, 0);
        }
        pMode->UnlockBackSurface();
        benchmark::ClobberMemory();
    }
    for (CVidCell& icon : aIcons)
        icon.m_cResCell.Release();
    frame.m_cResCell.Release();
    state.SetItemsProcessed(state.iterations() * LEARNBENCH_TOGGLES);
}
BENCHMARK(BM_LearnSpellCellsAlone)->Unit(benchmark::kMicrosecond);

} // namespace
