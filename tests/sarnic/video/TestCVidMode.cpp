// Video modes: pixel formats, colour conversion and the surface set of a live display.
#include <gtest/gtest.h>

#include "fixtures/ImageWriter.h"
#include "platform/DirectDrawTest.h"
#include "platform/Rect.h"
#include "support/VideoFixture.h"

// Builds emulated displays through CVideoFixture and compares what the video mode set up with
// expected tables. One group reads the pixel format, colour correction and surface set; another
// drives that set through flips, window copies, surface loss and failing calls. Most tests take
// the live CVidOrv from fixture.Mode() once fixture.Ok() holds, then read results back with
// fixture.Pixel, GetSurface or DDReadFrontBuffer. Faults and memory limits are set through the
// DDInjectResult, DDSetVideoMemorySurfaces and DDLoseAllSurfaces hooks. CVidMode::NUMTILESURFACES
// is static and outlives a fixture, so the tests that change it keep the old value and put it
// back.
TEST(CVidMode, PixelFormatOfEachDisplay)
{
    struct Case {
        const char* pszName;
        WORD nBpp;
        BOOL b555;
        // The three arrays run red, green, blue. A channel's loss is 8 minus its bits, so the
        // 6-bit green of 5-6-5 loses 2 while its 5-bit neighbours lose 3.
        LONG aShift[3], aBits[3], aLoss[3];
        // The key is the green field filled with ones: 0x3F << 5 = 0x07E0 for six green bits, 0x1F
        // << 5 = 0x03E0 for five.
        DWORD dwKey;
    };
    const Case aCases[] = {
        {"5-6-5", 16, FALSE, {11, 5, 0}, {5, 6, 5}, {3, 2, 3}, 0x07E0},
        {"5-5-5", 16, TRUE, {10, 5, 0}, {5, 5, 5}, {3, 3, 3}, 0x03E0},
        {"24 bits", 24, FALSE, {16, 8, 0}, {8, 8, 8}, {0, 0, 0}, 0x00FF00},
        {"32 bits", 32, FALSE, {16, 8, 0}, {8, 8, 8}, {0, 0, 0}, 0x00FF00},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVideoFixture fixture(c.nBpp, c.b555);
        ASSERT_TRUE(fixture.Ok());
        CVidOrv& mode = fixture.Mode();
        EXPECT_EQ(fixture.Video().GetBitsPerPixels(), c.nBpp);
        EXPECT_EQ(mode.m_nRedShift, c.aShift[0]);
        EXPECT_EQ(mode.m_nGreenShift, c.aShift[1]);
        EXPECT_EQ(mode.m_nBlueShift, c.aShift[2]);
        EXPECT_EQ(mode.m_nRedBits, c.aBits[0]);
        EXPECT_EQ(mode.m_nGreenBits, c.aBits[1]);
        EXPECT_EQ(mode.m_nBlueBits, c.aBits[2]);
        EXPECT_EQ(mode.m_nRedLoss, c.aLoss[0]);
        EXPECT_EQ(mode.m_nGreenLoss, c.aLoss[1]);
        EXPECT_EQ(mode.m_nBlueLoss, c.aLoss[2]);
        EXPECT_EQ(mode.m_dwColorKey, c.dwKey);
        // Pure green is the transparent colour at every depth.
        EXPECT_EQ(mode.ColorToPixel(RGB(0, 255, 0)), mode.m_dwColorKey);
        DDPIXELFORMAT format{};
        ASSERT_EQ(fixture.Back()->GetPixelFormat(&format), DD_OK);
        EXPECT_EQ(format.dwRGBBitCount, c.nBpp);
    }
}

