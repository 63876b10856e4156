// DrawnArea.h — a loaded area drawn on a headless 32-bit display: one grey tile (0x808080)
// under every cell of a 40 x 30-tile layer, every cell explored and seen, the view at the
// top left, so that a world point (x, y) is the back surface's pixel (x, y). Door entries of
// the tile definition can be given for the doors and tiled objects of the area file. The
// world screen is the active screen, with a cursor. One at a time.
#pragma once
#include <string>

#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/ImageWriter.h"
#include "platform/DirectDrawTest.h"
#include "platform/Profile.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"
#include "support/GameApp.h"
#include "support/LoadedArea.h"
#include "support/TestDisplay.h"

constexpr DWORD DRAWNAREA_GROUND = 0x808080;
constexpr DWORD DRAWNAREA_SECONDARY = 0x2060C0; // tile 1, the secondary tile of the cells asked for

struct CDrawnArea : CLoadedArea {
    CDrawnArea()
    {
        DDResetInjections();
        m_hWnd = OpenTestDisplay(world.App(), "DrawnAreaWindow", 32, m_bOpen);
        if (m_hWnd == nullptr)
            return;
        AddGameAndCursor(world.App());
        world.App().m_pScreenWorld = &m_screen;
        world.App().m_pActiveEngine = &m_screen;
        m_bSavedBlts = g_bTranslucentBlts;
        g_bTranslucentBlts = TRUE;
    }
    ~CDrawnArea()
    {
        g_bTranslucentBlts = m_bSavedBlts;
        world.App().m_pActiveEngine = nullptr;
        world.App().m_pScreenWorld = nullptr;
        CloseTestDisplay(world.App());
        DDResetInjections();
    }

    // Loads the area over the grey layer with the door entries; the view at (0, 0). The cells
    // given (row by row) have tile 1 as their secondary tile.
    CGameArea* LoadDrawn(const fixtures::AreaFile& area, const std::vector<fixtures::WedDoorEntry>& aDoors = {},
                         const std::string& sName = "AR0100", const std::vector<uint16_t>& aSecondaryCells = {})
    {
        EXPECT_TRUE(m_bOpen);
        fixtures::Palette palette(256, 0);
        palette[1] = DRAWNAREA_GROUND;
        palette[2] = DRAWNAREA_SECONDARY;
        Add(sName + ".TIS", fixtures::WriteTileSet({fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1)),
                                                    fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 2))}));
        fixtures::WedLayer layer;
        layer.nWidth = 40;
        layer.nHeight = 30;
        layer.sTileSet = sName;
        layer.aCells.assign(40 * 30, fixtures::WedCellEntry{});
        layer.aTileIndices = {0};
        for (uint16_t nCell : aSecondaryCells)
            if (nCell < layer.aCells.size())
                layer.aCells[nCell].nSecondary = 1;
        fixtures::TileDefinition def = fixtures::SingleLayer(layer);
        def.aDoors = aDoors;
        const fixtures::Bytes wed = fixtures::WriteTileDefinition(def);
        Load(area, sName, &wed);
        if (pArea != nullptr) {
            world.Reveal(pArea);
            pArea->m_cViewport.SetViewPosition(0, 0, TRUE);
        }
        return pArea;
    }

    CVidMode& Mode() { return *world.App().cVideo.GetVidMode(0); }
    // A whole frame of the area: the tiles, then its objects.
    void Frame() { pArea->Render(&Mode(), CVIDORV_SURFACE_BACK); }
    // The back surface's pixel as 0x00RRGGBB.
    DWORD Pixel(int x, int y)
    {
        IDirectDrawSurface* p = Mode().GetSurface(CVIDORV_SURFACE_BACK);
        const BYTE* q = DDGetMemoryForTest(p) + (size_t)y * DDGetPitchForTest(p) + (size_t)x * 4;
        return ((DWORD)q[0] | (DWORD)q[1] << 8 | (DWORD)q[2] << 16) & 0xFFFFFF;
    }
    // A colour (0x00BBGGRR) as the back surface stores an outline of it.
    DWORD Stored(COLORREF rgb)
    {
        CVidMode& mode = Mode();
        return mode.ColorToPixel(mode.ApplyBrightnessContrast(mode.ApplyFadeAmount(rgb))) & 0xFFFFFF;
    }
    // A stored pixel under a translucent fill of the colour: each channel moves toward the
    // fill's by its mean channel over 256.
    DWORD Blended(COLORREF rgb, DWORD dwUnder)
    {
        const DWORD dwFill = Mode().ColorToPixel(rgb);
        const int nAlpha = (int)(((dwFill & 0xFF) + ((dwFill >> 8) & 0xFF) + ((dwFill >> 16) & 0xFF)) / 3);
        DWORD dwOut = 0;
        for (int i = 0; i < 3; ++i) {
            const int nFill = (int)((dwFill >> (8 * i)) & 0xFF), nUnder = (int)((dwUnder >> (8 * i)) & 0xFF);
            dwOut |= (DWORD)((nFill * nAlpha + nUnder * (255 - nAlpha)) >> 8) << (8 * i);
        }
        return dwOut;
    }

    CScreenWorld m_screen;

private:
    HWND m_hWnd = nullptr;
    BOOL m_bOpen = FALSE;
    BOOL m_bSavedBlts = TRUE;
};
