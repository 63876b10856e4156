// The video object's double-size buffer: kept while large enough, replaced when not.
#include <gtest/gtest.h>

#include <vector>

#include "platform/DirectDrawTest.h"
#include "sarnic/video/CVideo.h"
#include "platform/Profile.h"
#include "support/VideoFixture.h"
#include "platform/Window.h"

// Checks the video object from its reusable double-size buffer to its start, depth changes and
// release, on a DirectDraw whose modes and failures the tests choose. The callback given to
// CVideoFixture sets those modes or failures for the start to meet, and Ok() tells whether the
// start succeeded. A depth change takes two steps: a request stored in m_nNewBpp, then
// ChangeBitsPerPixels, which acts on it. Several tests compare the depth in use with the one saved
// in the settings, since the two can differ. The refresh limit DISPLAYFREQUENCY is static and so
// outlives each fixture.
TEST(CVideo, DoubleSizeBufferKeepsItsContentsWhileLargeEnough)
{
    CVideo video;
    // 0xFFFF in the type marks a buffer that holds no known resource; freeing the buffer sets it
    // again.
    EXPECT_EQ(video.m_nDoubleSizeResType, 0xFFFF);
    BYTE* pFirst = video.GetDoubleSizeBuffer(100);
    ASSERT_NE(pFirst, nullptr);
    // Marks the last byte, so the later check covers the full 100 bytes asked for.
    pFirst[99] = 0xAB;
    video.SetDoubleSizeKey(CResRef("CELLS"), 1000, 7);
    // A smaller request gets the same block and leaves the recorded size at 100, so a later
    // request for up to 100 bytes still fits.
    EXPECT_EQ(video.GetDoubleSizeBuffer(40), pFirst);
    EXPECT_EQ(pFirst[99], 0xAB);
    EXPECT_EQ(video.m_nDoubleSizeDataSize, 100u);
    struct Case { const char* pszName; const char* pszRes; WORD nType; DWORD nKey; DWORD nSize; bool bHolds; };
    // Name, type and number must all match, and the size asked for must fit as well: the last case
    // has the right key but wants 101 bytes of a 100-byte buffer.
    const Case aCases[] = {
        {"same key", "CELLS", 1000, 7, 100, true},
        {"other number", "CELLS", 1000, 8, 100, false},
        {"other type", "CELLS", 1004, 7, 100, false},
        {"other name", "OTHER", 1000, 7, 100, false},
        {"more than the buffer holds", "CELLS", 1000, 7, 101, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(video.IsDoubleSizeKey(CResRef(c.pszRes), c.nType, c.nKey, c.nSize) == TRUE, c.bHolds);
    }
    // 200 bytes do not fit in 100, so the buffer is replaced. pFirst must not be used from here
    // on.
    BYTE* pLarger = video.GetDoubleSizeBuffer(200);
    ASSERT_NE(pLarger, nullptr);
    EXPECT_EQ(video.m_nDoubleSizeDataSize, 200u);
    video.FreeDoubleSizeBuffer();
    EXPECT_EQ(video.m_doubleSizeData, nullptr);
    EXPECT_EQ(video.m_nDoubleSizeDataSize, 0u);
    EXPECT_EQ(video.m_nDoubleSizeResType, 0xFFFF);
    // Asks for 0 bytes, which fits any buffer, so the refusal can only come from the cleared key.
    EXPECT_FALSE(video.IsDoubleSizeKey(CResRef("CELLS"), 1000, 7, 0));
}

namespace {

// The setting as stored, or 0 when absent.
int StoredBitsPerPixel(CVideoFixture& fixture)
{
    // Reads the settings file and not the video object, so a test can tell a saved depth from the
    // one in use.
    return (int)GetPrivateProfileIntA("Program Options", "BitsPerPixel", 0, fixture.App().GetIniFileName());
}

// Tells whether a WM_DESTROY for the window was waiting in this thread's queue. It takes messages
// out without dispatching them, so a second call would not find the same message again.
bool DestroyPosted(HWND hWnd)
{
    MSG msg;
    bool bFound = false;
    std::vector<MSG> aOthers;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is posted again for whoever runs the next message loop. The break has
        // to follow, or this loop would fetch its own quit message over and over.
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.hwnd == hWnd && msg.message == WM_DESTROY)
            bFound = true;
    }
    return bFound;
}

} // namespace