TEST(CVidMode, BrightnessAndGammaCorrection)
{
    // No fixture is needed: the correction works on COLORREF values before any pixel format comes
    // in, so a bare mode with its two fields set will do.
    CVidMode mode;
    struct Case { const char* pszName; BYTE nBrightness, nGamma; COLORREF rgbIn, rgbOut; };
    // The gamma 5 results fit c + c * 5 / 8 cut at 255: 100 gives 162, and 200 would give 325. The
    // last row fixes the order of the two steps: black is raised to 129 by brightness and then to
    // 209 by gamma, whereas gamma first would leave 0 at 0 and end at 129.
    const Case aCases[] = {
        {"neither leaves colours alone", 0, 0, RGB(100, 200, 7), RGB(100, 200, 7)},
        {"gamma 5", 0, 5, RGB(100, 200, 0), RGB(162, 255, 0)},
        // 255 - ((255 - c) * (255 - 128) >> 8): 0 becomes 129, 255 stays.
        {"brightness 128", 128, 0, RGB(0, 255, 100), RGB(129, 255, 179)},
        {"brightness, then gamma", 128, 5, RGB(0, 0, 0), RGB(209, 209, 209)},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        mode.m_nBrightnessCorrection = c.nBrightness;
        mode.m_nGammaCorrection = c.nGamma;
        EXPECT_EQ(mode.ApplyBrightnessContrast(c.rgbIn), c.rgbOut);
    }
}

namespace {

// Asks the finished surface where it lies instead of trusting the flags it was requested with,
// since a request may have been met by a fallback in the other memory.
bool InVideoMemory(IDirectDrawSurface* p)
{
    DDSCAPS caps{0};
    p->GetCaps(&caps);
    return (caps.dwCaps & DDSCAPS_VIDEOMEMORY) != 0;
}

} // namespace

TEST(CVidOrv, SurfaceSetAndPlacement)
{
    // 'V' video memory, 'S' system memory, '-' absent, for surfaces 0 to 8.
    struct Case {
        const char* pszName;
        WORD nBpp;
        // Handed to the fixture's constructor, so that flags, limits and injected failures are in
        // place before the surfaces are made. The lambdas capture nothing, which lets them convert
        // to this plain function pointer.
        void (*pfnSet)(CVideoFixture&);
        // One character for each surface index; the string must be CVIDORV_NUM_SURFACES long
        // because the loop below indexes it without looking for its end.
        const char* pszSurfaces;
        DWORD nPool;
        bool bPoolInVideo;
    };
    // Without limits the pool grows from the 231 surfaces asked for to 780. In the row with 300
    // free surfaces, seven go to surfaces 0, 1, 2, 4, 5, 6 and 7, so 300 - 7 = 293 are left for
    // tiles, 231 + 62.
    const Case aCases[] = {
        {"no soft flags", 16, [](CVideoFixture&) {}, "VVVSVVVV-", 780, true},
        {"SoftBlt puts the pool in system memory and never tops it up", 16,
         [](CVideoFixture& f) { f.Video().cSoftBlt.m_bSoftBlt = 1; }, "VVVSVVVV-", 231, false},
        {"SoftSrcKeyBlt", 16, [](CVideoFixture& f) { f.Video().cSoftBlt.m_bSoftSrcKeyBlt = 1; }, "VVS-SSSS-", 780,
         true},
        {"SoftMirrorBlt", 16, [](CVideoFixture& f) { f.Video().cSoftBlt.m_bSoftMirrorBlt = 1; }, "VVS-VVSS-", 780,
         true},
        {"no mirror FX", 16, [](CVideoFixture& f) { f.App().m_bUseMirrorFX = 0; }, "VVV-VVVV-", 780, true},
        {"soft flags count at 16 bits only", 32,
         [](CVideoFixture& f) {
             // The same flags change the layout in the 16-bit rows above; here the expected string
             // and pool equal those of the row without flags.
             f.Video().cSoftBlt.m_bSoftBlt = 1;
             f.Video().cSoftBlt.m_bSoftSrcKeyBlt = 1;
         },
         "VVVSVVVV-", 780, true},
        {"1000 free video-memory surfaces", 16, [](CVideoFixture&) { DDSetVideoMemorySurfaces(1000); }, "VVVSVVVV-",
         780, true},
        // The game asks for 231 tile surfaces at 800 x 600 (its tile cache); 2 chain pages and
        // surfaces 2, 4, 5, 6, 7 leave 62 more after them.
        {"the top-up stops at the first failure", 16, [](CVideoFixture&) { DDSetVideoMemorySurfaces(300); },
         "VVVSVVVV-", 293, true},
        {"flipping chain in system memory has no second save area", 16,
         [](CVideoFixture&) { DDInjectResult(DDINJECT_CREATESURFACE, DDERR_OUTOFVIDEOMEMORY, 1); }, "VVVSV-VV-",
         780, true},
    };
    // As many tile surfaces as a game's tile cache holds at 800 x 600.
    const WORD nTileSurfaces = CVidMode::NUMTILESURFACES;
    // Set before the fixtures are built, because the pool is sized while the display starts. The
    // value kept above goes back after the loop.
    CVidMode::NUMTILESURFACES = 231;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVideoFixture fixture(c.pfnSet, c.nBpp);
        ASSERT_TRUE(fixture.Ok());
        CVidOrv& mode = fixture.Mode();
        ASSERT_EQ(mode.GetNumSurfaces(), CVIDORV_NUM_SURFACES);
        for (DWORD n = 0; n < CVIDORV_NUM_SURFACES; ++n) {
            SCOPED_TRACE(n);
            IDirectDrawSurface* p = mode.GetSurface(n);
            char chWanted = c.pszSurfaces[n];
            // Null has to be tested first, as InVideoMemory calls through the pointer.
            char chGot = p == nullptr ? '-' : InVideoMemory(p) ? 'V' : 'S';
            EXPECT_EQ(chGot, chWanted);
        }
        EXPECT_EQ(mode.GetNumTileSurfaces(), c.nPool);
        // Steps of 97 sample the pool cheaply yet reach past the first 231 entries: index 291
        // belongs to the top-up in the pool of 293, and 776 is the last probe in a pool of 780.
        for (DWORD i = 0; i < c.nPool; i += 97)
            EXPECT_EQ(InVideoMemory(mode.GetTileSurface((int)i)), c.bPoolInVideo);
        // The first index past the pool answers null instead of reading beyond it.
        EXPECT_EQ(mode.GetTileSurface((int)c.nPool), nullptr);
        // Every off-screen surface carries the transparent colour as its source key.
        DDCOLORKEY key{};
        ASSERT_EQ(mode.GetSurface(CVIDORV_SURFACE_FX)->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
        EXPECT_EQ(key.dwColorSpaceLowValue, mode.m_dwColorKey);
        EXPECT_EQ(key.dwColorSpaceHighValue, mode.m_dwColorKey);
    }
    CVidMode::NUMTILESURFACES = nTileSurfaces;
}

