// Cells in the OpenGL mode, drawn for real on a headless GL context and read back: frames
// wider than the FX texture, agreement with the software renderer, mirroring, clipping,
// blending and clipping polygons. Expected pixels are worked by hand from the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPoly.h"
#include "sarnic/video/CVidTextureCache3d.h"
#include "support/GLTextureFixture.h"
#include "support/SpriteCell.h"
#include "fixtures/ImageWriter.h"

namespace {

constexpr COLORREF CELL3D_BG = RGB(10, 20, 30);
constexpr COLORREF CELL3D_RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF CELL3D_WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

const COLORREF COLORS[5] = {CELL3D_BG, BLACK, CELL3D_RED, BLUE, CELL3D_WHITE};

class CVidCell3dTest : public CGLTextureFixture {
protected:
    void AddFrame(const char* pszName, int nWidth, int nHeight, int nCenterX, int nCenterY,
                  const std::vector<BYTE>& aPixels)
    {
        fixtures::BamLayout layout;
        layout.nTransparent = 0;
        layout.aPalette = SpritePalette();
        layout.aFrames = {{nWidth, nHeight, nCenterX, nCenterY, aPixels, true}};
        layout.aCycles = {{0}};
        AddFile(std::string(pszName) + ".BAM", fixtures::WriteBam(layout));
    }

    // The sprite through the software renderer into 32-bit memory filled with BG, as COLORREF.
    std::vector<COLORREF> SoftwareSprite(int x, int y, const RECT& rClip)
    {
        SetOpenGLMode(FALSE);
        std::vector<DWORD> aBits((size_t)WIDTH * HEIGHT, 0x0A141E);
        CVidCell cell(CResRef("SPRITE"), FALSE);
        cell.RealizePalette(0);
        EXPECT_TRUE(cell.Render((BYTE*)aBits.data(), WIDTH * 4, x, y, rClip, FALSE, 0, POINT{0, 0}));
        SetOpenGLMode(TRUE);
        std::vector<COLORREF> aPixels(aBits.size());
        for (size_t i = 0; i < aBits.size(); ++i)
            aPixels[i] = RGB((aBits[i] >> 16) & 0xFF, (aBits[i] >> 8) & 0xFF, aBits[i] & 0xFF);
        return aPixels;
    }

    // The sprite as rows of indices drawn with its top-left at (x0, y0): checks the 6 x 5
    // pixels around it.
    void ExpectSprite(const std::vector<COLORREF>& aPixels, int x0, int y0, const std::vector<BYTE>& aRows,
                      int nFirstColumn = -1)
    {
        for (int y = y0 - 1; y < y0 + 4; ++y)
            for (int x = x0 - 1; x < x0 + 5; ++x) {
                bool bInside = x >= x0 && x < x0 + 4 && y >= y0 && y < y0 + 3 && x >= nFirstColumn;
                COLORREF rgb = bInside ? COLORS[aRows[(size_t)(y - y0) * 4 + (x - x0)]] : CELL3D_BG;
                EXPECT_EQ(At(aPixels, x, y), rgb) << x << "," << y;
            }
    }
};

} // namespace

TEST_F(CVidCell3dTest, WideFrameRefusedByRenderToSurfaceDrawnInPiecesByRender3d)
{
    // 513 x 10: red, the last column blue.
    std::vector<BYTE> aPixels(513 * 10, 2);
    for (int y = 0; y < 10; ++y)
        aPixels[(size_t)y * 513 + 512] = 3;
    AddFrame("WIDE", 513, 10, 0, 0, aPixels);
    Load();
    CVidCell cell(CResRef("WIDE"), FALSE);

    EXPECT_FALSE(cell.RenderToSurface3d(-450, 20, m_rScreen, nullptr, 0, 0, -1, FALSE));
    EXPECT_EQ(At(ReadScreen(), 10, 25), BLACK);

    // Columns 450 to 511 of the first piece land on 0 to 61, the second piece's one column on 62.
    cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
    EXPECT_TRUE(cell.Render3d(-450, 20, m_rScreen, FALSE, 0));
    std::vector<COLORREF> a = ReadScreen();
    EXPECT_EQ(At(a, 0, 20), CELL3D_RED);
    EXPECT_EQ(At(a, 61, 29), CELL3D_RED);
    EXPECT_EQ(At(a, 62, 20), BLUE);
    EXPECT_EQ(At(a, 62, 29), BLUE);
    EXPECT_EQ(At(a, 63, 25), BLACK);
    EXPECT_EQ(At(a, 30, 19), BLACK);
    EXPECT_EQ(At(a, 30, 30), BLACK);
}

