// A panel of 20 buttons with text, repainted whole and with one button invalidated, beside
// the same 20 frames and texts drawn straight into the locked back surface (µs per frame).
// The world screen's party panel (6 portraits of a party of 6, 6 hit-point bars): a full
// redraw, and the steady tick in which only the bars follow their members, beside
// SDL_BlitSurface of the same area.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "fixtures/FontWriter.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PanelWriter.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

constexpr int BENCH_BUTTONS = 20;

// The range 0-99 covers the 20 button ids with room to spare; raising BENCH_BUTTONS past 100 would
// need a wider row.
const CGameControlRow s_aRows[] = {{"BENCHUI", 0, 0, 0, 99, &BuildGameControl<CUIControlButton>}};

// Three run-length frames in flat colours 10 to 12, in one cycle. The button lines name them as 0
// 1 2. The party panel uses the same cell for its portraits, although its buttons are 40 x 50.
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
    // Four columns 190 apart and five rows 60 apart. Button 7 is in column 3, row 1, at x = 20 +
    // 570 = 590 and y = 20 + 60 = 80.
    for (int i = 0; i < BENCH_BUTTONS; ++i)
        sText += "button " + std::to_string(i) + " " + std::to_string(20 + (i % 4) * 190) + " " +
                 std::to_string(20 + (i / 4) * 60) + " 150 40 BBUTTON 0 0 1 2\n";
    fixtures::PanelFile file;
    fixtures::ParsePanelDescription(sText, file);
    return fixtures::WritePanelFile(file);
}

// Loads the button panel for one benchmark and gives the buttons their texts. A caller must test
// m_bOk before touching m_manager's panel, and the fixture has to outlive this object.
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
        // Registered before Load, which needs a builder for the button ids, and taken out in the
        // destructor so that the next run can add the same array again.
        AddGameControlRows(s_aRows, 1);
        m_manager.Load(nullptr, CResRef("BENCHUI"), FALSE);
        m_bOk = m_bOk && m_manager.m_bLoaded;
        // When loading failed the loop walks an empty vector, so GetPanel(0) is not called. The
        // texts come after Load because the buttons do not exist earlier.
        for (CUIControlBase* pControl : m_bOk ? m_manager.GetPanel(0)->GetControls() : std::vector<CUIControlBase*>())
            static_cast<CUIControlButton*>(pControl)->SetText("Button " + CString(std::to_string(pControl->m_nID)));
    }
    ~CBenchPanels() { RemoveGameControlRows(s_aRows); }

    BOOL m_bOk = FALSE;
    CUIManager m_manager;
};

void BM_PanelRepaintedWhole(benchmark::State& state)
{
    // The benchmark argument is the screen depth, 16 or 32 bits. Fixture, panel and texts are set
    // up outside the timed loop.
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
        // Without this the second pass would have nothing marked for repainting, and the loop
        // would time an idle Render.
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
    // Looked up once, so that the timed loop holds just the invalidation and the redraw it causes.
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
        // A single lock spans the 20 buttons, so the cost left is that of the frames and texts
        // themselves.
        mode.LockBackSurface(rScreen);
        for (CUIControlBase* pControl : panels.m_manager.GetPanel(0)->GetControls()) {
            auto* pButton = static_cast<CUIControlButton*>(pControl);
            // Demand and Release bracket the use of the cell's data: the palette step and the draw
            // must both stay between them.
            pButton->m_cCell.m_cResCell.Demand();
            pButton->m_cCell.RealizePalette(1);
            // No frame is chosen here; the cell is drawn with the frame its button currently
            // holds.
            mode.RenderCell(&pButton->m_cCell, pButton->m_nX, pButton->m_nY, rScreen, TRUE, 0);
            pButton->m_cCell.m_cResCell.Release();
            // The text is placed at a fixed offset, 40 right and 25 down inside the 150 x 40
            // button, so no layout work is measured.
            mode.TextOut(&pButton->m_font, pButton->GetLine(0), pButton->m_nX + 40, pButton->m_nY + 25, rScreen, 0,
                         FALSE);
        }
        mode.UnlockBackSurface();
    }
}

// The sample's party panel: portraits 0-5 and bars 50-55, through the game's own classes.
constexpr int BENCH_MEMBERS = 6;
// Screen coordinates of the part of the panel in use, 270 x 60. The last portrait starts at 5 + 44
// * 5 = 225 and ends at 265; the bars end at 433 + 59 = 492. Moving the panel or its controls
// means changing this as well.
const RECT BENCH_PARTY_AREA{0, 433, 270, 493};

// Control positions are relative to the panel, which sits at y = 433. A portrait covers rows 4 to
// 53 and its bar rows 55 to 58, and steps of 44 leave 4 pixels between members.
fixtures::Bytes PartyPanels()
{
    std::string sText = "panel 1 0 433 800 60\n";
    for (int i = 0; i < BENCH_MEMBERS; ++i) {
        const std::string sX = std::to_string(5 + 44 * i);
        sText += "button " + std::to_string(i) + " " + sX + " 4 40 50 BBUTTON 0 0 1 2\n";
        sText += "button " + std::to_string(50 + i) + " " + sX + " 55 40 4 BBAR 0 0 0 0\n";
    }
    fixtures::PanelFile file;
    fixtures::ParsePanelDescription(sText, file);
    return fixtures::WritePanelFile(file);
}