TEST(CVidOrv, TilePoolStopsAt780)
{
    // Read before the fixture exists. The inner block ends the fixture's life before the count is
    // put back, so the display is torn down with the count it was built with.
    WORD nOld = CVidMode::NUMTILESURFACES;
    {
        // Asked for once the application has set its own count from the resolution.
        CVideoFixture fixture(
            [](CVideoFixture& f) {
                // With this flag the pool is not topped up, as the surface table above shows, so
                // 780 can come here only from cutting down the 1000 asked for.
                f.Video().cSoftBlt.m_bSoftBlt = 1;
                CVidMode::NUMTILESURFACES = 1000;
            },
            16);
        ASSERT_TRUE(fixture.Ok());
        EXPECT_EQ(fixture.Mode().GetNumTileSurfaces(), 780u);
    }
    CVidMode::NUMTILESURFACES = nOld;
}

TEST(CVidOrv, SwitchingBetweenTwoModesKeepsEverySurface)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv other;
    // Two counters are compared because the live count alone would also match if the switch
    // released the surfaces and made the same number again; the created count would then have
    // grown.
    int nLive = DDGetLiveSurfaceCount();
    int nCreated = DDGetCreatedSurfaceCount();
    // The hand-over has two halves, the old mode letting go first and the new one taking over
    // second, each being told of the other.
    EXPECT_TRUE(fixture.Mode().DeactivateVideoMode(&other));
    EXPECT_TRUE(other.ActivateVideoMode(&fixture.Mode(), fixture.Window(), TRUE));
    EXPECT_EQ(DDGetLiveSurfaceCount(), nLive);
    EXPECT_EQ(DDGetCreatedSurfaceCount(), nCreated);
    EXPECT_NE(fixture.Mode().GetSurface(CVIDORV_SURFACE_BACK), nullptr);
    // The surfaces stay with the mode that made them: the second mode is active yet holds none of
    // its own.
    EXPECT_EQ(other.GetNumSurfaces(), 0u);
}