TEST_F(CVidCell3dTest, SpriteAgreesWithTheSoftwareRendererWholeAndClipped)
{
    AddFrame("SPRITE", 4, 3, 1, 1, SPRITE_PIXELS);
    Load();
    const RECT aClips[] = {m_rScreen, RECT{10, 0, WIDTH, 11}};
    for (const RECT& rClip : aClips) {
        std::vector<COLORREF> aSoftware = SoftwareSprite(10, 10, rClip);
        for (int nPath = 0; nPath < 2; ++nPath) {
            SCOPED_TRACE(nPath == 0 ? "RenderToSurface3d" : "Render3d");
            Clear(CELL3D_BG);
            CVidCell cell(CResRef("SPRITE"), FALSE);
            if (nPath == 0) {
                EXPECT_TRUE(cell.RenderToSurface3d(10, 10, rClip, nullptr, 0, 0, -1, FALSE));
            } else {
                cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
                std::memset(g_aFxBuffer, 0, sizeof(g_aFxBuffer));
                EXPECT_TRUE(cell.Render3d(10, 10, rClip, FALSE, 0));
            }
            std::vector<COLORREF> aGL = ReadScreen();
            for (int y = 5; y < 16; ++y)
                for (int x = 5; x < 16; ++x)
                    EXPECT_EQ(At(aGL, x, y), At(aSoftware, x, y)) << x << "," << y;
        }
    }
    // And both are what the sprite's rows say.
    ExpectSprite(SoftwareSprite(10, 10, m_rScreen), 9, 9, SPRITE_PIXELS);
}

TEST_F(CVidCell3dTest, MirroredAndClippedTextureCoordinates)
{
    AddFrame("SPRITE", 4, 3, 1, 1, SPRITE_PIXELS);
    Load();
    CVidCell cell(CResRef("SPRITE"), FALSE);
    const std::vector<BYTE> aMirrorX = {0, 2, 2, 0, 3, 4, 1, 3, 0, 2, 0, 0};
    const std::vector<BYTE> aMirrorY = {0, 0, 2, 0, 3, 1, 4, 3, 0, 2, 2, 0};

    Clear(CELL3D_BG);
    EXPECT_TRUE(cell.RenderToSurface3d(10, 10, m_rScreen, nullptr, 0, CVIDCELL_MIRROR_X, -1, FALSE));
    ExpectSprite(ReadScreen(), 9, 9, aMirrorX);

    Clear(CELL3D_BG);
    EXPECT_TRUE(cell.RenderToSurface3d(10, 10, m_rScreen, nullptr, 0, CVIDCELL_MIRROR_Y, -1, FALSE));
    ExpectSprite(ReadScreen(), 9, 9, aMirrorY);

    // Cut at the left and mirrored: the quad starts at the clip, its texture one texel in
    // from the right edge.
    Clear(CELL3D_BG);
    EXPECT_TRUE(cell.RenderToSurface3d(10, 10, RECT{11, 0, WIDTH, HEIGHT}, nullptr, 0, CVIDCELL_MIRROR_X, -1, FALSE));
    ExpectSprite(ReadScreen(), 9, 9, aMirrorX, 11);
}