// Five flat colours, 40 to 44, each in a cycle of its own, so the colour is picked by the cycle
// number and the frame number is 0 in each cycle.
fixtures::Bytes BarCell()
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    layout.aPalette[0] = 0x00FF00;
    for (int s = 0; s < 5; ++s) {
        layout.aFrames.push_back({40, 4, 0, 0, std::vector<uint8_t>(40 * 4, (uint8_t)(40 + s)), true});
        layout.aCycles.push_back({(uint16_t)s});
    }
    return fixtures::WriteBam(layout);
}

// Builds a party of six in the game and then loads the panel that shows it. It registers no rows
// of its own, and so needs no destructor to remove them.
struct CBenchParty {
    explicit CBenchParty(CVideoFixture& video)
    {
        CTarsenSarnic& app = GameApp(video);
        AddGameAndCursor(app);
        m_bOk = LoadOverride(video, {{"GUIW08.SNU", PartyPanels()},
                                     {"BBUTTON.BAM", ButtonCell()},
                                     {"BBAR.BAM", BarCell()}});
        COrvGame& game = *app.GetObjectGame();
        CGameSprite::s_nConstructionYield = 0;
        // Does nothing if the override failed to load, and stops at the first sprite that cannot
        // be added.
        for (int i = 0; i < BENCH_MEMBERS && m_bOk; ++i) {
            auto* pSprite = new CGameSprite;
            // Add fills in the sprite's id, which is put into the party below. On failure the
            // sprite was not taken over, so it is deleted here; on success it stays with the game.
            if (game.GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
                delete pSprite;
                m_bOk = FALSE;
                break;
            }
            // Hit points run 10, 13, 16, 19, 22, 25 out of 30, so the six bars differ and none is
            // empty or full.
            pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, (WORD)(10 + 3 * i));
            pSprite->m_derivedStats.m_nMaxHitPoints = 30;
            // Appends at the current count and raises it, so the members keep the order in which
            // they were made.
            game.m_aCharacterIds[game.m_nCharacters++] = pSprite->GetId();
        }
        m_manager.Load(nullptr, CResRef("GUIW08"), FALSE);
        // Panel 1 is checked for null here because the steady tick uses it without another test.
        m_bOk = m_bOk && m_manager.m_bLoaded && m_manager.GetPanel(1) != nullptr;
    }

    BOOL m_bOk = FALSE;
    CUIManager m_manager;
};

void BM_PartyPanelRedrawnWhole(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    CBenchParty party(video);
    if (!party.m_bOk) {
        state.SkipWithError("the party panel did not load");
        return;
    }
    for (auto _ : state) {
        party.m_manager.InvalidateRect(nullptr);
        party.m_manager.Render();
    }
}

// Each tick every bar is asked; half of them read their member and redraw.
void BM_PartyPanelSteadyTick(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    CBenchParty party(video);
    if (!party.m_bOk) {
        state.SkipWithError("the party panel did not load");
        return;
    }
    // One full draw before timing, so that the loop pays just for what the bars themselves ask to
    // have redrawn.
    party.m_manager.InvalidateRect(nullptr);
    party.m_manager.Render();
    CUIPanel* pPanel = party.m_manager.GetPanel(1);
    for (auto _ : state) {
        // Nothing else advances the update count here, so the loop does it by hand, one step per
        // simulated tick.
        ++video.App().m_nUpdateCount;
        // Calls the bars directly, without mouse input. The constant plus 0 to 5 has to match the
        // ids 50 to 55 written by PartyPanels().
        for (int i = 0; i < BENCH_MEMBERS; ++i)
            pPanel->GetControl(CUICONTROLBUTTONPORTRAITHITPOINTS_FIRST_ID + i)->OnMouseHover(0);
        party.m_manager.Render();
    }
}

// The anchor: one blit of the party panel's area between two surfaces of the screen's depth.
void BM_PartyAreaSdlBlit(benchmark::State& state)
{
    const int nBpp = (int)state.range(0);
    const int w = BENCH_PARTY_AREA.right - BENCH_PARTY_AREA.left, h = BENCH_PARTY_AREA.bottom - BENCH_PARTY_AREA.top;
    // Source and destination share one format, so the blit converts nothing and amounts to a copy
    // of 270 x 60 pixels.
    const Uint32 nFormat = nBpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_XRGB8888;
    SDL_Surface* pSource = SDL_CreateRGBSurfaceWithFormat(0, w, h, nBpp, nFormat);
    SDL_Surface* pDest = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, nBpp, nFormat);
    if (pSource == nullptr || pDest == nullptr) {
        state.SkipWithError("no surfaces");
        // Either pointer may be null here; SDL_FreeSurface accepts that, so both can be passed
        // without a test.
        SDL_FreeSurface(pSource);
        SDL_FreeSurface(pDest);
        return;
    }
    SDL_FillRect(pSource, nullptr, 0x1234);
    for (auto _ : state) {
        // Built anew in each pass because SDL_BlitSurface writes the clipped rectangle back into
        // it.
        SDL_Rect rDest{BENCH_PARTY_AREA.left, BENCH_PARTY_AREA.top, w, h};
        SDL_BlitSurface(pSource, nullptr, pDest, &rDest);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(pSource);
    SDL_FreeSurface(pDest);
}

} // namespace

// The arguments are bits per pixel and arrive as state.range(0); the drawing benchmarks and the
// blit run at the same two depths so their times can be paired.
BENCHMARK(BM_PartyPanelRedrawnWhole)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartyPanelSteadyTick)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartyAreaSdlBlit)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelRepaintedWhole)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelOneButtonInvalidated)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesAndTextsDirect)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