TEST(CVidOrv, FailedSurfaceCreationFailsTheInitialisation)
{
    // The primary is the first surface asked for: both its forms fail.
    CVideoFixture fixture([](CVideoFixture&) { DDInjectResult(DDINJECT_CREATESURFACE, DDERR_OUTOFMEMORY, 2); }, 16);
    // Two failures are needed: a single one is survived by falling back to a second form of the
    // request, as the system-memory row of SurfaceSetAndPlacement shows.
    EXPECT_FALSE(fixture.Ok());
    EXPECT_EQ(fixture.Mode().GetSurface(CVIDORV_SURFACE_FRONT), nullptr);
    // The mode is current all the same, so that the clean-up releases what was made.
    EXPECT_EQ(fixture.Video().GetCurrentVidMode(), &fixture.Mode());
}

TEST(CVidOrv, PageFlipLeavesTheFrameBeforeLastBehind)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    // The fill goes through Blt with raw pixel values in the 16-bit layout, so no colour
    // conversion takes part in the result.
    auto fill = [&](DWORD n, DWORD dwColor) {
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = dwColor;
        ASSERT_EQ(mode.GetSurface(n)->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    };
    fill(CVIDORV_SURFACE_POINTER, 0x1111);
    fill(CVIDORV_SURFACE_POINTER2, 0x2222);
    fill(CVIDORV_SURFACE_BACK, 0xF800); // red
    // Trace of the two flips: red moves to the front and the old front page becomes the back; that
    // page is filled blue and flipped in turn, which brings the red page back as the one to draw
    // on. Code that redraws only changes must therefore allow for a back page two frames old.
    ASSERT_TRUE(mode.Flip(FALSE));
    fill(CVIDORV_SURFACE_BACK, 0x001F); // blue
    ASSERT_TRUE(mode.Flip(FALSE));
    EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 5, 5), 0xF800u);
    EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_FRONT, 5, 5), 0x001Fu);
    DDFRONTBUFFER front{};
    ASSERT_TRUE(DDReadFrontBuffer(&front));
    EXPECT_EQ(front.nWidth, 800);
    EXPECT_EQ(front.nHeight, 600);
    // The last pixel, (799, 599), shows that the whole page arrived. The front buffer is read as
    // 0x00RRGGBB, so the 5-bit blue 0x1F appears widened to 0xFF.
    EXPECT_EQ(front.pPixels[600 * 800 - 1], 0x0000FFu);
    // Without the pointer the save areas are not touched.
    EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_POINTER, 3, 3), 0x1111u);
    EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_POINTER2, 3, 3), 0x2222u);
}

// Panels redraw what changed in as many frames as there are pages to receive it.
TEST(CVidOrv, RenderCountIsTwoWithPageFlippingAndOneInAWindow)
{
    for (BOOL bFullScreen : {TRUE, FALSE}) {
        SCOPED_TRACE(bFullScreen);
        CVideoFixture fixture(16, FALSE, bFullScreen);
        ASSERT_TRUE(fixture.Ok());
        // With two pages a change drawn once would be missing from the other page on the next
        // flip, hence two frames; a window has one back surface that is copied, hence one.
        EXPECT_EQ(fixture.App().GetRenderCount(), bFullScreen ? 2 : 1);
    }
}

