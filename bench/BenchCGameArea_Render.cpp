// One 800 x 600 frame of an area through CGameArea::Render at each depth: about 14 x 11
// visible tiles of a 24 x 18-tile area, a band of water under them, fog edges around
// unexplored patches, and 100 sprites of 64 x 96 composed through the viewport's FX services
// with the walls in front of them cut out. Warm: the tile cache holds the view. Cold: a
// light change has every visible tile prepared again. Beside them, in the same program, a
// memcpy of the frame's bytes and a plain tile frame (the same number of tiles, drawn
// straight onto the back surface, as bench/BenchCVidTile.cpp draws them). Goals on one core:
// warm under 3.3 ms (a tenth of the 33 ms frame), cold under 33 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidTile.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

constexpr int AREA_ACROSS = 24; // tiles
constexpr int AREA_DOWN = 18;
constexpr int BASE_TILES = 16;
constexpr int SPRITES = 100;
constexpr int SPRITE_WIDTH = 64;
constexpr int SPRITE_HEIGHT = 96;
constexpr LONG VIEW_X = 32; // not tile-aligned: partial tiles on every edge
constexpr LONG VIEW_Y = 16;
constexpr int VISIBLE_TILES = 14 * 11;

// Tile t: a ramp pattern of its own.
fixtures::Bytes PatternTiles(int nTiles, int nSeed)
{
    std::vector<fixtures::Bytes> aTiles;
    for (int t = 0; t < nTiles; ++t) {
        std::vector<uint8_t> aPixels(64 * 64);
        for (int i = 0; i < 64 * 64; ++i)
            aPixels[(size_t)i] = (uint8_t)(1 + (i / 64 * (t + nSeed) + i % 64 + t * 13) % 250);
        aTiles.push_back(fixtures::WriteTile(fixtures::RampPalette(), aPixels));
    }
    return fixtures::WriteTileSet(aTiles);
}

fixtures::Bytes Sprite()
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    layout.aPalette[0] = 0x00FF00;
    fixtures::BamFrame frame{SPRITE_WIDTH, SPRITE_HEIGHT, 32, 90, {}, true};
    for (int y = 0; y < SPRITE_HEIGHT; ++y)
        for (int x = 0; x < SPRITE_WIDTH; ++x) {
            const int dx = x - 32, dy = (y - 48) * 2 / 3;
            frame.aPixels.push_back(dx * dx + dy * dy < 30 * 30 ? (uint8_t)(1 + (x * 3 + y) % 200) : 0);
        }
    layout.aFrames.push_back(frame);
    layout.aCycles = {{0}};
    return fixtures::WriteBam(layout);
}

// Where sprite i stands: spread over the view, feet inside it.
POINT SpriteFeet(int i)
{
    return POINT{VIEW_X + 40 + (i * 73) % 720, VIEW_Y + 100 + (i * 37) % 480};
}

// The base layer cycles through its tiles; rows 5 to 7 lie over water (two frames); one
// wall stands half over every fourth sprite, in front of its lower half, and is listed in
// each 640 x 480 wall group its box touches.
fixtures::TileDefinition Scene()
{
    fixtures::TileDefinition def;
    fixtures::WedLayer base = fixtures::PlainLayer(AREA_ACROSS, AREA_DOWN, "BENCH");
    for (size_t n = 0; n < base.aTileIndices.size(); ++n)
        base.aTileIndices[n] = (uint16_t)(n % BASE_TILES);
    for (int row = 5; row <= 7; ++row)
        for (int column = 0; column < AREA_ACROSS; ++column)
            base.aCells[(size_t)(row * AREA_ACROSS + column)].nMask = 0x02;
    def.aLayers.push_back(base);
    def.aLayers.push_back(fixtures::WedLayer{1, 1, "BWATER", {fixtures::WedCellEntry{0, 2, -1, 0, 2, 0}}, {0, 1}});
    const int nGroupsAcross = (AREA_ACROSS * 64 + 639) / 640, nGroupsDown = (AREA_DOWN * 64 + 479) / 480;
    def.aWallGroups.resize((size_t)(nGroupsAcross * nGroupsDown));
    for (int i = 0; i < SPRITES; i += 4) {
        const POINT pt = SpriteFeet(i);
        const uint16_t x0 = (uint16_t)(pt.x - 40), x1 = (uint16_t)(pt.x + 10);
        const uint16_t y0 = (uint16_t)(pt.y - 40), y1 = (uint16_t)(pt.y + 20);
        // The base line runs below the feet, so the wall covers the sprite.
        def.aWalls.push_back({{{x0, (uint16_t)(pt.y + 10)}, {x1, (uint16_t)(pt.y + 10)}, {x0, y0}, {x1, y0}, {x1, y1},
                               {x0, y1}},
                              0x01 | 0x04});
        const uint16_t nWall = (uint16_t)(def.aWalls.size() - 1);
        for (int gy = y0 / 480; gy <= y1 / 480 && gy < nGroupsDown; ++gy)
            for (int gx = x0 / 640; gx <= x1 / 640 && gx < nGroupsAcross; ++gx)
                def.aWallGroups[(size_t)(gy * nGroupsAcross + gx)].push_back(nWall);
    }
    return def;
}

