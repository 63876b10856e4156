// The inventory screen's frame with the sample's GUIINV panels and a member carrying a sword
// and a backpack of items, on the drawn area's headless 32-bit display: the whole screen
// redrawn (as on entering it or after a pop-up), and the steady state of a frame in which only
// the paperdoll and the pointer are redrawn; beside SDL_BlitSurface of the main panel's area.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/AnimationWriter.h"
#include "support/DrawnArea.h"
#include "support/InventoryScreenFixture.h"

namespace {

// Times the inventory screen's tick, the rebuilding of its paperdoll and the drawing of that
// paperdoll, with two plain SDL blits as yardsticks. One fixture writes the resources, loads the
// area, hooks the screen into the application and activates it; a second builds on it by adding
// figure files before the load and re-dressing the party member afterwards. Setup stays outside
// the timed loops, and a benchmark that uses a fixture first checks its m_bOk and skips with an
// error when setup failed.
constexpr int BENCH_PANEL_WIDTH = 660;
constexpr int BENCH_PANEL_HEIGHT = 600;

struct CBenchInventoryFrame : CDrawnArea {
    // fnAdd adds a benchmark's own files before the area loads.
    explicit CBenchInventoryFrame(void (*fnAdd)(CDrawnArea&) = nullptr)
    {
        // A function pointer, because a virtual call made from this base constructor would not
        // reach the derived struct. It runs first, so its files are in place when LoadDrawn is
        // called.
        if (fnAdd != nullptr)
            fnAdd(*this);
        fixtures::PanelFile file;
        fixtures::ParsePanelDescription(InventoryPanelDescription(), file);
        Add("GUIINV.SNU", fixtures::WritePanelFile(file));
        for (const CInventoryTestItem& item : INVENTORY_TEST_ITEMS)
            Add(std::string(item.pszName) + ".ITM", InventoryTestItemFile(item));
        LoadDrawn(fixtures::AreaFile{});
        // Returning here leaves m_bOk FALSE, which the benchmarks turn into a skip.
        if (pArea == nullptr)
            return;
        const LONG nMember = world.AddCreature(pArea, {100, 100});
        world.AddPartyMember(nMember);
        CGameSprite* pSprite = world.Creature(nMember);
        // The slots hold raw pointers made with new; CBenchPaperdoll deletes the item in slot 43
        // before it puts another there.
        pSprite->m_equipment.m_items[43] = new CItem(CResRef("SWORD"), 1, 0, 0, 0, CITEM_IDENTIFIED);
        // Twelve slots, 18 to 29: even ones get SHIELD and odd ones ARROW, six of each.
        for (int n = 18; n < 30; ++n)
            pSprite->m_equipment.m_items[n] = new CItem(CResRef(n % 2 ? "ARROW" : "SHIELD"), 5, 0, 0, 0, 0);
        world.Game().m_bGameRunning = 1;
        // The application points at the screen before it is initialised and activated; the
        // destructor takes both pointers away again.
        world.App().m_pScreenInventory = &m_inventory;
        world.App().m_pActiveEngine = &m_inventory;
        m_inventory.OnGameInit();
        m_inventory.OnActivate();
        m_bOk = m_inventory.m_cUIManager.m_bLoaded;
    }
    // This body runs before m_inventory is destroyed, so the application is not left pointing at a
    // dead screen. The engine it falls back to, m_screen, is inherited and so outlives
    // m_inventory.
    ~CBenchInventoryFrame()
    {
        world.Game().m_bGameRunning = 0;
        world.App().m_pActiveEngine = &m_screen;
        world.App().m_pScreenInventory = nullptr;
    }
    CScreenInventory m_inventory;
    BOOL m_bOk = FALSE;
};

void BM_InventoryFrameRedrawnWhole(benchmark::State& state)
{
    CBenchInventoryFrame frame;
    if (!frame.m_bOk) {
        state.SkipWithError("the inventory screen did not load");
        return;
    }
    for (auto _ : state) {
        // Repeated on every pass, since one tick uses up the invalidation and the next would
        // redraw only the changing parts.
        frame.m_inventory.m_cUIManager.InvalidateRect(nullptr);
        frame.m_inventory.OnSyncTick();
    }
}

void BM_InventoryFrameSteady(benchmark::State& state)
{
    CBenchInventoryFrame frame;
    if (!frame.m_bOk) {
        state.SkipWithError("the inventory screen did not load");
        return;
    }
    // One untimed tick takes the full redraw that follows activation, so that the loop sees only
    // steady frames.
    frame.m_inventory.OnSyncTick();
    for (auto _ : state)
        frame.m_inventory.OnSyncTick();
}

// The anchor: one blit of the main panel's area between two surfaces of the screen's depth.
void BM_InventoryPanelSdlBlit(benchmark::State& state)
{
    SDL_Surface* pSource =
        SDL_CreateRGBSurfaceWithFormat(0, BENCH_PANEL_WIDTH, BENCH_PANEL_HEIGHT, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* pDest = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_XRGB8888);
    if (pSource == nullptr || pDest == nullptr) {
        state.SkipWithError("no surfaces");
        // SDL_FreeSurface accepts null, so both calls are right whichever surface failed.
        SDL_FreeSurface(pSource);
        SDL_FreeSurface(pDest);
        return;
    }
    SDL_FillRect(pSource, nullptr, 0x1234);
    for (auto _ : state) {
        // Built anew on each pass because SDL_BlitSurface writes the clipped rectangle back into
        // it. The x of 70 centres the panel: 70 + 660 + 70 = 800.
        SDL_Rect rDest{70, 0, BENCH_PANEL_WIDTH, BENCH_PANEL_HEIGHT};
        SDL_BlitSurface(pSource, nullptr, pDest, &rDest);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(pSource);
    SDL_FreeSurface(pDest);
}

// The paperdoll of a character figure (6110) in the colour ranges with a sword's and a shield's
// layer: its cells every facing group's, 99 cycles each, over the same inventory screen.
struct CBenchPaperdoll : CBenchInventoryFrame {
    static constexpr int PAPERDOLL_CYCLES = 99;
    // Static, so that its address can go to the base constructor before this object's own members
    // exist.
    static void AddFigureCells(CDrawnArea& bench)
    {
        const std::pair<const char*, std::vector<std::string>> aCells[] = {
            {"CHFB1", {"G1", "G11", "G12", "G13", "G14", "G15", "G16", "G17", "G18", "G19", "CA", "A1", "A3", "A5"}},
            {"WQNS1", {"G1", "A1", "A3", "A5"}},
            {"WQND1", {"G1", "A1", "A3", "A5"}}};
        // Each prefix gets its own index, 12 apart: 10 for CHFB1, 22 for WQNS1 and 34 for WQND1.
        int nIndex = 10;
        for (const auto& cell : aCells) {
            fixtures::AnimationCells cells;
            cells.sPrefix = cell.first;
            cells.aSuffixes = cell.second;
            cells.nCycles = PAPERDOLL_CYCLES;
            cells.nWidth = 24;
            cells.nHeight = 56;
            cells.nCenterX = 12;
            cells.nCenterY = 28;
            cells.nOnlyIndex = nIndex;
            nIndex += 12;
            for (const auto& file : fixtures::WriteAnimationCells(cells))
                bench.Add(file.first, file.second);
        }
        bench.Add("MPALETTE.BMP", fixtures::WriteColorRanges(40, 90));
        fixtures::AbilityFile sword;
        sword.dwFlags = INVENTORY_TEST_DROPPABLE;
        sword.item.nType = 20;
        // S1 here and D1 for the shield are also the endings of the layer prefixes WQNS1 and WQND1
        // above; change them together.
        sword.item.sAppearance = "S1";
        fixtures::AbilityRecord swing;
        swing.nType = 1;
        swing.nLocation = 1;
        swing.aMelee[0] = swing.aMelee[1] = swing.aMelee[2] = 33;
        swing.sIcon = "ISWORD";
        sword.aAbilities = {swing};
        sword.aAbilityEffects = {0};
        bench.Add("SWORDS1.ITM", fixtures::WriteAbilityFile(sword));
        fixtures::AbilityFile shield;
        shield.dwFlags = INVENTORY_TEST_DROPPABLE;
        shield.item.nType = 47;
        shield.item.sAppearance = "D1";
        bench.Add("SHIELDD1.ITM", fixtures::WriteAbilityFile(shield));
    }
    CBenchPaperdoll() : CBenchInventoryFrame(&AddFigureCells)
    {
        if (!m_bOk)
            return;
        world.Game().m_rgbMasterBitmap.m_cResBitmap.SetResRef(CResRef("MPALETTE"), TRUE, FALSE);
        CGameSprite* pSprite = world.Creature(world.Game().m_aCharacterIds[0]);
        const BYTE aColors[7] = {3, 7, 11, 15, 19, 23, 27};
        // The id and the seven colours go into the base stats and also into Create below; the two
        // must agree.
        pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0x6110);
        for (int n = 0; n < 7; ++n)
            pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::COLORS + (DWORD)n, aColors[n]);
        // Unequipping comes first, while the slots still point at live items. From the deletes
        // until the new items are stored, the slots dangle and must not be read.
        pSprite->UnequipAll(TRUE);
        pSprite->m_animation.reset(CGameAnimationType::Create(0x6110, aColors, 0));
        delete pSprite->m_equipment.m_items[43];
        delete pSprite->m_equipment.m_items[44];
        pSprite->m_equipment.m_items[43] = new CItem(CResRef("SWORDS1"), 1, 0, 0, 0, CITEM_IDENTIFIED);
        pSprite->m_equipment.m_items[44] = new CItem(CResRef("SHIELDD1"), 1, 0, 0, 0, CITEM_IDENTIFIED);
        pSprite->m_equipment.m_selectedWeapon = 43;
        // Ability 0 is the sword file's only one, swing.
        pSprite->m_equipment.m_selectedWeaponAbility = 0;
        pSprite->EquipAll(TRUE);
        // Comes after EquipAll, so that the doll is built from the new equipment.
        m_inventory.RebuildPaperdoll();
        CUIPanel* pMain = m_inventory.GetMainPanel();
        m_pControl = pMain != nullptr ? pMain->GetControl(CSCREENINVENTORY_PAPERDOLL) : nullptr;
        CString sWeapon, sShield, sBody, sHelmet;
        CGameAnimationType* pDoll = m_inventory.GetPaperdoll();
        // Judged again, more strictly: without a weapon and a shield layer the benchmarks would
        // time a barer figure. The null tests come first and guard the call through pDoll.
        m_bOk = m_pControl != nullptr && pDoll != nullptr &&
                pDoll->GetLayerResRefs(sBody, sWeapon, sShield, sHelmet) && !sWeapon.IsEmpty() && !sShield.IsEmpty();
        if (m_bOk)
            m_pControl->GetScreenRect(m_rControl);
    }
    // Borrowed from the main panel, not owned.
    CUIControlBase* m_pControl = nullptr;
    RECT m_rControl{};
};

