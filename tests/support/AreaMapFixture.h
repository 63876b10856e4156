// AreaMapFixture.h — an area loaded with its tile definitions of 1280 x 960 pixels (a
// visibility map of 41 x 31 tiles), its explored cells drawn by a pattern, its map picture
// ("<tile definition name>.MOS", 160 x 120 unless told otherwise), the sample's "GUIMAP"
// and a "FLAG1" of eight (or fewer) colours; the map screen initialised over them, two party
// members standing in the area and the world view 800 x 433 at the area's top left.
#pragma once
#include <functional>
#include <string>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/TlkWriter.h"
#include "support/LoadedArea.h"
#include "support/NotesFixture.h"
#include "support/TestPaths.h"
#include "support/UIFixture.h"

constexpr LONG AREAMAPFIXTURE_WIDTH = 1280;
constexpr LONG AREAMAPFIXTURE_HEIGHT = 960;
constexpr LONG AREAMAPFIXTURE_TILES_X = 41; // one tile more than the area, each way
constexpr LONG AREAMAPFIXTURE_TILES_Y = 31;

struct CAreaMapOptions {
    std::string sArea = "AR0100";
    uint32_t dwAreaFlags = 0;
    std::string sMosaic;     // empty: the area's name
    int nMosaicWidth = 160;  // 0: no picture
    int nMosaicHeight = 120;
    int nFlagSequences = 8;
    // Whether the tile is explored; null: every tile.
    std::function<bool(int tx, int ty)> fnExplored;
    std::vector<fixtures::AreaNote> aNotes;
};

// A picture of one colour per 8 x 8 pixels, indices 1-3 by position.
inline fixtures::Bytes AreaMapMosaic(int nWidth, int nHeight)
{
    fixtures::MosLayout layout;
    layout.grid.nWidth = nWidth;
    layout.grid.nHeight = nHeight;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            layout.grid.aPixels.push_back((uint8_t)(1 + (x / 8 + y / 8) % 3));
    layout.aPalette.assign(256, 0x000000);
    layout.aPalette[1] = 0x408040;
    layout.aPalette[2] = 0x306030;
    layout.aPalette[3] = 0x4060A0;
    return fixtures::WriteMos(layout);
}

struct CAreaMapWorld : CLoadedArea {
    explicit CAreaMapWorld(const CAreaMapOptions& options = CAreaMapOptions())
    {
        Add("FLAG1.BAM", FlagMarkerCell(options.nFlagSequences));
        std::string sPanels;
        EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUIMAP.panels", sPanels));
        Add("GUIMAP.SNU", PanelFileBytes(sPanels));
        if (options.nMosaicWidth > 0)
            Add((options.sMosaic.empty() ? options.sArea : options.sMosaic) + ".MOS",
                AreaMapMosaic(options.nMosaicWidth, options.nMosaicHeight));
        fixtures::AreaFile area;
        area.dwFlags = options.dwAreaFlags;
        area.aNotes = options.aNotes;
        const size_t nTiles = (size_t)AREAMAPFIXTURE_TILES_X * AREAMAPFIXTURE_TILES_Y;
        area.aExplored.assign((nTiles + 7) / 8, 0);
        for (size_t i = 0; i < nTiles; ++i) {
            const int tx = (int)(i % AREAMAPFIXTURE_TILES_X), ty = (int)(i / AREAMAPFIXTURE_TILES_X);
            if (!options.fnExplored || options.fnExplored(tx, ty))
                area.aExplored[i / 8] |= (uint8_t)(1u << (i % 8));
        }
        fixtures::WedFile wed;
        wed.aOverlays.push_back({20, 15});
        const fixtures::Bytes wedBytes = fixtures::WriteWedFile(wed);
        Load(area, options.sArea, &wedBytes);
        if (pArea == nullptr)
            return;
        world.App().m_pScreenMap = &screen;
        screen.OnGameInit();
        EXPECT_EQ(pArea->m_cViewport.SetViewportRect(RECT{0, 0, 800, 433}), 1);
        pArea->m_cViewport.SetViewPosition(0, 0, TRUE);
        for (POINT pos : {POINT{320, 240}, POINT{900, 700}}) {
            const LONG nId = world.AddCreature(pArea, pos);
            world.AddPartyMember(nId);
        }
        world.Game().m_pVisibleArea = pArea;
    }
    ~CAreaMapWorld()
    {
        world.App().m_pActiveEngine = nullptr;
        world.App().m_pScreenMap = nullptr;
    }
    CUIControlButtonAreaMap& Map() { return *screen.GetMapControl(); }
    CUIPanel& MainPanel() { return *screen.m_cUIManager.GetPanel(CSCREENMAP_MAIN_PANEL); }
    // The panel point of a picture point.
    POINT PanelPoint(LONG x, LONG y) { return POINT{Map().GetImageOrigin().x + x, Map().GetImageOrigin().y + y}; }
    // Makes the map screen the active one and shows the area.
    void Activate()
    {
        world.App().m_pActiveEngine = &screen;
        screen.OnActivate();
    }

    CScreenMap screen;
};