TEST(CVideo, EnumeratesModesOfTheConfiguredSize)
{
    // The arrays are in the order 16, 24, 32 bits. The rate expected is the highest one reported
    // for the depth that does not exceed nLimit: of 60, 75 and 85 with a limit of 75 it is 75. A
    // depth counts as supported even when its only rate is too high, as with 70 against 60, and
    // its rate is then 0.
    struct Case {
        const char* pszName;
        std::vector<DDDISPLAYMODE> aModes;
        DWORD nLimit;
        BYTE aSupports[3];
        DWORD aRates[3];
        DWORD nLimitAfter;
    };
    const Case aCases[] = {
        {"rates up to the limit",
         {{800, 600, 16, 60}, {800, 600, 16, 75}, {800, 600, 16, 85}, {800, 600, 32, 60}, {1024, 768, 24, 75}},
         75, {1, 0, 1}, {75, 0, 60}, 75},
        {"no rates reported", {{800, 600, 16, 0}, {800, 600, 24, 0}}, 85, {1, 1, 0}, {0, 0, 0}, 60},
        {"other depths and sizes are ignored", {{800, 600, 8, 60}, {640, 480, 16, 60}, {800, 600, 32, 70}}, 60,
         {0, 0, 1}, {0, 0, 0}, 60},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Starts in the first depth the case supports, so the fallback to 16 bits plays no part
        // here.
        WORD nDepth = c.aSupports[0] ? 16 : c.aSupports[1] ? 24 : 32;
        // The application reads its limit from the settings when it is made.
        CVideoFixture fixture(
            [&](CVideoFixture&) {
                CVideo::DISPLAYFREQUENCY = c.nLimit;
                DDSetDisplayModes(c.aModes.data(), (int)c.aModes.size());
            },
            nDepth);
        ASSERT_TRUE(fixture.Ok());
        CVideo& video = fixture.Video();
        EXPECT_EQ(video.m_bSupports16, c.aSupports[0]);
        EXPECT_EQ(video.m_bSupports24, c.aSupports[1]);
        EXPECT_EQ(video.m_bSupports32, c.aSupports[2]);
        EXPECT_EQ(video.m_nRefreshRate16, c.aRates[0]);
        EXPECT_EQ(video.m_nRefreshRate24, c.aRates[1]);
        EXPECT_EQ(video.m_nRefreshRate32, c.aRates[2]);
        EXPECT_EQ(CVideo::DISPLAYFREQUENCY, c.nLimitAfter);
        EXPECT_TRUE(video.m_bExclusive);
    }
    // The limit is static and would otherwise carry over into later tests.
    CVideo::DISPLAYFREQUENCY = 60;
}

TEST(CVideo, NoModeOfTheSizeEndsTheProgram)
{
    CVideoFixture fixture([](CVideoFixture&) { DDSetDisplayModes(nullptr, 0); }, 24);
    EXPECT_FALSE(fixture.Ok());
    CVideo& video = fixture.Video();
    // The OR is 0 only if none of the three depths was found.
    EXPECT_EQ(video.m_bSupports16 | video.m_bSupports24 | video.m_bSupports32, 0);
    EXPECT_EQ(video.GetBitsPerPixels(), 16);
    // The fallback to 16 bits is saved even though the start fails.
    EXPECT_EQ(StoredBitsPerPixel(fixture), 16);
    EXPECT_TRUE(fixture.App().m_bSuspended);
    EXPECT_TRUE(DestroyPosted(fixture.Window()));
}

// Differs from having no mode at all: here 16 bits is available, so the start succeeds, and both
// the saved setting and the back surface follow the fallback.
TEST(CVideo, UnsupportedDepthFallsBackTo16Bits)
{
    const DDDISPLAYMODE aModes[] = {{800, 600, 16, 60}};
    CVideoFixture fixture([&](CVideoFixture&) { DDSetDisplayModes(aModes, 1); }, 32);
    ASSERT_TRUE(fixture.Ok());
    EXPECT_EQ(fixture.Video().GetBitsPerPixels(), 16);
    EXPECT_EQ(StoredBitsPerPixel(fixture), 16);
    DDPIXELFORMAT format{};
    fixture.Back()->GetPixelFormat(&format);
    EXPECT_EQ(format.dwRGBBitCount, 16u);
}

TEST(CVideo, ModesDepthRequestsAndExclusiveLevel)
{
    const DDDISPLAYMODE aModes[] = {{800, 600, 16, 60}, {800, 600, 32, 60}};
    CVideoFixture fixture([&](CVideoFixture&) { DDSetDisplayModes(aModes, 2); }, 16);
    ASSERT_TRUE(fixture.Ok());
    CVideo& video = fixture.Video();
    EXPECT_EQ(video.GetVidMode(1), nullptr);
    EXPECT_EQ(video.GetVidMode(0), video.GetVidMode(0));
    EXPECT_EQ(video.GetVidMode(4), nullptr);

    // The result is 1 for a supported depth and 2 for one that is not; a refused request leaves
    // the earlier one in m_nNewBpp.
    EXPECT_EQ(video.SetNewBitsPerPixels(16), 1);
    EXPECT_EQ(video.m_nNewBpp, 16);
    EXPECT_EQ(video.SetNewBitsPerPixels(24), 2);
    EXPECT_EQ(video.m_nNewBpp, 16);
    EXPECT_EQ(video.SetNewBitsPerPixels(32), 1);
    EXPECT_EQ(video.m_nNewBpp, 32);
    // The request alone changes nothing in use; that is left to ChangeBitsPerPixels.
    EXPECT_EQ(video.GetBitsPerPixels(), 16);

    video.SetExclusiveMode(2);
    EXPECT_EQ(video.m_bExclusive, 1);
    video.SetExclusiveMode(0);
    EXPECT_EQ(video.m_bExclusive, 0);
    video.SetExclusiveMode(1);
    EXPECT_EQ(video.m_bExclusive, 1);

    // A depth of 8 ends up as 16, and the pending request for 32 is overwritten too, so a later
    // change would not bring it back.
    video.SetBitsPerPixels(8, 0);
    EXPECT_EQ(video.GetBitsPerPixels(), 16);
    EXPECT_EQ(video.m_nNewBpp, 16);
}