void BM_PaperdollRebuild(benchmark::State& state)
{
    CBenchPaperdoll bench;
    if (!bench.m_bOk) {
        state.SkipWithError("the paperdoll was not built with both layers");
        return;
    }
    // The constructor has already built the doll once, so even the first pass is a rebuild.
    for (auto _ : state)
        bench.m_inventory.RebuildPaperdoll();
}

// One frame of the paperdoll: its body and both layers drawn through their colour ranges.
void BM_PaperdollFrame(benchmark::State& state)
{
    CBenchPaperdoll bench;
    if (!bench.m_bOk) {
        state.SkipWithError("the paperdoll was not built with both layers");
        return;
    }
    for (auto _ : state)
        if (!bench.m_inventory.RenderPaperdoll(*bench.m_pControl, bench.m_rControl)) {
            // A failed draw would give a misleadingly short time. The library allows leaving the
            // loop early only after SkipWithError.
            state.SkipWithError("the paperdoll was not drawn");
            return;
        }
}

// The anchor: one blit of the paperdoll's rectangle (128 x 160) between two surfaces of the
// screen's depth.
void BM_PaperdollSdlBlit(benchmark::State& state)
{
    SDL_Surface* pSource = SDL_CreateRGBSurfaceWithFormat(0, 128, 160, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* pDest = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_XRGB8888);
    if (pSource == nullptr || pDest == nullptr) {
        state.SkipWithError("no surfaces");
        SDL_FreeSurface(pSource);
        SDL_FreeSurface(pDest);
        return;
    }
    SDL_FillRect(pSource, nullptr, 0x1234);
    // The key makes the blit test pixels as a transparent figure would need, but the fill is
    // 0x1234 and the key 0, so all 128 x 160 = 20,480 pixels are still copied.
    SDL_SetColorKey(pSource, SDL_TRUE, 0);
    for (auto _ : state) {
        // Lies wholly inside the 800 x 600 target (x 300 to 428, y 200 to 360), so nothing is
        // clipped.
        SDL_Rect rDest{300, 200, 128, 160};
        SDL_BlitSurface(pSource, nullptr, pDest, &rDest);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(pSource);
    SDL_FreeSurface(pDest);
}

} // namespace

// No iteration count is fixed here, so the library picks one for each benchmark from its running
// time.
BENCHMARK(BM_PaperdollRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaperdollFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaperdollSdlBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InventoryFrameRedrawnWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InventoryFrameSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InventoryPanelSdlBlit)->Unit(benchmark::kMicrosecond);
