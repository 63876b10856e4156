// 100 dragons of nine pieces (a 3 x 3 grid of 32 x 32 run-length frames, one FX pass each)
// and 100 single-cell monsters of the split-file family (64 x 96) drawn through their
// animation's Render into the area viewport at 32 bits, each beside the plain cell blits of
// the same frames straight onto the back surface: the difference is the cost of the FX
// passes. Items are creatures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType1000A.h"
#include "Tarsen/animations/CGameAnimationType7000A.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

// Compares Render with bare cell blits for two kinds of monster, one built of nine cells and one
// of a single cell. The fixture generates the frames, loads them as override files and creates
// both herds, whichever is measured. RenderAll and BlitAll hold the timed loops and pick the herd
// by a flag; the four registered functions only choose the pair. As both loops use the same
// creatures and positions, a kind's two times can be set side by side.
constexpr int CREATURES = 100;
const BYTE COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// A frame of w x h run-length coded around an ellipse, its centre given, in nCycles cycles.
fixtures::Bytes Frame(int nWidth, int nHeight, int nCx, int nCy, uint8_t nShade, int nCycles, const char* pszSignature)
{
    fixtures::BamLayout layout;
    layout.sSignature = pszSignature;
    layout.nTransparent = 0;
    layout.aPalette = fixtures::RampPalette();
    // Entry 0 is the transparent index set above, so this green marks the pixels outside the
    // shape.
    layout.aPalette[0] = 0x00FF00;
    fixtures::BamFrame frame{nWidth, nHeight, nCx, nCy, {}, true};
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const int dx = (x - nWidth / 2) * 2, dy = (y - nHeight / 2) * 2;
            // The limit depends on the width alone, which makes a disc: about 15 pixels in radius
            // for a 32 x 32 frame and 30 for 64 x 96, where only rows 18 to 78 hold any shape.
            const bool bIn = dx * dx + dy * dy < nWidth * nWidth * 9 / 10;
            // Shades stay between 20 and 219 (the last dragon piece starts at 180 and adds up to
            // 39), so they fit a byte and never fall on the transparent 0.
            frame.aPixels.push_back(bIn ? (uint8_t)(nShade + (x + y) % 40) : 0);
        }
    layout.aFrames.push_back(frame);
    // Each cycle holds the single frame 0, so whichever cycle an animation selects shows the same
    // picture.
    for (int c = 0; c < nCycles; ++c)
        layout.aCycles.push_back({0});
    return fixtures::WriteBam(layout);
}

class CBenchMonsters {
public:
    CBenchMonsters() : m_video(32)
    {
        if (!m_video.Ok())
            return;
        AddGameAndCursor(GameApp(m_video));
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
        // Stores each picture under two extensions, alike but for the signature.
        auto add = [&](const std::string& sName, int w, int h, int cx, int cy, uint8_t nShade, int nCycles) {
            aFiles.emplace_back(sName + ".BAM", Frame(w, h, cx, cy, nShade, nCycles, "BAM "));
            aFiles.emplace_back(sName + ".BAH", Frame(w, h, cx, cy, nShade, nCycles, "BAH "));
        };
        // The nine pieces share one drawing position, and their centres spread them out: 48, 16
        // and -16 across, 96, 64 and 32 down. Together they cover 96 x 96 pixels, from 48 left to
        // 48 right of the point and up from it. Nine names per piece, MDR12100 to MDR12908, make
        // 81 pictures.
        for (int i = 0; i < 9; ++i)
            for (int d = 0; d <= 8; ++d)
                add("MDR12" + std::to_string(i + 1) + "0" + std::to_string(d), 32, 32, 48 - 32 * (i % 3),
                    96 - 32 * (i / 3), (uint8_t)(20 + 20 * i), 27);
        add("MTROG1", 64, 96, 32, 90, 100, 27);
        aFiles.emplace_back("FIELD.WED", fixtures::WriteTileDefinition(
                                             fixtures::SingleLayer(fixtures::PlainLayer(13, 10, "NOSUCH"))));
        if (!LoadOverride(m_video, aFiles))
            return;
        m_pWED = dynamic_cast<CResWED*>(m_video.App().cDimm.GetResObject(CResRef("FIELD"), 1001, FALSE));
        if (m_pWED == nullptr || m_pWED->Demand() == nullptr)
            return;
        m_viewport.AttachWED(m_pWED, 0, 1);
        m_viewport.SetViewportRect(RECT{0, 0, 800, 600});
        for (int i = 0; i < CREATURES; ++i) {
            m_apDragons.emplace_back(CGameAnimationType::Create(0x1200, COLORS, (WORD)(i % 16)));
            m_apTrolls.emplace_back(CGameAnimationType::Create(0x7F00, COLORS, (WORD)(i % 16)));
        }
        // Reached only when every step above succeeded; an early return leaves it FALSE and the
        // herds empty.
        m_bOk = TRUE;
    }
    ~CBenchMonsters()
    {
        // The creatures go before the viewport lets go of the area definition, and the definition
        // goes back to the application last.
        m_apDragons.clear();
        m_apTrolls.clear();
        m_viewport.DetachWED();
        if (m_pWED != nullptr) {
            m_pWED->Release();
            m_video.App().cDimm.ReleaseResObject(m_pWED);
        }
    }
    // 73 shares no factor with 680, nor 37 with 460, so the 100 creatures get 100 different
    // columns and rows. i = 10 gives (110, 480).
    static POINT Position(int i) { return POINT{60 + (i * 73) % 680, 110 + (i * 37) % 460}; }

