// The inventory screen's frame with the sample's GUIINV panels and a member carrying a sword
// and a backpack of items, on the drawn area's headless 32-bit display: the whole screen
// redrawn (as on entering it or after a pop-up), and the steady state of a frame in which only
// the paperdoll and the pointer are redrawn; beside SDL_BlitSurface of the main panel's area.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "support/DrawnArea.h"
#include "support/InventoryScreenFixture.h"

namespace {

constexpr int BENCH_PANEL_WIDTH = 660;
constexpr int BENCH_PANEL_HEIGHT = 600;

struct CBenchInventoryFrame : CDrawnArea {
    CBenchInventoryFrame()
    {
        fixtures::PanelFile file;
        fixtures::ParsePanelDescription(InventoryPanelDescription(), file);
        Add("GUIINV.SNU", fixtures::WritePanelFile(file));
        for (const CInventoryTestItem& item : INVENTORY_TEST_ITEMS)
            Add(std::string(item.pszName) + ".ITM", InventoryTestItemFile(item));
        LoadDrawn(fixtures::AreaFile{});
        if (pArea == nullptr)
            return;
        const LONG nMember = world.AddCreature(pArea, {100, 100});
        world.AddPartyMember(nMember);
        CGameSprite* pSprite = world.Creature(nMember);
        pSprite->m_equipment.m_items[43] = new CItem(CResRef("SWORD"), 1, 0, 0, 0, CITEM_IDENTIFIED);
        for (int n = 18; n < 30; ++n)
            pSprite->m_equipment.m_items[n] = new CItem(CResRef(n % 2 ? "ARROW" : "SHIELD"), 5, 0, 0, 0, 0);
        world.Game().m_bGameRunning = 1;
        world.App().m_pScreenInventory = &m_inventory;
        world.App().m_pActiveEngine = &m_inventory;
        m_inventory.OnGameInit();
        m_inventory.OnActivate();
        m_bOk = m_inventory.m_cUIManager.m_bLoaded;
    }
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
        SDL_FreeSurface(pSource);
        SDL_FreeSurface(pDest);
        return;
    }
    SDL_FillRect(pSource, nullptr, 0x1234);
    for (auto _ : state) {
        SDL_Rect rDest{70, 0, BENCH_PANEL_WIDTH, BENCH_PANEL_HEIGHT};
        SDL_BlitSurface(pSource, nullptr, pDest, &rDest);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(pSource);
    SDL_FreeSurface(pDest);
}

} // namespace

BENCHMARK(BM_InventoryFrameRedrawnWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InventoryFrameSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InventoryPanelSdlBlit)->Unit(benchmark::kMicrosecond);