// A sprite composed as the area's creatures compose theirs: the FX rectangle prepared, the
// cell drawn into it, the walls in front cut out, and the result blitted to the back surface.
class CBenchSprite : public CGameObject {
public:
    explicit CBenchSprite(CVidCell* pCell) : m_pCell(pCell) {}
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override
    {
        COrvanith& viewport = pArea->m_cViewport;
        const RECT rFx{0, 0, SPRITE_WIDTH, SPRITE_HEIGHT};
        const POINT ptCenter{32, 90};
        const RECT rSprite{m_pos.x - 32, m_pos.y - 90, m_pos.x + 32, m_pos.y + 6};
        viewport.FXPrep(rFx, CVIDCELL_FXPREP_CLEARFILL, CVIDORV_SURFACE_BACK, m_pos, ptCenter);
        if (!viewport.FXLock(rFx, 0))
            return;
        m_pCell->RealizePalette(0);
        viewport.FXRender(m_pCell, ptCenter.x, ptCenter.y, 0, 0);
        viewport.FXRenderClippingPolys(m_pos.x, m_pos.y, 0, ptCenter, rSprite, FALSE, 0);
        viewport.FXUnlock(0, nullptr, ptCenter);
        viewport.BltToBack(CVIDORV_SURFACE_BACK, rFx, m_pos.x, m_pos.y, ptCenter.x, ptCenter.y, 0);
    }

private:
    CVidCell* m_pCell;
};

// The area, attached and shown at the view position, with its sprites; the game's tile
// cache holds the tiles.
class CBenchScene {
public:
    explicit CBenchScene(WORD nBpp) : m_video(nBpp)
    {
        if (!m_video.Ok())
            return;
        CTarsenSarnic& app = GameApp(m_video);
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        if (!LoadOverride(m_video, {{"BENCH.TIS", PatternTiles(BASE_TILES, 1)},
                                    {"BWATER.TIS", PatternTiles(2, 7)},
                                    {"BENCH.WED", fixtures::WriteTileDefinition(Scene())},
                                    {"SPRITE.BAM", Sprite()}}))
            return;
        m_pWED = dynamic_cast<CResWED*>(app.cDimm.GetResObject(CResRef("BENCH"), 1001, FALSE));
        if (m_pWED == nullptr || m_pWED->Demand() == nullptr)
            return;
        m_area.m_pGame = m_pGame;
        m_area.m_nWidth = AREA_ACROSS * 64;
        m_area.m_nHeight = AREA_DOWN * 64;
        if (!m_area.m_visibility.InitMap(&m_area) || !m_pGame->m_cTileCache.Init(&m_video.Mode()))
            return;
        CVisibility& visibility = m_area.m_visibility;
        visibility.SetAllVisible(1);
        // Unexplored patches scattered over the map: their edges are the fog's soft corners.
        std::vector<BYTE> aBits((size_t)(visibility.m_nMapSize + 7) / 8, 0xFF);
        for (LONG nCell = 0; nCell < visibility.m_nMapSize; ++nCell)
            if (nCell % 11 == 0 || nCell % 17 == 0)
                aBits[(size_t)nCell / 8] &= (BYTE)~(1 << (nCell % 8));
        visibility.UnmarshalExplored(aBits.data(), (DWORD)aBits.size());
        COrvanith& viewport = m_area.m_cViewport;
        if (viewport.AttachWED(m_pWED, 0, 1) != 1)
            return;
        viewport.SetTileCache(&m_pGame->m_cTileCache);
        viewport.SetViewportRect(RECT{0, 0, (LONG)CVideo::SCREENWIDTH, (LONG)CVideo::SCREENHEIGHT});
        viewport.SetViewPosition(VIEW_X, VIEW_Y, TRUE);
        m_area.m_bLoaded = TRUE;
        m_pCell = std::make_unique<CVidCell>(CResRef("SPRITE"), FALSE);
        m_pCell->m_cResCell.Demand();
        for (int i = 0; i < SPRITES; ++i) {
            auto* pSprite = new CBenchSprite(m_pCell.get());
            if (m_pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
                delete pSprite;
                return;
            }
            pSprite->AddToArea(&m_area, SpriteFeet(i), 0, CGameObject::LIST_FRONT);
            m_aIds.push_back(pSprite->m_id);
        }
        m_area.SortVertLists();
        m_bOk = true;
    }
    ~CBenchScene()
    {
        for (LONG nId : m_aIds) {
            CGameObject* pObject = nullptr;
            m_pGame->GetObjectArray().Delete(nId, 0, &pObject, -1);
            if (pObject != nullptr)
                pObject->RemoveFromArea();
            delete pObject;
        }
        if (m_pCell != nullptr)
            m_pCell->m_cResCell.Release();
        m_area.m_cViewport.DetachWED();
        m_area.m_bLoaded = FALSE;
        if (m_pGame != nullptr)
            m_pGame->m_cTileCache.Free();
        if (m_pWED != nullptr) {
            m_pWED->Release();
            m_video.App().cDimm.ReleaseResObject(m_pWED);
        }
    }
    bool Ok() const { return m_bOk; }
    void Frame() { m_area.Render(&m_video.Mode(), CVIDORV_SURFACE_BACK); }
    // A light change: every tile that shows is prepared again by the next frame.
    void ChangeLight(int nFrame) { m_area.m_cViewport.m_rgbBase = (nFrame & 1) ? 0xFEFEFE : 0xFFFFFF; }
    CVideoFixture& Video() { return m_video; }

private:
    CVideoFixture m_video;
    COrvGame* m_pGame = nullptr;
    CResWED* m_pWED = nullptr;
    CGameArea m_area;
    std::unique_ptr<CVidCell> m_pCell;
    std::vector<LONG> m_aIds;
    bool m_bOk = false;
};

