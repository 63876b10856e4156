// 100 special figures wearing all four layers (body, weapon, shield and helmet over their
// shadow) and 100 armed monsters with a weapon drawn through their animation's Render into
// the area viewport at 32 bits, each beside the plain cell blits of the same frames straight
// onto the back surface: the difference is the cost of the FX passes. Items are figures.
// Then SetSequence with SetDirection on each family, in calls, beside a plain look-up of the
// same (sequence, direction) pairs in a prepared table.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/animations/CGameAnimationType5000B.h"
#include "Tarsen/animations/CGameAnimationTypeE000.h"
#include "Tarsen/animations/CGameAnimationTypeF000.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

// Builds a scene of figures and monsters from art written on the spot, then times that scene by
// several routes. Each benchmark makes its own CBenchFigures before the timed loop, so setup is
// not measured, and tests m_bOk before touching a figure, because a failed setup may leave the
// vectors empty. RenderAll and BlitAll walk the same figures at the same Position values, which
// makes their times comparable. The sequence benchmarks drive figure 0 alone, with the same index
// arithmetic as the table look-up.
constexpr int FIGURES = 100;
constexpr int SEQUENCE_CALLS = 100000;
const BYTE BODY_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};
const BYTE WEAPON_COLORS[7] = {20, 21, 22, 23, 24, 25, 26};
const BYTE SHIELD_COLORS[7] = {30, 31, 32, 33, 34, 35, 36};
const BYTE HELMET_COLORS[7] = {40, 41, 42, 43, 44, 45, 46};
const WORD MELEE[6] = {34, 33, 33, 0, 0, 0};
// What a figure does in a round: walk, stand, fight, cast, take a hit.
const WORD SEQUENCES[] = {CGameAnimationType::SEQ_WALK,   CGameAnimationType::SEQ_READY,
                          CGameAnimationType::SEQ_SLASH,  CGameAnimationType::SEQ_BACKSLASH,
                          CGameAnimationType::SEQ_JAB,    CGameAnimationType::SEQ_CAST,
                          CGameAnimationType::SEQ_DAMAGE, CGameAnimationType::SEQ_AWAKE};
constexpr int NUM_SEQUENCES = (int)(sizeof(SEQUENCES) / sizeof(SEQUENCES[0]));

using B = CGameAnimationType5000B;
using F000 = CGameAnimationTypeF000;
using E000 = CGameAnimationTypeE000;

// The west and east cells a one-handed weapon's figure asks for, and the shadow's
// mirror-ready cells.
std::vector<std::string> FigureSuffixes(bool bShadow)
{
    std::vector<std::string> a;
    // Each cell gives its plain name, one ending in E and, for the shadow, one ending in X: G1,
    // G1E, G1X. That makes 12 names for a layer and 18 for the shadow.
    for (const char* psz : {"G1", "W2", "CA", "A1", "A3", "A5"}) {
        a.push_back(psz);
        a.push_back(std::string(psz) + "E");
        if (bShadow)
            a.push_back(std::string(psz) + "X");
    }
    return a;
}

std::vector<std::string> MonsterSuffixes()
{
    std::vector<std::string> a;
    for (const E000::CellSlot& slot : E000::CELL_SLOTS) {
        a.push_back(slot.pszSuffix);
        a.push_back(std::string(slot.pszSuffix) + "E");
    }
    return a;
}

std::vector<std::string> MonsterWeaponNames(const char* pszPrefix, char chWeapon)
{
    std::vector<std::string> a;
    // These are whole cell names built by the class itself, not suffixes, so the caller pairs them
    // with an empty prefix.
    for (int i = 0; i < F000::NUM_CELLS; ++i)
        for (BOOL bEast : {FALSE, TRUE})
            a.push_back(F000::WeaponCellName(pszPrefix, chWeapon, i, bEast).Str());
    return a;
}

// Body, shadow and overlays of sizes a figure's art has; eight groups of eight cycles.
const fixtures::AnimationCells s_aFigureCells[] = {
    {"UDRZ1", FigureSuffixes(false), 64, 2, 48, 80, 24, 72, 0x40},
    {"CSHD", FigureSuffixes(true), 64, 2, 48, 16, 24, 8, 0x10},
    {"WPMSW", FigureSuffixes(false), 64, 2, 64, 24, 32, 50, 0x80},
    {"WPMSH", FigureSuffixes(false), 64, 2, 32, 40, 16, 50, 0xA0},
    {"WPMHL", FigureSuffixes(false), 64, 2, 24, 24, 12, 80, 0xC0},
};