TEST(CVidOrv, WindowBlitShowsTheBackSurfaceAtTheClientRectangle)
{
    CVideoFixture fixture(16, FALSE, FALSE);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    // A second save area goes with a second page, and a window has none.
    EXPECT_EQ(mode.GetSurface(CVIDORV_SURFACE_POINTER2), nullptr);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = mode.ColorToPixel(RGB(255, 255, 255));
    ASSERT_EQ(mode.GetSurface(CVIDORV_SURFACE_BACK)->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    // The rectangle is 800 x 600, the size of the back surface, but moved to (10, 20), so a copy
    // that ignored the window's place would be seen.
    SetRect(&fixture.App().m_rClient, 10, 20, 810, 620);
    DDFRONTBUFFER before{};
    // The number of presents so far is the baseline; when no front buffer can be read yet it
    // counts as 0.
    DWORD nPresents = DDReadFrontBuffer(&before) ? before.nPresents : 0;
    ASSERT_TRUE(mode.Flip(FALSE));
    DDFRONTBUFFER front{};
    ASSERT_TRUE(DDReadFrontBuffer(&front));
    EXPECT_EQ(front.nPresents, nPresents + 1);
    EXPECT_EQ(front.nWidth, 800);
    // The front buffer as read back starts at the client area, so its pixel 0 is the primary
    // surface's (10, 20).
    EXPECT_EQ(front.pPixels[0], 0xFFFFFFu);
    // (9, 19) lies diagonally just outside the client corner and must stay black; (10, 20) is the
    // first pixel copied.
    EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_FRONT, 9, 19), 0u);
    EXPECT_NE(fixture.Pixel(CVIDORV_SURFACE_FRONT, 10, 20), 0u);
}

namespace {

// Eight 32 x 32 frames in one sequence, frame k all of palette index 100 + k.
fixtures::Bytes FogCells()
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    std::vector<uint16_t> aCycle;
    for (int k = 0; k < 8; ++k) {
        fixtures::BamFrame frame;
        frame.nWidth = frame.nHeight = 32;
        // One flat index for a whole frame makes any probe inside a cell enough to tell which
        // frame landed there.
        frame.aPixels.assign(32 * 32, (uint8_t)(100 + k));
        layout.aFrames.push_back(frame);
        aCycle.push_back((uint16_t)k);
    }
    layout.aCycles.push_back(aCycle);
    return fixtures::WriteBam(layout);
}

// Ramp palette entry i is (i, 255 - i, i / 2); at 32 bits 0x00RRGGBB.
DWORD RampPixel32(int i)
{
    // Entry 100 is (100, 155, 50), which gives 0x649B32.
    return ((DWORD)i << 16) | ((DWORD)(255 - i) << 8) | (DWORD)(i / 2);
}

} // namespace

TEST(CVidOrv, LostSurfacesAreRestoredAndTheFogReloaded)
{
    CVideoFixture fixture(32);
    ASSERT_TRUE(fixture.Ok());
    // The override must be in place before LoadResources, and the name given to LoadFogSurfaces
    // later leaves out the extension.
    fixture.AddOverrideFile("FOGOWAR.BAM", FogCells());
    fixture.LoadResources();
    CVidOrv& mode = fixture.Mode();
    auto checkFog = [&] {
        // Each fog surface holds four 32 x 32 cells, row by row. On the first, k = x / 32 + 2 * (y
        // / 32), so (40, 5) is cell 1 and (5, 40) is cell 2; the second goes on from 4.
        const struct { DWORD n; int x, y, k; } aProbes[] = {
            {CVIDORV_SURFACE_FOG1, 0, 0, 0}, {CVIDORV_SURFACE_FOG1, 40, 5, 1}, {CVIDORV_SURFACE_FOG1, 5, 40, 2},
            {CVIDORV_SURFACE_FOG1, 63, 63, 3}, {CVIDORV_SURFACE_FOG2, 0, 0, 4}, {CVIDORV_SURFACE_FOG2, 63, 63, 7},
        };
        for (const auto& probe : aProbes) {
            SCOPED_TRACE(probe.k);
            // The top byte of a 32-bit pixel carries no colour here and is masked off.
            EXPECT_EQ(fixture.Pixel(probe.n, probe.x, probe.y) & 0xFFFFFF, RampPixel32(100 + probe.k));
        }
    };
    // Nothing to reload before a name was given.
    mode.LoadFogSurfaces(CString());
    EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_FOG1, 0, 0), 0u);
    mode.LoadFogSurfaces(CString("FOGOWAR"));
    checkFog();

    DDLoseAllSurfaces();
    EXPECT_EQ(mode.GetSurface(CVIDORV_SURFACE_FOG1)->IsLost(), DDERR_SURFACELOST);
    DDSURFACEDESC desc{};
    // Locking one surface is enough to bring back the whole set: the restore happens inside the
    // lock, and the fog cells are loaded again because a restored surface does not regain its
    // pixels.
    ASSERT_TRUE(mode.LockSurface(CVIDORV_SURFACE_BACK, &desc, nullptr));
    mode.UnlockSurface(CVIDORV_SURFACE_BACK, desc.lpSurface);
    // Absent surfaces are skipped, as the set differs with the display and its flags.
    for (DWORD n = 0; n < 8; ++n) {
        if (IDirectDrawSurface* p = mode.GetSurface(n)) {
            EXPECT_EQ(p->IsLost(), DD_OK) << n;
        }
    }
    EXPECT_EQ(mode.GetTileSurface(0)->IsLost(), DD_OK);
    checkFog();
    // Keys come back with the restore.
    DDCOLORKEY key{};
    EXPECT_EQ(mode.GetSurface(CVIDORV_SURFACE_FOG2)->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
}

