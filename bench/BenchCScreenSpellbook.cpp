// The spellbook's main panel redrawn whole with 24 memorised spells showing their icons, and
// the same with the flash running on a slot (µs per frame), beside SDL_BlitSurface of the
// slots' area between two surfaces of the screen's depth.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIManager.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PanelWriter.h"
#include "support/GameApp.h"
#include "support/TestPaths.h"
#include "support/VideoOverride.h"

namespace {

constexpr int BENCH_SLOTS = CSCREENSPELLBOOK_SLOTS;
constexpr int BENCH_WIZARD_INDEX = 6;
// Counted from 1, while the bits of the class mask count from 0: 11 becomes 1u << 10, or 0x400, in
// the constructor below.
constexpr BYTE BENCH_WIZARD = 11;
// The slots of the sample layout: three rows of eight from (80, 140), 82 by 62 apart.
const RECT BENCH_SLOT_AREA{80, 140, 80 + 8 * 82, 140 + 3 * 62};

// Pads to two digits, so 7 gives SPWI107 and 12 gives SPWI112. With the one-letter suffix of the
// icon names that makes eight characters, which holds for n below 100.
std::string BenchSpellName(int n)
{
    return "SPWI1" + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// Builds an animation of square frames, each filled with a single palette index that rises by one
// per frame, and one cycle that plays them in order. BenchCell(3, 40, 10) gives three 40 x 40
// frames of indexes 10, 11 and 12, centred at (20, 20).
fixtures::Bytes BenchCell(int nFrames, int nSide, uint8_t nIndex)
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    // The cells made here use indexes from 10 up, so none of them is filled with this entry.
    layout.aPalette[0] = 0x00FF00;
    std::vector<uint16_t> aCycle;
    for (int f = 0; f < nFrames; ++f) {
        layout.aFrames.push_back({(uint16_t)nSide, (uint16_t)nSide, (int16_t)(nSide / 2), (int16_t)(nSide / 2),
                                  std::vector<uint8_t>((size_t)nSide * nSide, (uint8_t)(nIndex + f)), true});
        aCycle.push_back((uint16_t)f);
    }
    layout.aCycles = {aCycle};
    return fixtures::WriteBam(layout);
}

// Puts together everything the book reads, in the order it needs: the override files, then the
// game, then a character with spells, and last the screen itself. A benchmark must check m_bOk
// before it draws. Declare it after the video fixture, so that it is destroyed first.
struct CBenchSpellbook {
    explicit CBenchSpellbook(CVideoFixture& video)
    {
        CTarsenSarnic& app = GameApp(video);
        std::string sPanels, sList = "2DA V1.0\n0\n BARD CLERIC DRUID PALADIN RANGER SORCERER WIZARD RESREF\n";
        fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUISPL08.panels", sPanels);
        fixtures::PanelFile panels;
        fixtures::ParsePanelDescription(sPanels, panels);
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles = {
            {"GUISPL.SNU", fixtures::WritePanelFile(panels)},
            {"GUIBUTT.BAM", BenchCell(3, 40, 10)},
            {"FLASH.BAM", BenchCell(6, 40, 60)},
        };
        for (int n = 0; n < BENCH_SLOTS; ++n) {
            aFiles.push_back({BenchSpellName(n) + "C.BAM", BenchCell(1, 30, (uint8_t)(100 + n))});
            fixtures::AbilityFile spell;
            spell.bSpell = true;
            spell.spell.nLevel = 1;
            spell.spell.sIcon = BenchSpellName(n) + "A";
            aFiles.push_back({BenchSpellName(n) + ".SPL", fixtures::WriteAbilityFile(spell)});
            // The row label is the spell's number, followed by a 0 for each class from BARD to
            // SORCERER, a 1 for WIZARD and the spell's name.
            sList += std::to_string(n) + " 0 0 0 0 0 0 1 " + BenchSpellName(n) + "\n";
        }
        aFiles.push_back({"LISTSPLL.2DA", fixtures::Bytes(sList.begin(), sList.end())});
        m_bOk = LoadOverride(video, aFiles);
        AddGameAndCursor(app);
        COrvGame& game = *app.GetObjectGame();
        auto* pSprite = new CGameSprite;
        // If the array refuses the sprite, it is still ours to delete. The early return also
        // leaves the application without a spellbook screen, and m_bOk tells the benchmark to
        // skip.
        if (game.GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
            delete pSprite;
            m_bOk = FALSE;
            return;
        }
        pSprite->m_typeAI.m_dwClassMask = 1u << (BENCH_WIZARD - 1);
        // The number given first is the one that labels the spell's row in LISTSPLL.2DA, so the
        // two loops must count alike.
        for (int n = 0; n < BENCH_SLOTS; ++n)
            pSprite->m_spells[BENCH_WIZARD_INDEX].Add((DWORD)n, 0, 1, 1, 0);
        // Stores the id at the current count and then raises the count. In a game that has no
        // characters yet this is index 0, the one passed to SelectCharacter below.
        game.m_aCharacterIds[game.m_nCharacters++] = pSprite->GetId();
        app.m_pScreenSpellbook = &book;
        book.OnInitialize();
        book.SelectCharacter(0);
        CUIPanel* pMain = book.m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
        // Checks the slot count as well as the panels: with fewer memorised spells the benchmark
        // would time a lighter page without any sign of it.
        m_bOk = m_bOk && book.m_cUIManager.m_bLoaded && pMain != nullptr && book.m_nMemorizedSlots == BENCH_SLOTS;
    }
    ~CBenchSpellbook()
    {
        // The book is a member and dies with this object, so the application must not keep its
        // address. The application may itself be absent by now, hence the test.
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_pScreenSpellbook = nullptr;
    }

