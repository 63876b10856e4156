// 100 creatures of four-layer character animations (64 x 96 frames) drawn through
// CGameSprite::Render on the software FX path into a 1024 x 768 view at 32 bits: the
// visibility tests, tint and translucency, then the animation composed in the FX surface and
// blitted. Beside it, the anchor: the bytes of their FX rectangles copied three times with
// memcpy (prepare, draw, blit). Times are per frame of 100 creatures.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/GameFileWriter.h"
#include "support/CharacterCells.h"
#include "support/GameApp.h"
#include "support/PlacedObjects.h"
#include "support/VideoOverride.h"

namespace {

// A scene opens a display of the view's size, loads the animation files and one map, and spreads
// the creatures over a single area that it fills in by hand. Its constructor returns at the first
// step that fails and sets m_bOk only at the very end, so the benchmark tests that flag before it
// draws. The anchor needs no scene. Both run a fixed 200 iterations and count creatures as items,
// so their rates compare directly.
constexpr int CREATURES = 100;
constexpr LONG VIEW_WIDTH = 1024;
constexpr LONG VIEW_HEIGHT = 768;
constexpr size_t FX_BYTES = 128 * 128 * 4; // one creature's FX rectangle at 32 bits
const BYTE COLORS[7] = {10, 11, 12, 13, 14, 15, 16};
const WORD MELEE[6] = {34, 33, 33, 0, 0, 0};

// The view's size for the display opened inside it; the default comes back after.
struct CScreenSize {
    // The initialisers save the old size before the body overwrites it. The size is static, so it
    // applies to any display opened while this object lives.
    CScreenSize(WORD nWidth, WORD nHeight) : m_nWidth(CVideo::SCREENWIDTH), m_nHeight(CVideo::SCREENHEIGHT)
    {
        CVideo::SCREENWIDTH = nWidth;
        CVideo::SCREENHEIGHT = nHeight;
    }
    ~CScreenSize()
    {
        CVideo::SCREENWIDTH = m_nWidth;
        CVideo::SCREENHEIGHT = m_nHeight;
    }
    WORD m_nWidth, m_nHeight;
};

// Fixed strides wrapped by a modulus scatter the creatures without random numbers, so each run
// draws the same scene. x stays within 40 to 983 and y within 100 to 747; creature 20 stands at
// (556, 192). Since 73 and 944 share no factor, no two of the 100 have the same x.
POINT Feet(int i)
{
    return POINT{40 + (i * 73) % (VIEW_WIDTH - 80), 100 + (i * 37) % (VIEW_HEIGHT - 120)};
}

class CCreatureScene {
public:
    CCreatureScene() : m_size((WORD)VIEW_WIDTH, (WORD)VIEW_HEIGHT), m_video(32)
    {
        if (!m_video.Ok())
            return;
        CTarsenSarnic& app = GameApp(m_video);
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles = CharacterCellFiles();
        aFiles.emplace_back("FIELD.WED", fixtures::WriteTileDefinition(
                                             fixtures::SingleLayer(fixtures::PlainLayer(16, 12, "NOSUCH"))));
        // The files have to be in the override before the lookup of FIELD below can find them.
        if (!LoadOverride(m_video, aFiles))
            return;
        // The cast gives null both when nothing is found and when the resource is of another type.
        m_pWED = dynamic_cast<CResWED*>(app.cDimm.GetResObject(CResRef("FIELD"), 1001, FALSE));
        if (m_pWED == nullptr || m_pWED->Demand() == nullptr)
            return;
        // InitMap is handed the area, so its game and size are set beforehand.
        m_area.m_pGame = m_pGame;
        m_area.m_nWidth = VIEW_WIDTH;
        m_area.m_nHeight = VIEW_HEIGHT;
        if (!m_area.m_visibility.InitMap(&m_area))
            return;
        CVisibility& visibility = m_area.m_visibility;
        visibility.SetAllVisible(1);
        // One bit per map cell, rounded up to whole bytes: 9 cells would need (9 + 7) / 8 = 2. All
        // bits set marks the whole map explored.
        std::vector<BYTE> aExplored((size_t)(visibility.m_nMapSize + 7) / 8, 0xFF);
        visibility.UnmarshalExplored(aExplored.data(), (DWORD)aExplored.size());
        if (m_area.m_cViewport.AttachWED(m_pWED, 0, 1) != 1)
            return;
        m_area.m_cViewport.SetViewportRect(RECT{0, 0, VIEW_WIDTH, VIEW_HEIGHT});
        m_area.m_bLoaded = TRUE;
        for (int i = 0; i < CREATURES; ++i) {
            auto* pSprite = new CGameSprite;
            // Add writes the new id straight into the sprite. A sprite it refuses is in no list
            // and is freed here; those already added stay listed in m_aIds for the destructor.
            if (m_pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
                delete pSprite;
                return;
            }
            m_aIds.push_back(pSprite->m_id);
            // The cast is unchecked and relies on Create returning this class for 0x5000. Weapon,
            // shield and helmet on top of the body make the four layers.
            auto* pAnimation =
                static_cast<CGameAnimationType5000A*>(CGameAnimationType::Create(0x5000, COLORS, (WORD)(i % 16)));
            pAnimation->EquipWeapon("SW", COLORS, 0, MELEE);
            pAnimation->EquipShield("SH", COLORS);
            pAnimation->EquipHelmet("HL", COLORS);
            // From here the sprite owns the animation.
            pSprite->m_animation.reset(pAnimation);
            pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0x5000);
            // The qualified name calls the base class's version even where the sprite has its own.
            pSprite->CGameObject::AddToArea(&m_area, Feet(i), 0, CGameObject::LIST_FRONT);
            pSprite->m_nSeenCounter = 32;
            pSprite->m_lastPosition = pSprite->m_pos;
            m_apSprites.push_back(pSprite);
        }
        m_bOk = true;
    }
    ~CCreatureScene()
    {
        // The creatures go first, while their area and game still exist. The map is then detached
        // from the viewport before it is released, so the viewport never points at a released
        // resource.
        DeletePlacedObjects(*m_pGame, m_aIds);
        m_area.m_cViewport.DetachWED();
        m_area.m_bLoaded = FALSE;
        if (m_pWED != nullptr) {
            // Release answers the earlier Demand, and ReleaseResObject answers GetResObject.
            m_pWED->Release();
            m_video.App().cDimm.ReleaseResObject(m_pWED);
        }
    }