    CVideoFixture m_video;
    CResWED* m_pWED = nullptr;
    COrvanith m_viewport;
    std::vector<std::unique_ptr<CGameAnimationType>> m_apDragons;
    std::vector<std::unique_ptr<CGameAnimationType>> m_apTrolls;
    BOOL m_bOk = FALSE;
};

void RenderAll(benchmark::State& state, bool bDragons)
{
    CBenchMonsters bench;
    if (!bench.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    // Both herds have the same element type, so one loop serves either; the reference is needed
    // because unique_ptr vectors cannot be copied.
    auto& apCreatures = bDragons ? bench.m_apDragons : bench.m_apTrolls;
    CVidOrv& mode = bench.m_video.Mode();
    const RECT rFx{0, 0, 128, 128};
    const POINT ptReference{64, 100};
    for (auto _ : state) {
        for (int i = 0; i < CREATURES; ++i) {
            const POINT pt = CBenchMonsters::Position(i);
            const RECT rWalls{pt.x - 64, pt.y - 100, pt.x + 64, pt.y + 28};
            apCreatures[(size_t)i]->Render(&bench.m_viewport, &mode, CVIDORV_SURFACE_BACK, rFx, pt, ptReference, 0,
                                           0xFFFFFF, rWalls, FALSE, FALSE, 0, 0);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CREATURES);
}

// The anchor: the same frames of every creature blitted straight onto the back surface.
void BlitAll(benchmark::State& state, bool bDragons)
{
    CBenchMonsters bench;
    if (!bench.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    auto& apCreatures = bDragons ? bench.m_apDragons : bench.m_apTrolls;
    CVidOrv& mode = bench.m_video.Mode();
    const RECT rScreen{0, 0, 800, 600};
    // Must agree with the number of cells behind m_currentVidCell, which is indexed below as an
    // array: nine for a dragon, one for the other kind.
    const int nPieces = bDragons ? 9 : 1;
    for (auto _ : state) {
        mode.LockBackSurface(rScreen);
        for (int i = 0; i < CREATURES; ++i) {
            const POINT pt = CBenchMonsters::Position(i);
            CVidCell* pCells = apCreatures[(size_t)i]->m_currentVidCell;
            for (int k = 0; k < nPieces; ++k)
                mode.RenderCell(&pCells[k], pt.x, pt.y, rScreen, FALSE, 0);
        }
        mode.UnlockBackSurface();
        benchmark::ClobberMemory();
    }
    // Items are creatures, so a dragon's time covers nine blits.
    state.SetItemsProcessed(state.iterations() * CREATURES);
}

void BM_DragonRender(benchmark::State& state)
{
    RenderAll(state, true);
}
// Half the frames of the single-cell pair, for nine times the cells: 100 x 100 x 9 = 90,000
// against 200 x 100 = 20,000. A benchmark and its anchor should keep equal counts.
BENCHMARK(BM_DragonRender)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_DragonPlainBlits(benchmark::State& state)
{
    BlitAll(state, true);
}
BENCHMARK(BM_DragonPlainBlits)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_SplitFileMonsterRender(benchmark::State& state)
{
    RenderAll(state, false);
}
BENCHMARK(BM_SplitFileMonsterRender)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_SplitFileMonsterPlainBlits(benchmark::State& state)
{
    BlitAll(state, false);
}
BENCHMARK(BM_SplitFileMonsterPlainBlits)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