    BOOL m_bOk = FALSE;
    CScreenSpellbook book;
};

void BM_SpellbookRedrawnWhole(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    CBenchSpellbook bench(video);
    if (!bench.m_bOk) {
        state.SkipWithError("the spellbook did not load");
        return;
    }
    for (auto _ : state) {
        // Marks the whole screen for drawing before each frame, so every pass times a full redraw
        // and not just what changed since the last one.
        bench.book.m_cUIManager.InvalidateRect(nullptr);
        bench.book.m_cUIManager.Render();
    }
}
BENCHMARK(BM_SpellbookRedrawnWhole)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// The flash restarts on slot 0 whenever it ends, so that every frame draws it.
void BM_SpellbookRedrawnWithTheFlash(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    CBenchSpellbook bench(video);
    if (!bench.m_bOk) {
        state.SkipWithError("the spellbook did not load");
        return;
    }
    for (auto _ : state) {
        if (!bench.book.m_bFlashRunning)
            bench.book.StartFlash(0);
        bench.book.m_cUIManager.InvalidateRect(nullptr);
        bench.book.m_cUIManager.Render();
        // Ticks only after the frame is drawn, so a flash started in this pass is seen before it
        // advances. If the tick ends it, the next pass starts it again.
        bench.book.FlashTick();
        bench.book.RunPendingRefresh();
    }
}
BENCHMARK(BM_SpellbookRedrawnWithTheFlash)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// The anchor: one blit of the slots' area between two surfaces of the screen's depth.
void BM_SpellbookSlotAreaSdlBlit(benchmark::State& state)
{
    const int nBpp = (int)state.range(0);
    // 8 columns of 82 make 656 pixels, and 3 rows of 62 make 186.
    const int w = BENCH_SLOT_AREA.right - BENCH_SLOT_AREA.left, h = BENCH_SLOT_AREA.bottom - BENCH_SLOT_AREA.top;
    const Uint32 nFormat = nBpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_XRGB8888;
    SDL_Surface* pSource = SDL_CreateRGBSurfaceWithFormat(0, w, h, nBpp, nFormat);
    SDL_Surface* pDest = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, nBpp, nFormat);
    if (pSource == nullptr || pDest == nullptr) {
        state.SkipWithError("no surfaces");
        // SDL_FreeSurface accepts null, so this is right whichever of the two could not be made.
        SDL_FreeSurface(pSource);
        SDL_FreeSurface(pDest);
        return;
    }
    SDL_FillRect(pSource, nullptr, 0x1234);
    // SDL writes the clipped rectangle back into rDest. The area ends at (736, 326), inside the
    // 800 x 600 target, so nothing is clipped and each pass copies the same pixels.
    SDL_Rect rDest{BENCH_SLOT_AREA.left, BENCH_SLOT_AREA.top, w, h};
    for (auto _ : state) {
        SDL_BlitSurface(pSource, nullptr, pDest, &rDest);
        benchmark::DoNotOptimize(pDest->pixels);
    }
    SDL_FreeSurface(pSource);
    SDL_FreeSurface(pDest);
}
BENCHMARK(BM_SpellbookSlotAreaSdlBlit)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