TEST_F(CVidCell3dTest, KeptTexturesDrawAsTheFxTextureAndFollowTheLookup)
{
    AddFrame("SPRITE", 4, 3, 1, 1, SPRITE_PIXELS);
    Load();
    struct Case {
        const char* pszName;
        RECT rClip;
        DWORD dwFlags;
        int nTransVal;
    };
    const Case aCases[] = {
        {"whole", m_rScreen, 0, -1},
        {"mirrored, cut at the left", RECT{11, 0, WIDTH, HEIGHT}, CVIDCELL_MIRROR_X, -1},
        {"mirrored up-down, cut at the bottom", RECT{0, 0, WIDTH, 11}, CVIDCELL_MIRROR_Y, -1},
        {"translucent", m_rScreen, CVIDIMG_TRANSLUCENT, 128},
        {"brightest", m_rScreen, CVIDCELL_BRIGHTEST, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The FX texture's picture: the compatible mode never keeps a texture.
        Video().m_bBackwardsCompatible3d = TRUE;
        Clear(CELL3D_BG);
        CVidCell fx(CResRef("SPRITE"), FALSE);
        EXPECT_TRUE(fx.RenderToSurface3d(10, 10, c.rClip, nullptr, 0, c.dwFlags, c.nTransVal, FALSE));
        std::vector<COLORREF> aExpected = ReadScreen();
        Video().m_bBackwardsCompatible3d = FALSE;
        // Made on the first draw, drawn from the kept texture on the second, by another
        // cell of the same resource too.
        int nKept = 0;
        for (int nDraw = 0; nDraw < 2; ++nDraw) {
            Clear(CELL3D_BG);
            CVidCell cell(CResRef("SPRITE"), FALSE);
            EXPECT_TRUE(cell.RenderToSurface3d(10, 10, c.rClip, nullptr, 0, c.dwFlags, c.nTransVal, FALSE));
            std::vector<COLORREF> a = ReadScreen();
            for (int y = 5; y < 16; ++y)
                for (int x = 5; x < 16; ++x)
                    EXPECT_EQ(At(a, x, y), At(aExpected, x, y)) << nDraw << ": " << x << "," << y;
            if (nDraw == 0)
                nKept = CVidTextureCache3d::GetCount();
            else
                EXPECT_EQ(CVidTextureCache3d::GetCount(), nKept);
        }
    }
    EXPECT_GT(CVidTextureCache3d::GetCount(), 0);
    // The mode leaving the OpenGL state takes the textures with it.
    CVidTextureCache3d::Clear();
    EXPECT_EQ(CVidTextureCache3d::GetCount(), 0);
}

TEST_F(CVidCell3dTest, BlendsAndClippingPolygons)
{
    AddFrame("SPRITE", 4, 3, 1, 1, SPRITE_PIXELS);
    Load();
    CVidCell cell(CResRef("SPRITE"), FALSE);

    // Screen blend: src x (1 - dst) + dst.
    Clear(CELL3D_BG);
    EXPECT_TRUE(cell.RenderToSurface3d(10, 10, m_rScreen, nullptr, 0, CVIDCELL_BRIGHTEST, -1, FALSE));
    EXPECT_EQ(At(ReadScreen(), 10, 9), RGB(255, 20, 30));

    // Translucent at nTransVal 128: alpha 127, so 255 x 127 / 255 + 10 x 128 / 255 = 132.
    Clear(CELL3D_BG);
    EXPECT_TRUE(cell.RenderToSurface3d(10, 10, m_rScreen, nullptr, 0, CVIDIMG_TRANSLUCENT, 128, FALSE));
    COLORREF rgb = At(ReadScreen(), 10, 9);
    EXPECT_NEAR(GetRValue(rgb), 132, 1);
    EXPECT_NEAR(GetGValue(rgb), 10, 1);
    EXPECT_NEAR(GetBValue(rgb), 15, 1);

    // A wall polygon over the sprite's left half: those pixels are not drawn.
    CVidPolyVertex aWall[4] = {{0, 0}, {11, 0}, {11, 60}, {0, 60}};
    CVidPoly wall;
    wall.SetPoly(aWall, (WORD)4);
    Clear(CELL3D_BG);
    EXPECT_TRUE(cell.RenderToSurface3d(10, 10, m_rScreen, &wall, 1, 0, -1, FALSE));
    std::vector<COLORREF> a = ReadScreen();
    EXPECT_EQ(At(a, 9, 10), CELL3D_BG); // blue behind the wall
    EXPECT_EQ(At(a, 10, 10), CELL3D_BG); // black behind the wall
    EXPECT_EQ(At(a, 12, 10), BLUE);
}

TEST_F(CVidCell3dTest, TheModeHandsCellsToTheTexturePathInTheOpenGLMode)
{
    AddFrame("SPRITE", 4, 3, 1, 1, SPRITE_PIXELS);
    Load();
    CVidCell cell(CResRef("SPRITE"), FALSE);
    // Locked drawing: positions and the clip are the lock's, moved onto the screen.
    Clear(CELL3D_BG);
    CVidMode& mode = Mode();
    ASSERT_TRUE(mode.LockBackSurface(RECT{20, 30, 60, 70}));
    cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
    EXPECT_TRUE(mode.RenderCell(&cell, 2, 2, RECT{0, 0, 40, 40}, FALSE, 0));
    EXPECT_TRUE(mode.UnlockBackSurface());
    ExpectSprite(ReadScreen(), 21, 31, SPRITE_PIXELS);

    Clear(CELL3D_BG);
    EXPECT_TRUE(cell.RenderToSurface(0, 10, 10, m_rScreen, nullptr, 0, 0, -1));
    ExpectSprite(ReadScreen(), 9, 9, SPRITE_PIXELS);
}

TEST_F(CVidCell3dTest, TheFxSequenceComposesInTheBufferAndDrawsWhereTheSoftwareModeDoes)
{
    AddFrame("SPRITE", 4, 3, 1, 1, SPRITE_PIXELS);
    Load();
    CVidCell cell(CResRef("SPRITE"), FALSE);
    CVidMode& mode = Mode();
    const std::vector<BYTE> aMirrorX = {0, 2, 2, 0, 3, 4, 1, 3, 0, 2, 0, 0};
    const RECT rFx{0, 0, 4, 3};
    struct Case {
        const char* pszName;
        DWORD dwFlags;
        BOOL bEffect;
        RECT rClip;
        int nLeft, nFirstColumn;
    };
    // Mirrored, the centre is counted from the right edge: the top-left is 10 - (4 - 1).
    const Case aCases[] = {{"cell", 0, FALSE, m_rScreen, 9, -1},
                           {"cell with effects", 0, TRUE, m_rScreen, 9, -1},
                           {"mirrored and cut by the clip", CVIDCELL_MIRROR_X, FALSE, RECT{8, 0, WIDTH, HEIGHT}, 7, 8}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Something left in the buffer by an earlier image must not show.
        std::fill(std::begin(g_aFxBuffer), std::end(g_aFxBuffer), 0xFFFFFFFF);
        Clear(CELL3D_BG);
        ASSERT_TRUE(mode.FXPrep(rFx, c.dwFlags, POINT{10, 10}, POINT{1, 1}, c.rClip));
        ASSERT_TRUE(mode.FXLock(rFx, c.dwFlags));
        EXPECT_EQ(mode.GetLockedSurface(), (BYTE*)g_aFxBuffer);
        EXPECT_EQ(mode.GetLockedPitch(), 16);
        if (c.bEffect) {
            EXPECT_TRUE(mode.FXRenderCellEffect(&cell, 1, 1, c.dwFlags, -1));
        } else {
            cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
            EXPECT_TRUE(mode.FXRenderCell(&cell, 1, 1, rFx, FALSE, c.dwFlags));
        }
        EXPECT_TRUE(mode.FXUnlock(c.dwFlags, nullptr, rFx));
        EXPECT_EQ(At(ReadScreen(), 10, 10), CELL3D_BG); // nothing on the screen before the blit
        EXPECT_TRUE(mode.FXBlt(rFx, 10, 10, 1, 1, c.rClip, c.dwFlags));
        ExpectSprite(ReadScreen(), c.nLeft, 9, c.dwFlags & CVIDCELL_MIRROR_X ? aMirrorX : SPRITE_PIXELS, c.nFirstColumn);
    }
    ExpectSprite(SoftwareSprite(10, 10, m_rScreen), 9, 9, SPRITE_PIXELS);

    // The rectangle given to the unlock is transparent again: columns 1 and 2 are not drawn.
    Clear(CELL3D_BG);
    ASSERT_TRUE(mode.FXPrep(rFx, 0, POINT{10, 10}, POINT{1, 1}, m_rScreen));
    ASSERT_TRUE(mode.FXLock(rFx, 0));
    cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
    EXPECT_TRUE(mode.FXRenderCell(&cell, 1, 1, rFx, FALSE, 0));
    const RECT rClear{1, 0, 3, 3};
    EXPECT_TRUE(mode.FXUnlock(0, &rClear, rFx));
    EXPECT_TRUE(mode.FXBlt(rFx, 10, 10, 1, 1, m_rScreen, 0));
    ExpectSprite(ReadScreen(), 9, 9, {0, 0, 0, 0, 3, 0, 0, 3, 0, 0, 0, 0});

    // With an effect on the back surface's lock the image stands at the lock's corner plus
    // its position, as the software mode draws it.
    Clear(CELL3D_BG);
    ASSERT_TRUE(mode.LockBackSurface(RECT{20, 30, 60, 70}));
    EXPECT_TRUE(mode.RenderCellEffect(&cell, 2, 2, 0, -1));
    EXPECT_TRUE(mode.UnlockBackSurface());
    ExpectSprite(ReadScreen(), 21, 31, SPRITE_PIXELS);
}

TEST_F(CVidCell3dTest, LockedDrawingGoesIntoTheFxBufferOrOntoTheScreenAtTheLock)
{
    CVidMode& mode = Mode();
    // Points into the FX buffer, drawn by the blit; the one outside the clip is not.
    const RECT rFx{0, 0, 8, 8};
    Clear(CELL3D_BG);
    ASSERT_TRUE(mode.FXPrep(rFx, 0, POINT{40, 50}, POINT{0, 0}, m_rScreen));
    ASSERT_TRUE(mode.FXLock(rFx, 0));
    const POINT aPoints[] = {{1, 1}, {6, 2}, {7, 7}};
    EXPECT_TRUE(mode.FXDrawPoints(aPoints, 3, RECT{0, 0, 7, 7}, CELL3D_RED, FALSE));
    EXPECT_TRUE(mode.FXUnlock(0, nullptr, rFx));
    EXPECT_TRUE(mode.FXBlt(rFx, 40, 50, 0, 0, m_rScreen, 0));
    std::vector<COLORREF> a = ReadScreen();
    EXPECT_EQ(At(a, 41, 51), CELL3D_RED);
    EXPECT_EQ(At(a, 46, 52), CELL3D_RED);
    EXPECT_EQ(At(a, 47, 57), CELL3D_BG);
    EXPECT_EQ(At(a, 42, 51), CELL3D_BG);

    // A line and an ellipse in the back surface's lock land at the lock's corner.
    Clear(CELL3D_BG);
    ASSERT_TRUE(mode.LockBackSurface(RECT{20, 30, 60, 70}));
    EXPECT_TRUE(mode.RenderLine(0, 0, 5, 0, RECT{0, 0, 40, 40}, CELL3D_WHITE));
    EXPECT_TRUE(mode.RenderEllipse(POINT{20, 20}, SIZE{4, 4}, RECT{0, 0, 40, 40}, BLUE));
    EXPECT_TRUE(mode.UnlockBackSurface());
    a = ReadScreen();
    EXPECT_EQ(At(a, 20, 30), CELL3D_WHITE);
    EXPECT_EQ(At(a, 25, 30), CELL3D_WHITE);
    EXPECT_EQ(At(a, 26, 30), CELL3D_BG);
    EXPECT_EQ(At(a, 19, 30), CELL3D_BG);
    EXPECT_EQ(At(a, 44, 50), BLUE); // the ellipse's right end, centre (40, 50)
    EXPECT_EQ(At(a, 40, 50), CELL3D_BG);

    // With 2048-byte rows the lock's pitch is the buffer's.
    Video().m_bBackwardsCompatible3d = TRUE;
    ASSERT_TRUE(mode.FXLock(rFx, 0));
    EXPECT_EQ(mode.GetLockedPitch(), 2048);
    EXPECT_TRUE(mode.FXUnlock(0, nullptr, rFx));
    Video().m_bBackwardsCompatible3d = FALSE;
}