    // Member order matters: the size is set before the display opens and restored only after it
    // has closed.
    CScreenSize m_size;
    CVideoFixture m_video;
    COrvGame* m_pGame = nullptr;
    CResWED* m_pWED = nullptr;
    CGameArea m_area;
    std::vector<LONG> m_aIds;
    std::vector<CGameSprite*> m_apSprites;
    bool m_bOk = false;
};

void BM_CreatureRender(benchmark::State& state)
{
    CCreatureScene scene;
    if (!scene.m_bOk) {
        state.SkipWithError("no headless display");
        return;
    }
    CVidOrv& mode = scene.m_video.Mode();
    for (auto _ : state) {
        for (CGameSprite* pSprite : scene.m_apSprites)
            pSprite->Render(&scene.m_area, &mode, CVIDORV_SURFACE_BACK);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CREATURES);
}
BENCHMARK(BM_CreatureRender)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The anchor: each creature's FX rectangle copied three times.
void BM_MemcpyFxRectangles(benchmark::State& state)
{
    std::vector<uint8_t> aFrom(FX_BYTES, 7), aTo(FX_BYTES);
    for (auto _ : state) {
        // That makes 300 copies of 65,536 bytes, about 19.7 MB per frame, all between the same two
        // buffers.
        for (int i = 0; i < CREATURES * 3; ++i)
            memcpy(aTo.data(), aFrom.data(), FX_BYTES);
        benchmark::DoNotOptimize(aTo.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CREATURES);
}
BENCHMARK(BM_MemcpyFxRectangles)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