class CBenchFigures {
public:
    CBenchFigures() : m_video(32)
    {
        if (!m_video.Ok())
            return;
        m_nSpriteMirror = g_nSpriteMirror;
        // East cells of their own: the figures draw unmirrored in every facing.
        g_nSpriteMirror = 0;
        AddGameAndCursor(GameApp(m_video));
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
        auto add = [&](const fixtures::AnimationCells& cells) {
            for (auto& file : fixtures::WriteAnimationCells(cells))
                aFiles.push_back(std::move(file));
        };
        for (const fixtures::AnimationCells& cells : s_aFigureCells)
            add(cells);
        add({"MSKA", MonsterSuffixes(), 8, 3, 48, 80, 24, 72, 0x50});
        add({"", MonsterWeaponNames("MSKA", 'M'), 8, 3, 64, 24, 32, 50, 0x90});
        aFiles.emplace_back("MPALETTE.BMP", fixtures::WriteColorRanges(64, 200));
        // 13 x 10 tiles of 64 pixels make 832 x 640, enough to cover the 800 x 600 viewport
        // rectangle. No tile set is written under NOSUCH: the field is there for the viewport to
        // attach to.
        aFiles.emplace_back("FIELD.WED", fixtures::WriteTileDefinition(
                                             fixtures::SingleLayer(fixtures::PlainLayer(13, 10, "NOSUCH"))));
        if (!LoadOverride(m_video, aFiles))
            return;
        // Set before the loop below creates the figures, so the written palette is already in
        // place when they take their colours.
        GameApp(m_video).m_pObjectGame->m_rgbMasterBitmap.m_cResBitmap.SetResRef(CResRef("MPALETTE"), TRUE, FALSE);
        m_pWED = dynamic_cast<CResWED*>(m_video.App().cDimm.GetResObject(CResRef("FIELD"), 1001, FALSE));
        if (m_pWED == nullptr || m_pWED->Demand() == nullptr)
            return;
        m_viewport.AttachWED(m_pWED, 0, 1);
        m_viewport.SetViewportRect(RECT{0, 0, 800, 600});
        for (int i = 0; i < FIGURES; ++i) {
            // Sixteen facings in turn, so figure 17 faces the same way as figure 1. Over 100
            // figures, directions 0 to 3 come up seven times and the others six.
            const WORD nDirection = (WORD)(i % 16);
            std::unique_ptr<B> pFigure(static_cast<B*>(CGameAnimationType::Create(0x5400, BODY_COLORS, nDirection)));
            pFigure->EquipShield("SH", SHIELD_COLORS);
            pFigure->EquipHelmet("HL", HELMET_COLORS);
            pFigure->EquipWeapon("SW", WEAPON_COLORS, 0, MELEE);
            // Odd figures get TRUE and even ones FALSE, so the scene holds 50 of each setting.
            pFigure->m_bWeaponInFront = i % 2;
            pFigure->SetSequence(CGameAnimationType::SEQ_READY);
            m_apFigures.push_back(std::move(pFigure));
            std::unique_ptr<F000> pMonster(
                static_cast<F000*>(CGameAnimationType::Create(0xF000, BODY_COLORS, nDirection)));
            pMonster->EquipWeapon("MS", WEAPON_COLORS, 0, MELEE);
            m_apMonsters.push_back(std::move(pMonster));
        }
        // Figure 0's helmet and monster 0's weapon stand for the rest: all are equipped from the
        // same cells, so one sample shows whether the art was found.
        m_bOk = m_apFigures.front()->m_aLayers[B::LAYER_HELMET].m_current != nullptr &&
                m_apMonsters.front()->IsWeaponDrawn();
    }
    ~CBenchFigures()
    {
        // The figures go first, while the display and the viewport still exist. The viewport then
        // lets go of the field before the field is released, Release answering Demand and
        // ReleaseResObject answering GetResObject.
        m_apFigures.clear();
        m_apMonsters.clear();
        m_viewport.DetachWED();
        if (m_pWED != nullptr) {
            m_pWED->Release();
            m_video.App().cDimm.ReleaseResObject(m_pWED);
        }
        g_nSpriteMirror = m_nSpriteMirror;
    }
    // Scatters the figures by remainders, the same in each run: figure 10 stands at (140, 480).
    // With x from 70 to 729 and y from 110 to 569, a box reaching 64 left and right, 100 up and 28
    // down stays inside 800 x 600.
    static POINT Position(int i) { return POINT{70 + (i * 73) % 660, 110 + (i * 37) % 460}; }