// Arguments: depth, and 1 for a cold frame.
void BM_AreaRender(benchmark::State& state)
{
    CBenchScene scene((WORD)state.range(0));
    if (!scene.Ok()) {
        state.SkipWithError("no headless display or the scene did not load");
        return;
    }
    const bool bCold = state.range(1) != 0;
    scene.Frame(); // the first frame settles the area and fills the cache
    int nFrame = 0;
    for (auto _ : state) {
        if (bCold)
            scene.ChangeLight(++nFrame);
        scene.Frame();
        benchmark::ClobberMemory();
    }
}

// The anchor of the tile pass: as many whole tiles drawn plainly onto the back surface.
void BM_PlainTileFrame(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok() || !LoadOverride(video, {{"PLAIN.TIS", PatternTiles(1, 3)}})) {
        state.SkipWithError("no headless display");
        return;
    }
    auto* pTile = dynamic_cast<CResTile*>(video.App().cDimm.GetResObject(CResRef("PLAIN"), 1003, FALSE));
    if (pTile == nullptr || pTile->Demand() == nullptr) {
        state.SkipWithError("no tile");
        return;
    }
    CVidTile tile;
    tile.SetRes(pTile);
    const RECT rScreen{0, 0, (LONG)CVideo::SCREENWIDTH, (LONG)CVideo::SCREENHEIGHT};
    for (auto _ : state) {
        for (int i = 0; i < VISIBLE_TILES; ++i)
            tile.Render(video.Back(), (i % 14) * 64 - 32, (i / 14) * 64 - 16, rScreen, 0);
        benchmark::ClobberMemory();
    }
    tile.SetRes(nullptr);
    pTile->Release();
    video.App().cDimm.ReleaseResObject(pTile);
}

// The floor of any frame: its bytes copied once.
void BM_FrameBytesCopy(benchmark::State& state)
{
    const size_t nBytes = (size_t)CVideo::SCREENWIDTH * CVideo::SCREENHEIGHT * (size_t)(state.range(0) / 8);
    std::vector<BYTE> aFrom(nBytes, 0x5A), aTo(nBytes);
    for (auto _ : state) {
        std::memcpy(aTo.data(), aFrom.data(), nBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)nBytes);
}

} // namespace

BENCHMARK(BM_AreaRender)->ArgsProduct({{16, 24, 32}, {0, 1}})->ArgNames({"bpp", "cold"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTileFrame)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBytesCopy)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