TEST(CVideo, DepthChangeInFullScreenRebuildsTheSurfaces)
{
    const DDDISPLAYMODE aModes[] = {{800, 600, 16, 60}, {800, 600, 32, 60}};
    CVideoFixture fixture([&](CVideoFixture&) { DDSetDisplayModes(aModes, 2); }, 16);
    ASSERT_TRUE(fixture.Ok());
    CVideo& video = fixture.Video();
    CVidMode* pMode = video.GetCurrentVidMode();
    ASSERT_EQ(video.SetNewBitsPerPixels(32), 1);
    video.ChangeBitsPerPixels();
    EXPECT_EQ(video.GetBitsPerPixels(), 32);
    // The mode object survives the change; its surfaces and colour key are what is made anew for
    // 32 bits.
    EXPECT_EQ(video.GetCurrentVidMode(), pMode);
    EXPECT_EQ(StoredBitsPerPixel(fixture), 32);
    EXPECT_FALSE(fixture.App().m_bModeChanging);
    DDPIXELFORMAT format{};
    fixture.Back()->GetPixelFormat(&format);
    EXPECT_EQ(format.dwRGBBitCount, 32u);
    EXPECT_EQ(fixture.Mode().m_dwColorKey, 0x00FF00u);
}

TEST(CVideo, DepthChangeInAWindowIsOnlySaved)
{
    CVideoFixture fixture(16, FALSE, FALSE);
    ASSERT_TRUE(fixture.Ok());
    CVideo& video = fixture.Video();
    EXPECT_FALSE(video.m_bExclusive);
    EXPECT_NE(video.m_lpClipper, nullptr);
    WORD nDepth = video.GetBitsPerPixels();
    WORD nOther = nDepth == 16 ? 32 : 16;
    // Written directly, without the support check in SetNewBitsPerPixels, so the test does not
    // depend on which depths were found.
    video.m_nNewBpp = nOther;
    video.ChangeBitsPerPixels();
    EXPECT_EQ(video.GetBitsPerPixels(), nDepth);
    // The request is dropped back to the depth in use, while the settings keep the other one.
    EXPECT_EQ(video.m_nNewBpp, nDepth);
    EXPECT_EQ(StoredBitsPerPixel(fixture), nOther);
    // In a window the exclusive level is never taken.
    video.SetExclusiveMode(0);
    video.SetExclusiveMode(1);
    EXPECT_FALSE(video.m_bExclusive);
}

TEST(CVideo, InitialisationFailures)
{
    struct Case { const char* pszName; DDINJECT nOperation; HRESULT hr; BOOL bFullScreen; };
    // The clipper cases run in a window, the only kind of start here that is shown to have a
    // clipper.
    const Case aCases[] = {
        {"no DirectDraw object", DDINJECT_CREATE, DDERR_GENERIC, TRUE},
        {"exclusive level refused", DDINJECT_COOPERATIVELEVEL, DDERR_EXCLUSIVEMODEALREADYSET, TRUE},
        {"no clipper", DDINJECT_CREATECLIPPER, DDERR_OUTOFMEMORY, FALSE},
        {"clipper refuses the window", DDINJECT_CLIPPERSETHWND, DDERR_INVALIDPARAMS, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVideoFixture fixture([&](CVideoFixture&) { DDInjectResult(c.nOperation, c.hr, 1); }, 16, FALSE,
                              c.bFullScreen);
        EXPECT_FALSE(fixture.Ok());
        // Holds for the last case as well, where a clipper was created before it refused the
        // window.
        EXPECT_EQ(fixture.Video().m_lpClipper, nullptr);
        EXPECT_EQ(fixture.Video().Initialize(nullptr, c.bFullScreen), FALSE);
    }
}

TEST(CVideo, CleanUpReleasesEverything)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    // Makes sure there is plenty to release, so that the count of 0 after CleanUp means something.
    EXPECT_GT(DDGetLiveSurfaceCount(), 700);
    fixture.Video().CleanUp();
    EXPECT_EQ(DDGetLiveSurfaceCount(), 0);
    EXPECT_EQ(fixture.Video().GetCurrentVidMode(), nullptr);
    EXPECT_EQ(fixture.Video().m_lpDD, nullptr);
    EXPECT_EQ(fixture.Video().m_lpDD2, nullptr);
    EXPECT_EQ(fixture.Mode().GetNumSurfaces(), 0u);
}