    // The cells a plain blit draws for figure i: those Render draws, in its order.
    int Cells(bool bFigures, int i, CVidCell* apCells[5])
    {
        if (bFigures) {
            B& figure = *m_apFigures[(size_t)i];
            // The shadow takes slot 0 and so is blitted first, under the layers. GetDrawOrder
            // fills the slots from 1 and its count leaves the shadow out, hence the 1 added: four
            // layers give 5, the full size of the array.
            apCells[0] = figure.m_aLayers[B::LAYER_SHADOW].m_current;
            return 1 + figure.GetDrawOrder(apCells + 1);
        }
        F000& monster = *m_apMonsters[(size_t)i];
        apCells[0] = monster.m_currentVidCell;
        apCells[1] = monster.m_currentVidCellWeapon;
        return 2;
    }
    CGameAnimationType& Figure(bool bFigures, int i)
    {
        // References to B and F000 have no common type in a conditional expression, so one arm is
        // cast to the base and the other converts to it. The index is not checked: i must be below
        // FIGURES and the setup complete.
        return bFigures ? static_cast<CGameAnimationType&>(*m_apFigures[(size_t)i]) : *m_apMonsters[(size_t)i];
    }

    // Declared first, so it is built before the viewport and the figures and destroyed after them.
    CVideoFixture m_video;
    CResWED* m_pWED = nullptr;
    COrvanith m_viewport;
    std::vector<std::unique_ptr<B>> m_apFigures;
    std::vector<std::unique_ptr<F000>> m_apMonsters;
    int m_nSpriteMirror = 0;
    BOOL m_bOk = FALSE;
};

