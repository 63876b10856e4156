// The OpenGL mode, headless on Mesa's software renderer: the driver choice, the start on a
// window, the fixed state, and the drawing services read back pixel by pixel. Expected
// pixels are worked by hand from the drawing rules.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Profile.h"
#include "sarnic/video/VidDraw3d.h"
#include "support/Video3dFixture.h"

using CVideo3d = CVideo3dFixture;

// Draws through a real GL context and checks single pixels, with Clear and Read from the fixture
// around each call. Coordinates are the game's, with y growing downwards from the top left,
// whereas GL counts rows from the bottom; code that calls GL directly has to turn y itself. GL
// state is shared by everything drawn in the context, which is why many tests also check that
// blending is off again afterwards. Fade and brightness reach the drawing functions through fields
// of the mode. The driver test stands apart: it makes its own application for each case and
// unloads the driver at the end.
TEST_F(CVideo3d, StartsWithTheFixedState)
{
    CVideo& video = m_app.App().cVideo;
    EXPECT_NE(video.m_hGLRC, nullptr);
    EXPECT_EQ(video.GetBitsPerPixels(), 32);
    EXPECT_EQ(video.GetCurrentVidMode(), m_pMode);
    EXPECT_EQ(video.m_nTextureFormat, GL_RGBA);
    EXPECT_EQ(m_pMode->GetNumTileSurfaces(), 780u);
    // Red is in the low byte and blue starts at bit 16, which is how GL_RGBA bytes appear when
    // read as one little-endian DWORD.
    EXPECT_EQ(m_pMode->m_dwRedMask, 0x000000FFu);
    EXPECT_EQ(m_pMode->m_nBlueShift, 16);

    // One unit per pixel, y growing downwards: x' = 2x / 800 - 1, y' = 1 - 2y / 600.
    GLfloat aProjection[16];
    // GL stores the matrix by columns: elements 0 and 5 scale x and y, 12 and 13 move them. The
    // negative y scale puts row 0 at the top: y = 0 gives 1 and y = 600 gives -1.
    qglGetFloatv(GL_PROJECTION_MATRIX, aProjection);
    EXPECT_FLOAT_EQ(aProjection[0], 2.0f / CVideo::SCREENWIDTH);
    EXPECT_FLOAT_EQ(aProjection[5], -2.0f / CVideo::SCREENHEIGHT);
    EXPECT_FLOAT_EQ(aProjection[12], -1.0f);
    EXPECT_FLOAT_EQ(aProjection[13], 1.0f);
    GLint aViewport[4];
    qglGetIntegerv(GL_VIEWPORT, aViewport);
    EXPECT_EQ(aViewport[2], CVideo::SCREENWIDTH);
    EXPECT_EQ(aViewport[3], CVideo::SCREENHEIGHT);
    EXPECT_TRUE(qglIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(qglIsEnabled(GL_BLEND));
    EXPECT_FALSE(qglIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(qglIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(qglIsEnabled(GL_SCISSOR_TEST));
    GLint nSource = 0, nDest = 0;
    qglGetIntegerv(GL_BLEND_SRC, &nSource);
    qglGetIntegerv(GL_BLEND_DST, &nDest);
    EXPECT_EQ((GLenum)nSource, GL_SRC_ALPHA);
    EXPECT_EQ((GLenum)nDest, GL_ONE_MINUS_SRC_ALPHA);
    GLint nTexture = -1;
    qglGetIntegerv(GL_TEXTURE_BINDING_2D, &nTexture);
    EXPECT_EQ(nTexture, 2);
    // GL keeps an error until it is asked for, so this covers the queries above as well.
    EXPECT_EQ(qglGetError(), GL_NO_ERROR);
    // Cleared to black.
    CPixel px = Read(400, 300);
    EXPECT_EQ(px.r + px.g + px.b, 0);
}

TEST_F(CVideo3d, FillCoversItsPixelsFromTheTopLeft)
{
    Clear(0, 0, 0);
    // Right and bottom are left out, so the rectangle covers columns 10 to 12 and rows 20 and 21.
    // The cases test the last pixel inside and the first one outside on each side.
    m_pMode->FillRect3d(RGB(255, 0, 0), RECT{10, 20, 13, 22});
    struct Case { int x, y; bool bRed; };
    const Case aCases[] = {{10, 20, true}, {12, 21, true}, {13, 20, false}, {10, 22, false}, {9, 20, false},
                           {10, 19, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(Read(c.x, c.y).r, c.bRed ? 255 : 0);
    }
}

TEST_F(CVideo3d, FadeCoversTheScreenByTheFade)
{
    struct Case { const char* pszName; BYTE nFade; BYTE nBrightness; int nValue; };
    const Case aCases[] = {
        {"full brightness leaves it", CVidMode::FADE_MAX, 0, 255},
        {"fade 0 is black", 0, 0, 0},
        // Brightness 40 lifts the black to 255 - (255 x 215 >> 8) = 41.
        {"fade 0 with brightness", 0, 40, 41},
        {"half way", (BYTE)(CVidMode::FADE_MAX / 2), 0, 128},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Clear(1, 1, 1);
        m_pMode->m_nFade = c.nFade;
        m_pMode->m_nBrightnessCorrection = c.nBrightness;
        // Takes no arguments: the fade and the brightness come from the mode, so both have to be
        // set before the call.
        FadeScreen3d();
        EXPECT_NEAR(Read(0, 0).r, c.nValue, 1);
        // Checks the corner opposite to the one above, so a cover that is one pixel short would
        // show.
        EXPECT_NEAR(Read(CVideo::SCREENWIDTH - 1, CVideo::SCREENHEIGHT - 1).g, c.nValue, 1);
        EXPECT_FALSE(qglIsEnabled(GL_BLEND));
    }
    // Goes back to full brightness without correction, the setting in which a fade leaves the
    // screen as it is.
    m_pMode->m_nFade = CVidMode::FADE_MAX;
    m_pMode->m_nBrightnessCorrection = 0;
}

// Each channel becomes screen x tint / 256. Dividing by 256 and not 255 is why even a white tint
// takes 200 down to 199.
TEST_F(CVideo3d, TintMultipliesTheScreen)
{
    struct Case { const char* pszName; COLORREF rgb; BYTE nBrightness; int nRed; int nGreen; };
    const Case aCases[] = {
        // 200 x 255 / 256 = 199; 200 x 128 / 256 = 100.
        {"white darkens a little", RGB(255, 255, 255), 0, 199, 199},
        {"grey halves", RGB(128, 128, 128), 0, 100, 100},
        {"per channel", RGB(128, 0, 255), 0, 100, 0},
        // Brightness 40 lifts 0 to 41 first: 200 x 41 / 256 = 32.
        {"brightness first", RGB(0, 0, 0), 40, 32, 32},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Clear(200 / 255.0f, 200 / 255.0f, 200 / 255.0f);
        // The correction is applied to the tint colour before the multiplication, so a black tint
        // no longer gives black.
        m_pMode->m_nBrightnessCorrection = c.nBrightness;
        TintRect3d(c.rgb, RECT{0, 0, 4, 4});
        // GL holds the colour in 8 bits (128 / 512 becomes 63 / 255), so results may fall
        // two below the exact product.
        CPixel px = Read(1, 1);
        EXPECT_NEAR(px.r, c.nRed, 2);
        EXPECT_NEAR(px.g, c.nGreen, 2);
        // The tint covers only pixels 0 to 3 each way, so this one keeps the cleared value.
        EXPECT_EQ(Read(5, 5).r, 200); // outside
        EXPECT_FALSE(qglIsEnabled(GL_BLEND));
    }
    m_pMode->m_nBrightnessCorrection = 0;
}

TEST_F(CVideo3d, ShadedShapesBlendTheirVertexColours)
{
    Clear(1, 1, 1);
    // Position, then red, green, blue and alpha. Black at half alpha over white leaves 255 x 0.5,
    // about 128. The corners go round the square in order; crossing them would fold the quad.
    CVidVertex3d a{0, 0, 0, 0, 0, 0.5f}, b{0, 10, 0, 0, 0, 0.5f}, c{10, 10, 0, 0, 0, 0.5f}, d{10, 0, 0, 0, 0, 0.5f};
    DrawShadedQuad3d(a, b, c, d);
    EXPECT_NEAR(Read(5, 5).r, 128, 1);
    EXPECT_EQ(Read(12, 5).r, 255);
    // Opaque red over white, so green has to drop to 0: a fan that was drawn too faintly would
    // leave some of the white.
    const CVidVertex3d aFan[] = {{20, 0, 1, 0, 0, 1}, {20, 10, 1, 0, 0, 1}, {30, 10, 1, 0, 0, 1}, {30, 0, 1, 0, 0, 1}};
    DrawShadedFan3d(aFan, 4);
    CPixel px = Read(25, 5);
    EXPECT_EQ(px.r, 255);
    EXPECT_EQ(px.g, 0);
    EXPECT_FALSE(qglIsEnabled(GL_BLEND));
}

TEST_F(CVideo3d, ScissorKeepsDrawingInside)
{
    Clear(0, 0, 0);
    SetScissorRect3d(RECT{100, 50, 110, 60});
    // Setting the rectangle and switching the test on are separate calls. Left on, the scissor
    // would also cut off later drawing and clears.
    EnableScissor3d();
    m_pMode->FillRect3d(RGB(0, 255, 0), RECT{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT});
    DisableScissor3d();
    // The rectangle leaves out its right and bottom edges: columns 100 to 109 and rows 50 to 59
    // are drawn. GL measures scissor boxes from the bottom, so rows 50 to 60 of a 600-line screen
    // start at 600 - 60 = 540.
    EXPECT_EQ(Read(100, 50).g, 255);
    EXPECT_EQ(Read(109, 59).g, 255);
    EXPECT_EQ(Read(110, 59).g, 0);
    EXPECT_EQ(Read(100, 60).g, 0);
    EXPECT_EQ(Read(99, 50).g, 0);
}

TEST_F(CVideo3d, GrabReducesByTheFactor)
{
    // Columns 0 .. 100 of rows 0 .. 3: red 10 x column; 101 columns by factor 2 give 50,
    // the last averaging columns 98, 99 and 100.
    Clear(0, 0, 0);
    // Each column is filled with red 2 x column, at most 200, so it fits a byte and every block
    // has its own average.
    for (int x = 0; x <= 100; x++)
        m_pMode->FillRect3d(RGB((BYTE)(2 * x), 0, 100), RECT{x, 0, x + 1, 4});
    BYTE* pImage = nullptr;
    DWORD nSize = 0;
    // The image is allocated by the call and belongs to the caller, who frees it with delete[].
    ASSERT_TRUE(m_pMode->GrabScreenScaled3d(&pImage, 0, RECT{0, 0, 101, 4}, &nSize, 2));
    ASSERT_NE(pImage, nullptr);
    // 50 columns of 3 bytes pad to 152 bytes a row; 2 rows and the 54-byte header.
    EXPECT_EQ(nSize, 2u * 152u + 54u);
    EXPECT_EQ(pImage[0], 'B');
    EXPECT_EQ(pImage[1], 'M');
    // Only the low byte of each header field is compared, which is enough because 50, 2 and 24 are
    // all below 256.
    EXPECT_EQ(pImage[18], 50);  // width
    EXPECT_EQ(pImage[22], 2);   // height
    EXPECT_EQ(pImage[28], 24);  // bits
    const BYTE* pRow = pImage + 54;
    // Pixels are stored as blue, green, red, so offset 0 is blue and offset 2 is red.
    EXPECT_EQ(pRow[0], 100);                     // blue of the first block
    EXPECT_EQ(pRow[2], 1);                       // red: (0 + 2) / 2
    // The odd column joins the last block, which averages three columns instead of two: (196 + 198
    // + 200) / 3 = 198.
    EXPECT_EQ(pRow[3 * 49 + 2], (196 + 198 + 200) / 3);
    delete[] pImage;
}

TEST_F(CVideo3d, GrabGivesNoImageWithoutAGoodRead)
{
    // Starts as a non-null pointer, with the size at 7, so the checks below prove that a failed
    // grab resets both. It must never be freed.
    BYTE* pImage = reinterpret_cast<BYTE*>(this);
    DWORD nSize = 7;
    // A pending GL error.
    Clear(0, 0, 0);
    // An invalid capability raises a GL error that stays pending until something reads it; the
    // grab then gives no image.
    qglEnable(0xFFFF);
    EXPECT_FALSE(m_pMode->GrabScreenScaled3d(&pImage, 0, RECT{0, 0, 8, 8}, &nSize, 1));
    EXPECT_EQ(pImage, nullptr);
    EXPECT_EQ(nSize, 0u);
    // A read that leaves every byte at 0xFF: white, with the opaque alpha of a buffer without one.
    Clear(1, 1, 1);
    EXPECT_FALSE(m_pMode->GrabScreenScaled3d(&pImage, 0, RECT{0, 0, 8, 8}, &nSize, 1));
    EXPECT_EQ(pImage, nullptr);
}

// Asking with FALSE answers TRUE and leaves the error pending, as the second call still finds it.
// Asking with TRUE reports it once and clears it, so the third call succeeds.
TEST_F(CVideo3d, ErrorCheckReportsOnlyWhenAsked)
{
    qglEnable(0xFFFF);
    EXPECT_TRUE(m_pMode->CheckGLError(FALSE));
    EXPECT_FALSE(m_pMode->CheckGLError(TRUE));
    EXPECT_TRUE(m_pMode->CheckGLError(TRUE));
}

// A GL context is current on one thread at a time, so another thread cannot delete a texture
// itself and can only leave its name for the main thread.
TEST_F(CVideo3d, QueuedTexturesAreDeletedOnTheMainThread)
{
    DWORD nName = m_pMode->GenTexture3d();
    ASSERT_NE(nName, 0u);
    // A generated name becomes a texture only when it is first bound; without this qglIsTexture
    // would be false from the start.
    qglBindTexture(GL_TEXTURE_2D, nName);
    ASSERT_TRUE(qglIsTexture(nName));
    // Another thread only queues the name, twice; the main thread deletes it once.
    std::thread other([this, nName] {
        m_pMode->QueueTextureDelete(nName);
        m_pMode->QueueTextureDelete(nName);
    });
    // The thread has to finish before the list is read, otherwise the count could be taken too
    // early.
    other.join();
    // The name was queued twice but is held once.
    EXPECT_EQ(m_pMode->m_lDeleteTextures.GetCount(), 1);
    // Queueing alone must not touch the texture.
    EXPECT_TRUE(qglIsTexture(nName));
    m_pMode->DeleteQueuedTextures();
    EXPECT_FALSE(qglIsTexture(nName));
    EXPECT_TRUE(m_pMode->m_lDeleteTextures.IsEmpty());
}

// The mode passed in decides: going to or coming from another game mode keeps the textures, while
// nullptr means that no mode follows and they are deleted.
TEST_F(CVideo3d, SwitchingBetweenGameModesKeepsTheTextures)
{
    CVidMode* pOther = m_app.App().cVideo.GetVidMode(0);
    ASSERT_TRUE(qglIsTexture(2));
    EXPECT_TRUE(m_pMode->DeactivateVideoMode3d(pOther));
    EXPECT_TRUE(qglIsTexture(2));
    EXPECT_TRUE(m_pMode->ActivateVideoMode3d(pOther, m_hWnd, 0));
    EXPECT_TRUE(qglIsTexture(2));
    EXPECT_TRUE(m_pMode->DeactivateVideoMode3d(nullptr));
    EXPECT_FALSE(qglIsTexture(2));
}

TEST_F(CVideo3d, CleanUpReleasesTheContext)
{
    CVideo& video = m_app.App().cVideo;
    video.CleanUp();
    EXPECT_EQ(video.m_hGLRC, nullptr);
    EXPECT_EQ(video.m_hDC, nullptr);
    EXPECT_EQ(video.GetCurrentVidMode(), nullptr);
    // The context must also be released from the thread, not just forgotten by the video object,
    // so no GL drawing is possible from here on.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST(CSarnicGL, GLSetupSettingsChooseTheWay)
{
    // A null setting is absent from the settings file, so the default applies. nLoaded is the
    // index of the listed driver, or -1 when none was loaded and the system library is used
    // directly.
    struct Case { const char* pszName; const char* pszUse; const char* pszDriver; int nLoaded; bool bDirect; };
    const Case aCases[] = {
        {"defaults: the listed driver", nullptr, nullptr, 0, false},
        {"GLSetup off: the system library directly", "0", nullptr, -1, true},
        {"driver 1 is out of range: directly", "1", "1", -1, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestApplication app;
        CSarnic& sarnic = app.App();
        LPCSTR pszIni = sarnic.GetIniFileName();
        // Settings have to be written before LoadGLDriver, which chooses the way from them.
        WritePrivateProfileStringA("Program Options", "Use GLSetup", c.pszUse, pszIni);
        WritePrivateProfileStringA("Program Options", "GLSetup Driver", c.pszDriver, pszIni);
        ASSERT_TRUE(sarnic.LoadGLDriver());
        EXPECT_EQ(GetLoadedGLDriver(), c.nLoaded);
        EXPECT_EQ(sarnic.m_hOpenGL32 != nullptr, c.bDirect);
        EXPECT_NE(sarnic.m_pfnwglCreateContext, nullptr);
        EXPECT_NE(sarnic.m_pfnSwapBuffers, nullptr);
        EXPECT_NE(g_aGLEntryPoints[GLENTRY_glReadPixels], nullptr);
        // The direct way leaves glAccum empty although glReadPixels is filled, so a caller cannot
        // count on every entry of the table there.
        EXPECT_EQ(g_aGLEntryPoints[GLENTRY_glAccum] != nullptr, !c.bDirect);
        sarnic.FreeGLLibrary();
        EXPECT_EQ(sarnic.m_hOpenGL32, nullptr);
        // The loaded driver and the table of entry points are global and do not go away with the
        // application object, so each case unloads before the next one starts.
        UnloadGLDriver();
    }
}

TEST_F(CVideo3d, LinesCoverTheirEndPixels)
{
    const RECT rScreen = {0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    struct Case {
        const char* pszName;
        int x1, y1, x2, y2;
        RECT rClip;
        BOOL bDrawn;
        POINT aIn[2];  // pixels that must be drawn
        POINT aOut[2]; // pixels that must not
    };
    const Case aCases[] = {
        {"horizontal", 10, 5, 20, 5, rScreen, TRUE, {{10, 5}, {20, 5}}, {{9, 5}, {21, 5}}},
        {"horizontal reversed", 20, 5, 10, 5, rScreen, TRUE, {{10, 5}, {20, 5}}, {{9, 5}, {21, 5}}},
        {"vertical", 30, 10, 30, 20, rScreen, TRUE, {{30, 10}, {30, 20}}, {{30, 9}, {30, 21}}},
        {"vertical reversed", 30, 20, 30, 10, rScreen, TRUE, {{30, 10}, {30, 20}}, {{30, 9}, {30, 21}}},
        // No extension: GL leaves out the last pixel of a diagonal.
        {"diagonal", 40, 40, 45, 45, rScreen, TRUE, {{40, 40}, {44, 44}}, {{45, 45}, {39, 39}}},
        // The clip's edges are inclusive for lines: x 50 to 60 remain.
        {"clipped", 0, 100, 799, 100, RECT{50, 0, 60, 600}, TRUE, {{50, 100}, {60, 100}}, {{49, 100}, {61, 100}}},
        {"outside the clip", 0, 200, 40, 200, RECT{50, 0, 60, 600}, FALSE, {}, {{0, 200}, {40, 200}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Clear(0, 0, 0);
        // The result tells whether anything was left to draw after clipping, not whether the
        // arguments were valid.
        EXPECT_EQ(m_pMode->DrawLine3d(c.x1, c.y1, c.x2, c.y2, c.rClip, RGB(255, 255, 255)), c.bDrawn);
        // The case outside the clip has no such pixels; its array is all zeros and would wrongly
        // ask for (0, 0).
        if (c.bDrawn) {
            for (const POINT& pt : c.aIn)
                EXPECT_EQ(Read(pt.x, pt.y).r, 255) << pt.x << "," << pt.y;
        }
        for (const POINT& pt : c.aOut)
            EXPECT_EQ(Read(pt.x, pt.y).r, 0) << pt.x << "," << pt.y;
    }
    // The mode's own line hands its call to the twin in the OpenGL mode.
    Clear(0, 0, 0);
    EXPECT_TRUE(m_pMode->DrawLine(10, 7, 12, 7, CVIDORV_SURFACE_BACK, rScreen, RGB(0, 255, 0)));
    // (12, 7) is the end point of the line, which a plain GL line would leave out.
    EXPECT_EQ(Read(12, 7).g, 255);
}

TEST_F(CVideo3d, OutlinesIncludeTheFarEdges)
{
    const RECT rScreen = {0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    Clear(0, 0, 0);
    // Unlike FillRect3d, the outline includes right and bottom: column 110 and row 105 are drawn,
    // column 111 is not.
    m_pMode->DrawRect3d(RECT{100, 100, 110, 105}, rScreen, RGB(255, 0, 0));
    for (POINT pt : {POINT{100, 100}, POINT{110, 100}, POINT{110, 105}, POINT{100, 105}, POINT{105, 105}})
        EXPECT_EQ(Read(pt.x, pt.y).r, 255) << pt.x << "," << pt.y;
    EXPECT_EQ(Read(105, 102).r, 0);
    EXPECT_EQ(Read(111, 100).r, 0);

    // A triangle moved by its origin: (210, 210), (220, 210), (210, 220) less (10, 10).
    Clear(0, 0, 0);
    const POINT aPoints[] = {{210, 210}, {220, 210}, {210, 220}};
    // The origin is subtracted from every point, so (210, 210) lands on (200, 200).
    EXPECT_TRUE(m_pMode->DrawPolygon3d(aPoints, 3, rScreen, RGB(0, 0, 255), POINT{10, 10}));
    EXPECT_EQ(Read(200, 200).b, 255);
    EXPECT_EQ(Read(210, 200).b, 255);
    EXPECT_EQ(Read(200, 210).b, 255);
    // (203, 203) lies inside the triangle, which shows that only the outline is drawn.
    EXPECT_EQ(Read(203, 203).b, 0);
    // A polygon without points draws nothing and answers FALSE.
    EXPECT_FALSE(m_pMode->DrawPolygon3d(aPoints, 0, rScreen, RGB(0, 0, 255), POINT{0, 0}));
}

TEST_F(CVideo3d, EllipseDrawsTheSoftwarePixels)
{
    // The 32-bit software ellipse in memory, without a clip, against the twin read back.
    const int nSide = 64;
    // The centre and the largest half axis keep each ellipse inside the 64 x 64 square: the wide
    // one runs from column 10 to 50.
    const POINT ptCentre = {30, 28};
    struct Case { const char* pszName; SIZE axis; };
    const Case aCases[] = {{"wide", {20, 9}}, {"tall", {6, 17}}, {"circle", {12, 12}}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<DWORD> aMemory((size_t)nSide * nSide, 0);
        // A hand-made description lets the software routine draw into ordinary memory. The pitch
        // is in bytes, 64 x 4 = 256.
        DDSURFACEDESC desc{};
        desc.dwWidth = desc.dwHeight = nSide;
        desc.lPitch = nSide * 4;
        desc.lpSurface = aMemory.data();
        m_pMode->DrawEllipse32(ptCentre, c.axis, desc, nullptr, RGB(255, 255, 255));
        Clear(0, 0, 0);
        EXPECT_TRUE(m_pMode->DrawEllipse3d(ptCentre, c.axis, RECT{0, 0, nSide, nSide}, RGB(255, 255, 255)));
        std::vector<BYTE> aRead((size_t)nSide * nSide * 4);
        // GL counts rows from the bottom, so the top 64 rows of the screen start at 600 - 64 =
        // 536.
        qglReadPixels(0, CVideo::SCREENHEIGHT - nSide, nSide, nSide, GL_RGBA, GL_UNSIGNED_BYTE, aRead.data());
        int nDrawn = 0;
        for (int y = 0; y < nSide; y++)
            for (int x = 0; x < nSide; x++) {
                bool bSoftware = aMemory[(size_t)y * nSide + x] != 0;
                // The rows arrive bottom first: screen row 0 is row 63 of what was read. One
                // channel is enough because the ellipse is white on black.
                bool bGL = aRead[((size_t)(nSide - 1 - y) * nSide + x) * 4] != 0;
                nDrawn += bGL;
                EXPECT_EQ(bGL, bSoftware) << x << "," << y;
            }
        // Without this, two empty pictures would count as agreement.
        EXPECT_GT(nDrawn, 20);
    }
    // The clip keeps points with PtInRect: right and bottom edges out.
    Clear(0, 0, 0);
    // The axis values are half lengths: the ellipse reaches from x = 90 to x = 110, and the clip
    // at 100 keeps only its left part.
    m_pMode->DrawEllipse3d(POINT{100, 100}, SIZE{10, 5}, RECT{0, 0, 100, 800}, RGB(255, 255, 255));
    EXPECT_EQ(Read(90, 100).r, 255);
    EXPECT_EQ(Read(110, 100).r, 0);
}

TEST_F(CVideo3d, ReticleDrawsItsArcsAroundTheCentre)
{
    const RECT rScreen = {0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    // Centre (200, 150), axes 20 x 10, gaps 2: the arcs start at (200, 138), (200, 162),
    // (178, 150) and (222, 150).
    CVidRecticleDesc desc{200, 150, 20, 10, 4, 3, 2, 2, 2, 1};
    Clear(0, 0, 0);
    // Goes through the general call here, while the clip check below calls the OpenGL twin
    // directly.
    EXPECT_TRUE(m_pMode->DrawRecticle(desc, rScreen, RGB(255, 255, 0)));
    for (POINT pt : {POINT{200, 138}, POINT{200, 162}, POINT{178, 150}, POINT{222, 150}})
        EXPECT_EQ(Read(pt.x, pt.y).r, 255) << pt.x << "," << pt.y;
    // The middle stays open, and the arcs do not reach two pixels further out than where they
    // start.
    EXPECT_EQ(Read(200, 150).r, 0);
    EXPECT_EQ(Read(200, 136).r, 0);
    // Nothing outside the clip.
    Clear(0, 0, 0);
    // The clip ends at column 200, so the right arc disappears and the left one stays.
    m_pMode->DrawRecticle3d(desc, RECT{0, 0, 200, 600}, RGB(255, 255, 0));
    EXPECT_EQ(Read(222, 150).r, 0);
    EXPECT_EQ(Read(178, 150).r, 255);
}
