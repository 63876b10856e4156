// 100 characters of four layers (body, weapon, shield, helmet; 64 x 96 run-length frames)
// drawn through the animation's Render into the area viewport at 32 bits, beside the four
// plain cell blits of the same frames straight onto the back surface: the difference is the
// cost of composing in the FX surface. Items are characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "support/CharacterCells.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

// Draws the same dressed characters at the same places in two ways, through Render and as bare
// cell blits. The fixture opens a 32-bit video mode, loads generated cell files and a small area
// definition, attaches that to a viewport and equips the characters. It sets m_bOk last, and both
// benchmarks test it before touching anything else. Set-up stays outside the timed loops.
constexpr int CHARACTERS = 100;
const BYTE COLORS[7] = {10, 11, 12, 13, 14, 15, 16};
const WORD MELEE[6] = {34, 33, 33, 0, 0, 0};

class CBenchCharacters {
public:
    CBenchCharacters() : m_video(32)
    {
        if (!m_video.Ok())
            return;
        AddGameAndCursor(GameApp(m_video));
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles = CharacterCellFiles();
        aFiles.emplace_back("FIELD.WED", fixtures::WriteTileDefinition(
                                             fixtures::SingleLayer(fixtures::PlainLayer(13, 10, "NOSUCH"))));
        if (!LoadOverride(m_video, aFiles))
            return;
        m_pWED = dynamic_cast<CResWED*>(m_video.App().cDimm.GetResObject(CResRef("FIELD"), 1001, FALSE));
        if (m_pWED == nullptr || m_pWED->Demand() == nullptr)
            return;
        m_viewport.AttachWED(m_pWED, 0, 1);
        m_viewport.SetViewportRect(RECT{0, 0, 800, 600});
        for (int i = 0; i < CHARACTERS; ++i) {
            // The cast is unchecked: 0x5000 has to be an id for which Create makes a
            // CGameAnimationType5000A.
            auto* p = static_cast<CGameAnimationType5000A*>(CGameAnimationType::Create(0x5000, COLORS, (WORD)(i % 16)));
            p->EquipWeapon("SW", COLORS, 0, MELEE);
            p->EquipShield("SH", COLORS);
            p->EquipHelmet("HL", COLORS);
            m_apCharacters.emplace_back(p);
        }
        m_bOk = TRUE;
    }
    ~CBenchCharacters()
    {
        // Taken down in the reverse of the set-up: the characters, then the viewport's hold on the
        // area definition, then the definition itself, while the application is still there to
        // take it back.
        m_apCharacters.clear();
        m_viewport.DetachWED();
        if (m_pWED != nullptr) {
            m_pWED->Release();
            m_video.App().cDimm.ReleaseResObject(m_pWED);
        }
    }
    // Scatters the characters over x 40 to 759 and y 100 to 579 without a random source; i = 10
    // gives (50, 470). 73 shares no factor with 720, nor 37 with 480, so no two of the 100 share a
    // column or a row.
    static POINT Position(int i) { return POINT{40 + (i * 73) % 720, 100 + (i * 37) % 480}; }

    // Declared first and so destroyed last, after the viewport and the characters.
    CVideoFixture m_video;
    CResWED* m_pWED = nullptr;
    COrvanith m_viewport;
    std::vector<std::unique_ptr<CGameAnimationType5000A>> m_apCharacters;
    BOOL m_bOk = FALSE;
};

void BM_CharacterRender(benchmark::State& state)
{
    CBenchCharacters bench;
    if (!bench.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    CVidOrv& mode = bench.m_video.Mode();
    const RECT rFx{0, 0, 128, 128};
    const POINT ptReference{64, 100};
    for (auto _ : state) {
        for (int i = 0; i < CHARACTERS; ++i) {
            const POINT pt = CBenchCharacters::Position(i);
            // The 128 x 128 FX rectangle moved so that its reference point (64, 100) falls on pt.
            // Character 0 at (40, 100) gets (-24, 0, 104, 128), partly off the left edge.
            const RECT rWalls{pt.x - 64, pt.y - 100, pt.x + 64, pt.y + 28};
            bench.m_apCharacters[(size_t)i]->Render(&bench.m_viewport, &mode, CVIDORV_SURFACE_BACK, rFx, pt,
                                                    ptReference, 0, 0xFFFFFF, rWalls, FALSE, FALSE, 0, 0);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CHARACTERS);
}
// The fixed count gives this benchmark and its anchor the same 200 frames, 20,000 characters each.
BENCHMARK(BM_CharacterRender)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The anchor: the same four frames of every character blitted straight onto the back surface.
void BM_CharacterPlainBlits(benchmark::State& state)
{
    CBenchCharacters bench;
    if (!bench.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    CVidOrv& mode = bench.m_video.Mode();
    const RECT rScreen{0, 0, 800, 600};
    for (auto _ : state) {
        // One lock serves all the blits of a frame, so its cost is spread over 100 characters.
        mode.LockBackSurface(rScreen);
        for (int i = 0; i < CHARACTERS; ++i) {
            CGameAnimationType5000A& c = *bench.m_apCharacters[(size_t)i];
            CVidCell* apCells[4] = {};
            // Fills apCells from the front in drawing order and returns how many entries are in
            // use; only those are blitted.
            const int n = c.GetDrawOrder(apCells);
            const POINT pt = CBenchCharacters::Position(i);
            for (int k = 0; k < n; ++k)
                mode.RenderCell(apCells[k], pt.x, pt.y, rScreen, FALSE, 0);
        }
        mode.UnlockBackSurface();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CHARACTERS);
}
BENCHMARK(BM_CharacterPlainBlits)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