void RenderAll(benchmark::State& state, bool bFigures)
{
    CBenchFigures bench;
    if (!bench.m_bOk) {
        state.SkipWithError("no headless display or no cells");
        return;
    }
    CVidOrv& mode = bench.m_video.Mode();
    // The FX box puts the figure's position at (64, 100) inside it. rWalls is the same box carried
    // to the figure's place: for figure 0 at (70, 110) it runs from (6, 10) to (134, 138).
    const RECT rFx{0, 0, 128, 128};
    const POINT ptReference{64, 100};
    for (auto _ : state) {
        for (int i = 0; i < FIGURES; ++i) {
            const POINT pt = CBenchFigures::Position(i);
            const RECT rWalls{pt.x - 64, pt.y - 100, pt.x + 64, pt.y + 28};
            bench.Figure(bFigures, i).Render(&bench.m_viewport, &mode, CVIDORV_SURFACE_BACK, rFx, pt, ptReference,
                                             0, 0xFFFFFF, rWalls, FALSE, FALSE, 0, 0);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * FIGURES);
}

// The anchor: the same frames of every figure blitted straight onto the back surface.
void BlitAll(benchmark::State& state, bool bFigures)
{
    CBenchFigures bench;
    if (!bench.m_bOk) {
        state.SkipWithError("no headless display or no cells");
        return;
    }
    CVidOrv& mode = bench.m_video.Mode();
    const RECT rScreen{0, 0, 800, 600};
    for (auto _ : state) {
        // One lock serves all 100 figures of a frame and is held around their RenderCell calls, so
        // its cost is shared among them.
        mode.LockBackSurface(rScreen);
        for (int i = 0; i < FIGURES; ++i) {
            const POINT pt = CBenchFigures::Position(i);
            CVidCell* apCells[5];
            const int nCells = bench.Cells(bFigures, i, apCells);
            for (int k = 0; k < nCells; ++k)
                mode.RenderCell(apCells[k], pt.x, pt.y, rScreen, FALSE, 0);
        }
        mode.UnlockBackSurface();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * FIGURES);
}

void BM_SpecialFigureRender(benchmark::State& state)
{
    RenderAll(state, true);
}
BENCHMARK(BM_SpecialFigureRender)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_SpecialFigurePlainBlits(benchmark::State& state)
{
    BlitAll(state, true);
}
BENCHMARK(BM_SpecialFigurePlainBlits)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_ArmedMonsterRender(benchmark::State& state)
{
    RenderAll(state, false);
}
BENCHMARK(BM_ArmedMonsterRender)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_ArmedMonsterPlainBlits(benchmark::State& state)
{
    BlitAll(state, false);
}
BENCHMARK(BM_ArmedMonsterPlainBlits)->Unit(benchmark::kMicrosecond)->Iterations(100);

void SequenceAndDirection(benchmark::State& state, bool bFigures)
{
    CBenchFigures bench;
    // The return matters: after a failed setup Figure could index an empty vector.
    if (!bench.m_bOk) {
        state.SkipWithError("no headless display or no cells");
        return;
    }
    CGameAnimationType& figure = bench.Figure(bFigures, 0);
    int i = 0;
    for (auto _ : state) {
        // SetSequence comes before SetDirection, the order in which the look-up table is filled
        // too. A step of 7 shares no factor with 16, so all facings occur, but the pairs repeat
        // every 16 calls: sequence 0 meets directions 0 and 8, sequence 1 meets 7 and 15.
        benchmark::DoNotOptimize(figure.SetSequence(SEQUENCES[i % NUM_SEQUENCES]));
        figure.SetDirection((WORD)((i * 7) % 16));
        ++i;
    }
    benchmark::DoNotOptimize(figure.m_currentVidCell);
    state.SetItemsProcessed(state.iterations());
}

void BM_SpecialFigureSequenceAndDirection(benchmark::State& state)
{
    SequenceAndDirection(state, true);
}
BENCHMARK(BM_SpecialFigureSequenceAndDirection)->Unit(benchmark::kNanosecond)->Iterations(SEQUENCE_CALLS);

void BM_ArmedMonsterSequenceAndDirection(benchmark::State& state)
{
    SequenceAndDirection(state, false);
}
BENCHMARK(BM_ArmedMonsterSequenceAndDirection)->Unit(benchmark::kNanosecond)->Iterations(SEQUENCE_CALLS);

// The anchor: the (cell, cycle, mirror, returned sequence) of every pair worked out once
// by the family, then read back from the table in the same order of calls.
void BM_SequenceTableLookup(benchmark::State& state)
{
    CBenchFigures bench;
    if (!bench.m_bOk) {
        state.SkipWithError("no headless display or no cells");
        return;
    }
    struct Entry {
        CVidCell* pCell;
        WORD nCycle;
        BOOL bMirrored;
        WORD nSequence;
    };
    CGameAnimationType& figure = bench.Figure(true, 0);
    std::vector<Entry> aTable((size_t)NUM_SEQUENCES * 16);
    for (int s = 0; s < NUM_SEQUENCES; ++s)
        for (WORD d = 0; d < 16; ++d) {
            // The returned sequence is kept at once, while the cell and cycle are read after
            // SetDirection, which may change them. The cell is dereferenced untested, so each pair
            // must leave the figure with one.
            const WORD nResult = figure.SetSequence(SEQUENCES[s]);
            figure.SetDirection(d);
            // One row of 16 directions for each sequence: sequence 3 with direction 5 is entry 53.
            // The timed loop reaches it at i = 3, since 21 % 16 is 5.
            aTable[(size_t)s * 16 + d] =
                Entry{figure.m_currentVidCell, figure.m_currentVidCell->m_nCurrentSequence, figure.IsMirrored(),
                      nResult};
        }
    Entry current{};
    int i = 0;
    for (auto _ : state) {
        current = aTable[(size_t)(i % NUM_SEQUENCES) * 16 + (size_t)((i * 7) % 16)];
        benchmark::DoNotOptimize(current);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SequenceTableLookup)->Unit(benchmark::kNanosecond)->Iterations(SEQUENCE_CALLS);

} // namespace