TEST(CVidOrv, BusyAndLostLocksAreRetried)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    // Three busy answers are queued, so the lock below succeeds only if it is tried at least four
    // times.
    DDInjectResult(DDINJECT_LOCK, DDERR_SURFACEBUSY, 3);
    DDSURFACEDESC desc{};
    ASSERT_TRUE(mode.LockSurface(CVIDORV_SURFACE_FX, &desc, nullptr));
    EXPECT_TRUE(mode.UnlockSurface(CVIDORV_SURFACE_FX, desc.lpSurface));
    // One past the last index and the slot without a surface are both refused by return value.
    EXPECT_FALSE(mode.LockSurface(CVIDORV_NUM_SURFACES, &desc, nullptr));
    EXPECT_FALSE(mode.LockSurface(CVIDORV_SURFACE_UNUSED, &desc, nullptr));
    RECT rOutside{500, 500, 513, 512};
    // The same surface was locked above without a rectangle, so this refusal comes from the
    // rectangle.
    EXPECT_FALSE(mode.LockSurface(CVIDORV_SURFACE_FX, &desc, &rOutside));
}

TEST(CVidMode, ACopyIsRetriedWhileLostOrDrawingAndGivenUpAfterItsTries)
{
    CVideoFixture fixture(32);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    struct Case {
        const char* pszName;
        HRESULT hrFirst;  // the first try's result
        HRESULT hrLater;  // every later try's
        // The limit counts calls, the first one included: with 8 tries a copy that stays lost is
        // called 8 times, not 9.
        int nTries;
        int nCallsExpected;
        HRESULT hrExpected;
    };
    const Case aCases[] = {
        {"done at once", DD_OK, DD_OK, 8, 1, DD_OK},
        {"lost once, then done", DDERR_SURFACELOST, DD_OK, 8, 2, DD_OK},
        {"still drawing, then done", DDERR_WASSTILLDRAWING, DD_OK, 8, 2, DD_OK},
        {"another fault is not retried", DDERR_GENERIC, DD_OK, 8, 1, DDERR_GENERIC},
        // A set that stays lost must not hold the drawing thread.
        {"stays lost", DDERR_SURFACELOST, DDERR_SURFACELOST, 8, 8, DDERR_SURFACELOST},
        {"stays drawing", DDERR_WASSTILLDRAWING, DDERR_WASSTILLDRAWING, 5, 5, DDERR_WASSTILLDRAWING},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        int nCalls = 0;
        const HRESULT hr = mode.RetryCopy([&] { return nCalls++ == 0 ? c.hrFirst : c.hrLater; }, c.nTries);
        EXPECT_EQ(nCalls, c.nCallsExpected);
        EXPECT_EQ(hr, c.hrExpected);
    }
}
