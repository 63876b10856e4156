// The surface layer: locking, fills, copies and their refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/DirectDrawTest.h"
#include "platform/Window.h"

namespace {

// Holds one IDirectDraw for the length of a scope. DDResetInjections runs before the object is
// made and again after it is released, so that results injected by one test do not reach the next.
// Surfaces made through it belong to the caller, who releases them before the scope ends.
struct CDirectDraw {
    IDirectDraw* pDD = nullptr;
    CDirectDraw()
    {
        DDResetInjections();
        DirectDrawCreate(nullptr, &pDD, nullptr);
        pDD->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    }
    ~CDirectDraw()
    {
        pDD->Release();
        DDResetInjections();
    }
    // Makes an off-screen surface in system memory with an explicit pixel format. A failed
    // creation is recorded by EXPECT_EQ but does not stop the test.
    IDirectDrawSurface* Make(DWORD nWidth, DWORD nHeight, DWORD nBits)
    {
        DDSURFACEDESC desc{};
        desc.dwSize = DDSURFACEDESC_SIZE;
        // The flags name the fields that are filled in; without DDSD_PIXELFORMAT the depth asked
        // for would not count.
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        desc.dwWidth = nWidth;
        desc.dwHeight = nHeight;
        desc.ddpfPixelFormat.dwRGBBitCount = nBits;
        // 16 bits means 5-6-5 here; 24 and 32 bits share the 8-8-8 masks, which leave the top byte
        // of a 32-bit pixel without a channel.
        desc.ddpfPixelFormat.dwRBitMask = nBits == 16 ? 0xF800 : 0xFF0000;
        desc.ddpfPixelFormat.dwGBitMask = nBits == 16 ? 0x07E0 : 0xFF00;
        desc.ddpfPixelFormat.dwBBitMask = nBits == 16 ? 0x001F : 0xFF;
        IDirectDrawSurface* p = nullptr;
        EXPECT_EQ(pDD->CreateSurface(&desc, &p, nullptr), DD_OK);
        return p;
    }
    // The primary surface of a window at the normal level, and its description.
    IDirectDrawSurface* MakeWindowPrimary(HWND hWnd, DDSURFACEDESC& primary)
    {
        // The constructor set the level without a window; it is set again here, before the primary
        // is created, to name the window that the primary is for.
        pDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL);
        DDSURFACEDESC desc{};
        desc.dwSize = DDSURFACEDESC_SIZE;
        // Only the capabilities are given: a primary's size and format are not the caller's to
        // choose, so they are read back into primary for the tests to use.
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        IDirectDrawSurface* p = nullptr;
        EXPECT_EQ(pDD->CreateSurface(&desc, &p, nullptr), DD_OK);
        primary = DDSURFACEDESC{};
        primary.dwSize = DDSURFACEDESC_SIZE;
        if (p != nullptr)
            p->GetSurfaceDesc(&primary);
        return p;
    }
};

// Puts a pixel together from its bytes, lowest first, so one function serves every depth: at 24
// bits the bytes 56 34 12 read as 0x123456. Rows are found through the pitch, which may be larger
// than the width in bytes.
DWORD PixelAt(IDirectDrawSurface* p, int x, int y, int nBytes)
{
    const BYTE* q = DDGetMemoryForTest(p) + (size_t)y * DDGetPitchForTest(p) + (size_t)x * nBytes;
    DWORD v = 0;
    for (int i = 0; i < nBytes; ++i)
        v |= (DWORD)q[i] << (8 * i);
    return v;
}

} // namespace

// Right and bottom edges are exclusive, so {0, 0, 8, 4} is the whole surface and a right edge of 9
// is one column too far. Rectangles are refused, not clipped, and an empty one is refused as well.
TEST(DirectDraw, LockRefusesRectanglesOutsideTheSurface)
{
    CDirectDraw dd;
    IDirectDrawSurface* p = dd.Make(8, 4, 16);
    struct Case { const char* pszName; RECT r; HRESULT hr; };
    const Case aCases[] = {
        {"whole", {0, 0, 8, 4}, DD_OK},
        {"inner", {2, 1, 5, 3}, DD_OK},
        {"right edge past", {0, 0, 9, 4}, DDERR_INVALIDRECT},
        {"negative", {-1, 0, 4, 4}, DDERR_INVALIDRECT},
        {"empty", {3, 3, 3, 4}, DDERR_INVALIDRECT},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        DDSURFACEDESC desc{};
        desc.dwSize = DDSURFACEDESC_SIZE;
        // Lock takes a pointer to a RECT that is not const, so the table's entry is copied.
        RECT r = c.r;
        ASSERT_EQ(p->Lock(&r, &desc, DDLOCK_WAIT, nullptr), c.hr);
        if (c.hr == DD_OK) {
            // The address is that of the rectangle's corner, not of the surface: {2, 1, 5, 3}
            // starts one pitch and 4 bytes in, at 2 bytes a pixel.
            EXPECT_EQ(desc.lpSurface, DDGetMemoryForTest(p) + r.top * desc.lPitch + r.left * 2);
            // Eight pixels of 2 bytes need 16 bytes; the pitch may be more.
            EXPECT_GE(desc.lPitch, 16);
            EXPECT_EQ(p->Unlock(desc.lpSurface), DD_OK);
        }
    }
    // The granted locks were each undone in the loop, so this also shows that a refused Lock
    // leaves no lock behind.
    EXPECT_EQ(p->Unlock(nullptr), DDERR_NOTLOCKED);
    p->Release();
    EXPECT_EQ(DDGetLiveSurfaceCount(), 0);
}

TEST(DirectDraw, ColorFillAndBltFastAtEachDepth)
{
    for (DWORD nBits : {16u, 24u, 32u}) {
        SCOPED_TRACE(nBits);
        int nBytes = (int)nBits / 8;
        CDirectDraw dd;
        IDirectDrawSurface* pDest = dd.Make(6, 4, nBits);
        IDirectDrawSurface* pSrc = dd.Make(2, 2, nBits);
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        // PixelAt reads two bytes at 16 bits, so the expected colour is cut to match: 0x123456
        // becomes 0x3456.
        fx.dwFillColor = 0x123456 & (nBits == 16 ? 0xFFFF : 0xFFFFFF);
        // Covers columns 1 and 2 of row 1. Columns 0 and 3 are checked next and must still hold
        // the zero of a new surface.
        RECT rFill{1, 1, 3, 2};
        ASSERT_EQ(pDest->Blt(&rFill, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
        EXPECT_EQ(PixelAt(pDest, 0, 1, nBytes), 0u);
        EXPECT_EQ(PixelAt(pDest, 1, 1, nBytes), fx.dwFillColor);
        EXPECT_EQ(PixelAt(pDest, 2, 1, nBytes), fx.dwFillColor);
        EXPECT_EQ(PixelAt(pDest, 3, 1, nBytes), 0u);
        fx.dwFillColor = 7;
        ASSERT_EQ(pSrc->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
        // A 2 by 2 source at (4, 2) exactly fills the lower right corner of the 6 by 4 surface.
        // One column further, as tried below, it would reach past the edge, and BltFast refuses
        // instead of clipping.
        ASSERT_EQ(pDest->BltFast(4, 2, pSrc, nullptr, DDBLTFAST_WAIT), DD_OK);
        EXPECT_EQ(PixelAt(pDest, 4, 2, nBytes), 7u);
        EXPECT_EQ(PixelAt(pDest, 5, 3, nBytes), 7u);
        EXPECT_EQ(PixelAt(pDest, 3, 3, nBytes), 0u);
        EXPECT_EQ(pDest->BltFast(5, 2, pSrc, nullptr, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
        pSrc->Release();
        pDest->Release();
    }
}

TEST(DirectDraw, PresentationConvertsEachFormat)
{
    struct Case { const char* pszName; DWORD nBits, r, g, b; DWORD aIn[3]; DWORD aOut[3]; };
    // Narrow channels are widened to the full 8-bit range, so a full channel gives 0xFF. In 5-6-5,
    // 0x0841 is red 1, green 2 and blue 1, and each becomes 8; in 5-5-5, 0x0421 is 1 in each
    // channel and also gives 0x080808.
    const Case aCases[] = {
        {"5-6-5", 16, 0xF800, 0x07E0, 0x001F, {0xFFFF, 0xF800, 0x0841}, {0xFFFFFF, 0xFF0000, 0x080808}},
        {"5-5-5", 16, 0x7C00, 0x03E0, 0x001F, {0x7FFF, 0x03E0, 0x0421}, {0xFFFFFF, 0x00FF00, 0x080808}},
        {"24 bits", 24, 0xFF0000, 0xFF00, 0xFF, {0x123456, 0xFFFFFF, 0}, {0x123456, 0xFFFFFF, 0}},
        {"32 bits, top byte ignored", 32, 0xFF0000, 0xFF00, 0xFF, {0xAB123456, 0xFF, 0}, {0x123456, 0xFF, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        DDPIXELFORMAT format{sizeof(DDPIXELFORMAT), DDPF_RGB, 0, c.nBits, c.r, c.g, c.b, 0};
        // Three pixels need at most 12 bytes. The array's size is passed as the pitch, which has
        // no effect on a single row.
        BYTE aRow[16] = {};
        int nBytes = (int)c.nBits / 8;
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < nBytes; ++k)
                aRow[i * nBytes + k] = (BYTE)(c.aIn[i] >> (8 * k));
        DWORD aOut[3] = {};
        DDConvertToRgb32(aRow, sizeof(aRow), 3, 1, format, aOut);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(aOut[i], c.aOut[i]) << i;
    }
}

TEST(DirectDraw, KeyedMirroredAndStretchedBlts)
{
    CDirectDraw dd;
    IDirectDrawSurface* pSrc = dd.Make(2, 2, 32);
    IDirectDrawSurface* pDest = dd.Make(4, 4, 32);
    // 1 2 / 3 K, with K the key.
    const DWORD aSrc[4] = {1, 2, 3, 0x00FF00};
    // Writes row by row through the pitch: pixel i goes to row i / 2 and column i % 2.
    for (int i = 0; i < 4; ++i)
        memcpy(DDGetMemoryForTest(pSrc) + (i / 2) * DDGetPitchForTest(pSrc) + (i % 2) * 4, &aSrc[i], 4);
    DDCOLORKEY key{0x00FF00, 0x00FF00};
    ASSERT_EQ(pSrc->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 9;
    ASSERT_EQ(pDest->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    // The mirror swaps the columns of the source: row "1 2" lands as "2 1" and row "3 K" as "K 3",
    // so the key falls on (0, 1), where the fill's 9 must stay.
    fx.dwDDFX = DDBLTFX_MIRRORLEFTRIGHT;
    RECT rDest{0, 0, 2, 2};
    ASSERT_EQ(pDest->Blt(&rDest, pSrc, nullptr, DDBLT_KEYSRC | DDBLT_DDFX, &fx), DD_OK);
    EXPECT_EQ(PixelAt(pDest, 0, 0, 4), 2u);
    EXPECT_EQ(PixelAt(pDest, 1, 0, 4), 1u);
    EXPECT_EQ(PixelAt(pDest, 0, 1, 4), 9u); // the key left the destination
    EXPECT_EQ(PixelAt(pDest, 1, 1, 4), 3u);
    // Twice the size: each source pixel covers two by two.
    RECT rBig{0, 0, 4, 4};
    // The source still has its colour key, but without DDBLT_KEYSRC it is not used: K is copied
    // like any other pixel and appears at (3, 3).
    ASSERT_EQ(pDest->Blt(&rBig, pSrc, nullptr, 0, nullptr), DD_OK);
    EXPECT_EQ(PixelAt(pDest, 1, 1, 4), 1u);
    EXPECT_EQ(PixelAt(pDest, 2, 1, 4), 2u);
    EXPECT_EQ(PixelAt(pDest, 3, 3, 4), 0x00FF00u);
    // A keyed BltFast, and an overlapping copy within one surface.
    ASSERT_EQ(pDest->BltFast(2, 2, pSrc, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
    EXPECT_EQ(PixelAt(pDest, 3, 3, 4), 0x00FF00u);
    // The stretched copy had left K here, from source pixel (1, 1); now source pixel (0, 0) covers
    // it.
    EXPECT_EQ(PixelAt(pDest, 2, 2, 4), 1u);
    // Row 0 holds 1 1 2 2, and its first three pixels move one to the right, giving 1 1 1 2. A
    // simple copy from left to right would read pixels it had just written and leave 1 at column 3
    // instead of 2.
    RECT rLeft{0, 0, 3, 1};
    ASSERT_EQ(pDest->BltFast(1, 0, pDest, &rLeft, 0), DD_OK);
    EXPECT_EQ(PixelAt(pDest, 1, 0, 4), 1u);
    EXPECT_EQ(PixelAt(pDest, 2, 0, 4), 1u);
    EXPECT_EQ(PixelAt(pDest, 3, 0, 4), 2u);
    // Mismatched formats and rectangles outside are refused.
    IDirectDrawSurface* p16 = dd.Make(2, 2, 16);
    // A blit does not convert between depths, which is why other tests make their sources in the
    // format of the destination.
    EXPECT_EQ(pDest->BltFast(0, 0, p16, nullptr, 0), DDERR_INVALIDPIXELFORMAT);
    RECT rOut{3, 3, 5, 5};
    EXPECT_EQ(pDest->Blt(&rOut, pSrc, nullptr, 0, nullptr), DDERR_INVALIDRECT);
    p16->Release();
    pSrc->Release();
    pDest->Release();
}

// A lost surface refuses IsLost, Lock and BltFast with the same code until Restore succeeds, and
// Restore itself can fail first, so a caller must be ready to try again.
TEST(DirectDraw, LostSurfacesAnswerUntilRestored)
{
    CDirectDraw dd;
    IDirectDrawSurface* p = dd.Make(4, 4, 16);
    DDLoseAllSurfaces();
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    EXPECT_EQ(p->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(p->Lock(nullptr, &desc, 0, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(p->BltFast(0, 0, p, nullptr, 0), DDERR_SURFACELOST);
    // One injected failure: the first Restore gets it, the second goes through.
    DDInjectResult(DDINJECT_RESTORE, DDERR_GENERIC, 1);
    EXPECT_EQ(p->Restore(), DDERR_GENERIC);
    EXPECT_EQ(p->Restore(), DD_OK);
    EXPECT_EQ(p->IsLost(), DD_OK);
    ASSERT_EQ(p->Lock(nullptr, &desc, 0, nullptr), DD_OK);
    // A restored surface has lost its contents.
    EXPECT_NE(*(WORD*)desc.lpSurface, 0);
    p->Unlock(desc.lpSurface);
    // The last argument lets one call pass before the injected result comes: the first Lock below
    // succeeds and the second is refused as busy.
    DDInjectResult(DDINJECT_LOCK, DDERR_SURFACEBUSY, 1, 1);
    EXPECT_EQ(p->Lock(nullptr, &desc, 0, nullptr), DD_OK);
    p->Unlock(nullptr);
    EXPECT_EQ(p->Lock(nullptr, &desc, 0, nullptr), DDERR_SURFACEBUSY);
    p->Release();
}

TEST(DirectDraw, VideoMemoryBudgetAndPlacement)
{
    CDirectDraw dd;
    // Leaves room for one surface in video memory, so that the second request below meets the
    // limit.
    DDSetVideoMemorySurfaces(1);
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = desc.dwHeight = 8;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
    IDirectDrawSurface* pVideo = nullptr;
    IDirectDrawSurface* pNone = nullptr;
    IDirectDrawSurface* pChosen = nullptr;
    ASSERT_EQ(dd.pDD->CreateSurface(&desc, &pVideo, nullptr), DD_OK);
    // A surface asked for in video memory by name is refused when there is no room. It is not
    // moved to system memory without a word, and the output pointer stays null.
    EXPECT_EQ(dd.pDD->CreateSurface(&desc, &pNone, nullptr), DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(pNone, nullptr);
    // With no memory named the choice is left to the layer, which falls back to system memory
    // while the video memory is full.
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ASSERT_EQ(dd.pDD->CreateSurface(&desc, &pChosen, nullptr), DD_OK);
    DDSCAPS caps{};
    pChosen->GetCaps(&caps);
    // Both placement bits are masked and compared at once, so a surface that claimed to be in both
    // places would fail.
    EXPECT_EQ(caps.dwCaps & (DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY), DDSCAPS_SYSTEMMEMORY);
    // Releasing a video-memory surface gives its room back.
    pVideo->Release();
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
    // Succeeds only because pVideo was released just before; the surface in system memory does not
    // count against the limit.
    ASSERT_EQ(dd.pDD->CreateSurface(&desc, &pVideo, nullptr), DD_OK);
    pVideo->Release();
    pChosen->Release();
    // A flipping chain needs the exclusive level.
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface* pChain = nullptr;
    // The fixture set DDSCL_NORMAL, so this creation must fail. The exact code is left open.
    EXPECT_NE(dd.pDD->CreateSurface(&desc, &pChain, nullptr), DD_OK);
}

namespace {

// The per-pixel rule a blit follows, written out for one pixel at a time: the source column
// and row by the stretch formula, mirrored, skipped when its channel bits lie in the key.
void ReferenceBlt(const std::vector<BYTE>& aSrc, LONG lSrcPitch, const RECT& rSrc, std::vector<BYTE>& aDest,
                  LONG lDestPitch, const RECT& rDest, int nBytes, DWORD dwChannels, const DDCOLORKEY* pKey,
                  DWORD dwMirror)
{
    LONG nDW = rDest.right - rDest.left, nDH = rDest.bottom - rDest.top;
    LONG nSW = rSrc.right - rSrc.left, nSH = rSrc.bottom - rSrc.top;
    for (LONG y = rDest.top; y < rDest.bottom; ++y)
        for (LONG x = rDest.left; x < rDest.right; ++x) {
            // Whole-number division rounds down, which fixes the source pixel that a stretched
            // blit must pick. With 48 columns shrunk to 17, the last one (offset 16) reads 16 * 48
            // / 17 = 45.
            LONG sx = rSrc.left + (x - rDest.left) * nSW / nDW;
            LONG sy = rSrc.top + (y - rDest.top) * nSH / nDH;
            // The mirror comes after the scaling and reflects the column already chosen: in a
            // source of 48 columns, 45 becomes 47 - 45 = 2. Mirroring the destination column first
            // would give other pixels when the sizes differ.
            if (dwMirror & DDBLTFX_MIRRORLEFTRIGHT)
                sx = rSrc.right - 1 - (sx - rSrc.left);
            if (dwMirror & DDBLTFX_MIRRORUPDOWN)
                sy = rSrc.bottom - 1 - (sy - rSrc.top);
            DWORD px = 0;
            for (int k = 0; k < nBytes; ++k)
                px |= (DWORD)aSrc[(size_t)sy * lSrcPitch + (size_t)sx * nBytes + k] << (8 * k);
            // Only channel bits take part in the key comparison, so at 32 bits the top byte
            // neither keys a pixel nor keeps it from being keyed.
            DWORD c = px & dwChannels;
            // The key is a range with both ends included, compared on the whole pixel value and
            // not channel by channel. A null pKey means that nothing is skipped.
            if (pKey != nullptr && c >= (pKey->dwColorSpaceLowValue & dwChannels) &&
                c <= (pKey->dwColorSpaceHighValue & dwChannels))
                continue;
            // Writes px and not c: a copied 32-bit pixel brings its top byte along, and the
            // callers compare whole memory, so the blit must do the same.
            for (int k = 0; k < nBytes; ++k)
                aDest[(size_t)y * lDestPitch + (size_t)x * nBytes + k] = (BYTE)(px >> (8 * k));
        }
}

} // namespace

// The same random memory is given to the surfaces and to ReferenceBlt, and the results must agree
// byte for byte. The cases combine key, mirror and scaling at each depth, with odd widths and
// starting columns, so that blits also begin and end off any even boundary.
TEST(DirectDraw, KeyedAndMirroredBltsMatchThePerPixelRule)
{
    CDirectDraw dd;
    struct Case { const char* pszName; DWORD dwFlags; DWORD dwMirror; RECT rSrc; RECT rDest; };
    const Case aCases[] = {
        {"keyed 1:1", DDBLT_KEYSRC, 0, {3, 2, 40, 19}, {5, 7, 42, 24}},
        {"mirrored 1:1", DDBLT_DDFX, DDBLTFX_MIRRORLEFTRIGHT, {0, 0, 33, 17}, {1, 1, 34, 18}},
        {"mirrored keyed 1:1", DDBLT_KEYSRC | DDBLT_DDFX, DDBLTFX_MIRRORLEFTRIGHT, {1, 1, 48, 20}, {0, 3, 47, 22}},
        {"both ways keyed 1:1", DDBLT_KEYSRC | DDBLT_DDFX, DDBLTFX_MIRRORLEFTRIGHT | DDBLTFX_MIRRORUPDOWN,
         {2, 0, 31, 25}, {9, 4, 38, 29}},
        {"keyed stretched", DDBLT_KEYSRC, 0, {0, 0, 20, 10}, {3, 3, 47, 30}},
        {"mirrored keyed shrunk", DDBLT_KEYSRC | DDBLT_DDFX, DDBLTFX_MIRRORLEFTRIGHT, {0, 0, 48, 30}, {4, 2, 21, 13}},
    };
    const DWORD aDepths[] = {16, 24, 32};
    for (DWORD nBits : aDepths)
        for (const Case& c : aCases) {
            SCOPED_TRACE(std::string(c.pszName) + " at " + std::to_string(nBits));
            int nBytes = (int)nBits / 8;
            IDirectDrawSurface* pSrc = dd.Make(48, 30, nBits);
            IDirectDrawSurface* pDest = dd.Make(50, 32, nBits);
            LONG lSrcPitch = DDGetPitchForTest(pSrc), lDestPitch = DDGetPitchForTest(pDest);
            // Few distinct values, so that keyed pixels are common; top bytes vary at 32 bits.
            uint32_t nSeed = 12345 + nBits;
            // The comma expression steps the generator and then returns its upper bits; the low
            // bits of such a generator repeat after a short period.
            auto Next = [&] { return nSeed = nSeed * 1103515245u + 12345u, nSeed >> 16; };
            std::vector<BYTE> aSrc((size_t)lSrcPitch * 30), aDest((size_t)lDestPitch * 32);
            // Bytes of 0, 1 or 2 make keyed pixels frequent: at 16 bits, five of the nine possible
            // values lie in the key's range from 0x0001 to 0x0102, while 0x0000 lies just below
            // it.
            for (BYTE& b : aSrc)
                b = (BYTE)(Next() % 3);
            // aDest starts as the contents before the blit and is then turned by ReferenceBlt into
            // the expected result. Both sides must begin equal, or pixels skipped by the key would
            // differ.
            for (BYTE& b : aDest)
                b = (BYTE)Next();
            memcpy(DDGetMemoryForTest(pSrc), aSrc.data(), aSrc.size());
            memcpy(DDGetMemoryForTest(pDest), aDest.data(), aDest.size());
            DDCOLORKEY key{0x000001, nBits == 16 ? 0x0102u : 0x010102u};
            ASSERT_EQ(pSrc->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
            DDBLTFX fx{};
            fx.dwSize = sizeof(fx);
            fx.dwDDFX = c.dwMirror;
            RECT rSrc = c.rSrc, rDest = c.rDest;
            ASSERT_EQ(pDest->Blt(&rDest, pSrc, &rSrc, c.dwFlags, &fx), DD_OK);
            DWORD dwChannels = nBits == 16 ? 0xFFFF : 0xFFFFFF;
            ReferenceBlt(aSrc, lSrcPitch, c.rSrc, aDest, lDestPitch, c.rDest, nBytes, dwChannels,
                         (c.dwFlags & DDBLT_KEYSRC) ? &key : nullptr, c.dwMirror);
            // Compares all the rows with their padding, so a write outside the rectangle fails as
            // surely as a wrong pixel inside it.
            EXPECT_EQ(memcmp(DDGetMemoryForTest(pDest), aDest.data(), aDest.size()), 0);
            pSrc->Release();
            pDest->Release();
        }
}

TEST(DirectDraw, KeyedRowsWithWhollyKeyedAndWhollyOpaqueGroups)
{
    // Runs of keyed and of opaque pixels longer than a group of the row kernels, starting at
    // every offset within a group, and rows whose length leaves a tail: a wholly keyed group
    // keeps the destination, a wholly opaque one takes the source, a mixed one both.
    CDirectDraw dd;
    struct Case { const char* pszName; DWORD dwMirror; RECT rSrc; RECT rDest; };
    const Case aCases[] = {
        {"keyed", 0, {0, 0, 47, 30}, {2, 1, 49, 31}},
        {"keyed, rows with a tail", 0, {3, 0, 40, 29}, {0, 2, 37, 31}},
        {"mirrored keyed", DDBLTFX_MIRRORLEFTRIGHT, {1, 0, 48, 30}, {0, 0, 47, 30}},
        {"mirrored keyed, rows with a tail", DDBLTFX_MIRRORLEFTRIGHT, {0, 1, 37, 30}, {5, 0, 42, 29}},
    };
    const DWORD aDepths[] = {16, 24, 32};
    for (DWORD nBits : aDepths)
        for (const Case& c : aCases)
            for (bool bFast : {false, true}) {
                // BltFast has no way to ask for a mirror, so the mirrored cases run through Blt
                // alone.
                if (bFast && c.dwMirror != 0)
                    continue;
                SCOPED_TRACE(std::string(c.pszName) + (bFast ? " (BltFast)" : "") + " at " + std::to_string(nBits));
                int nBytes = (int)nBits / 8;
                IDirectDrawSurface* pSrc = dd.Make(48, 30, nBits);
                IDirectDrawSurface* pDest = dd.Make(50, 32, nBits);
                LONG lSrcPitch = DDGetPitchForTest(pSrc), lDestPitch = DDGetPitchForTest(pDest);
                uint32_t nSeed = 777 + nBits;
                auto Next = [&] { return nSeed = nSeed * 1103515245u + 12345u, nSeed >> 8; };
                std::vector<BYTE> aSrc((size_t)lSrcPitch * 30), aDest((size_t)lDestPitch * 32);
                const DWORD dwKey = nBits == 16 ? 0x07E0 : 0x00FF00;
                // Row 0 is keyed in columns 0 to 12 and 24 to 36. In row 1 the second run starts
                // at column 23, and so on, so each row meets the group boundaries at another
                // place.
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 48; ++x) {
                        // Keyed runs of 13 and opaque runs of 11, shifted by a pixel a row;
                        // the top byte at 32 bits never counts.
                        bool bKeyed = (x + y) % 24 < 13;
                        // An opaque pixel has the key's green bits cleared, so it cannot equal the
                        // key by chance; the lowest bit is set so that it is never zero.
                        DWORD px = bKeyed ? dwKey | (Next() & 0xFF000000u) : (Next() | 1u) & ~dwKey;
                        for (int k = 0; k < nBytes; ++k)
                            aSrc[(size_t)y * lSrcPitch + (size_t)x * nBytes + k] = (BYTE)(px >> (8 * k));
                    }
                for (BYTE& b : aDest)
                    b = (BYTE)Next();
                memcpy(DDGetMemoryForTest(pSrc), aSrc.data(), aSrc.size());
                memcpy(DDGetMemoryForTest(pDest), aDest.data(), aDest.size());
                // Both ends are the same, which makes the key a single colour.
                DDCOLORKEY key{dwKey, dwKey};
                ASSERT_EQ(pSrc->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
                RECT rSrc = c.rSrc, rDest = c.rDest;
                if (bFast) {
                    ASSERT_EQ(pDest->BltFast((DWORD)rDest.left, (DWORD)rDest.top, pSrc, &rSrc, DDBLTFAST_SRCCOLORKEY),
                              DD_OK);
                } else {
                    DDBLTFX fx{};
                    fx.dwSize = sizeof(fx);
                    // DDBLT_DDFX is passed in all cases; where dwMirror is 0 it asks for no
                    // effect, and the result must be that of a plain keyed copy.
                    fx.dwDDFX = c.dwMirror;
                    ASSERT_EQ(pDest->Blt(&rDest, pSrc, &rSrc, DDBLT_KEYSRC | DDBLT_DDFX, &fx), DD_OK);
                }
                DWORD dwChannels = nBits == 16 ? 0xFFFF : 0xFFFFFF;
                ReferenceBlt(aSrc, lSrcPitch, c.rSrc, aDest, lDestPitch, c.rDest, nBytes, dwChannels, &key, c.dwMirror);
                EXPECT_EQ(memcmp(DDGetMemoryForTest(pDest), aDest.data(), aDest.size()), 0);
                pSrc->Release();
                pDest->Release();
            }
}

TEST(DirectDraw, ColorFillsCoverExactlyTheirRectangle)
{
    CDirectDraw dd;
    const DWORD aDepths[] = {16, 24, 32};
    // 0x010203 has three different bytes, so a fill that gets their order wrong at 24 bits shows.
    // 0xFFFFFFFF has bits beyond the channels: at 32 bits the fill must write the top byte as
    // well, and at 16 bits only the low two bytes count.
    const DWORD aColors[] = {0x123456, 0x000000, 0xFFFFFFFF, 0x010203};
    for (DWORD nBits : aDepths)
        for (DWORD dwColor : aColors) {
            SCOPED_TRACE(std::to_string(nBits) + " bits, colour " + std::to_string(dwColor));
            int nBytes = (int)nBits / 8;
            IDirectDrawSurface* p = dd.Make(37, 9, nBits);
            LONG lPitch = DDGetPitchForTest(p);
            // Every byte, padding included, starts as 0xA5, so a fill that runs over its rectangle
            // leaves a mark.
            memset(DDGetMemoryForTest(p), 0xA5, (size_t)lPitch * 9);
            std::vector<BYTE> aExpect(DDGetMemoryForTest(p), DDGetMemoryForTest(p) + (size_t)lPitch * 9);
            // 33 pixels in each of 6 rows, starting at column 3: at 24 bits that is byte 9, so the
            // fill begins off a word boundary and has an odd number of pixels.
            RECT r{3, 2, 36, 8};
            for (LONG y = r.top; y < r.bottom; ++y)
                for (LONG x = r.left; x < r.right; ++x)
                    for (int k = 0; k < nBytes; ++k)
                        aExpect[(size_t)y * lPitch + (size_t)x * nBytes + k] = (BYTE)(dwColor >> (8 * k));
            DDBLTFX fx{};
            fx.dwSize = sizeof(fx);
            fx.dwFillColor = dwColor;
            ASSERT_EQ(p->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
            EXPECT_EQ(memcmp(DDGetMemoryForTest(p), aExpect.data(), aExpect.size()), 0);
            p->Release();
        }
}

namespace {

LRESULT PrimaryTestProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

// A small pop-up window of class pszClass that draws nothing itself.
HWND PrimaryTestWindow(const char* pszClass)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PrimaryTestProc;
    wc.lpszClassName = pszClass;
    // The result is not checked here: if registration fails, no window can be made from the class,
    // and the null handle stops the caller's test.
    RegisterClassExA(&wc);
    // A plain pop-up has no border or title, so its 8 by 6 size is also the size of its client
    // area.
    return CreateWindowExA(0, pszClass, "dd", WS_POPUP, 0, 0, 8, 6, nullptr, nullptr, nullptr, nullptr);
}

// Takes every waiting message, as the window thread's pump does (and runs the work handed to it).
void PumpMessages()
{
    MSG msg;
    // The null window takes messages for all windows of this thread, and the loop ends when the
    // queue is empty.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

} // namespace

TEST(DirectDraw, BltOntoAWindowsPrimaryLandsThereAndIsShown)
{
    // A blit onto a window's primary, plain or keyed, with the frame uploaded to the window
    // or kept for tests: the primary holds exactly the copied rectangle and it is presented.
    HWND hWnd = PrimaryTestWindow("DirectDrawPrimaryTest");
    ASSERT_NE(hWnd, nullptr);
    struct Case { const char* pszName; bool bUpload; DWORD dwFlags; };
    const Case aCases[] = {
        {"plain, uploaded", true, DDBLT_WAIT},
        {"plain, kept for tests", false, DDBLT_WAIT},
        {"keyed, uploaded", true, DDBLT_WAIT | DDBLT_KEYSRC},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDirectDraw dd;
        DDSetUploadWhenHeadless(c.bUpload ? TRUE : FALSE);
        DDSURFACEDESC primary;
        IDirectDrawSurface* pPrimary = dd.MakeWindowPrimary(hWnd, primary);
        ASSERT_NE(pPrimary, nullptr);
        const int nBytes = (int)primary.ddpfPixelFormat.dwRGBBitCount / 8;
        // Made in the primary's depth, because a blit refuses a source of another format.
        IDirectDrawSurface* pSource = dd.Make(5, 4, primary.ddpfPixelFormat.dwRGBBitCount);
        ASSERT_NE(pSource, nullptr);
        BYTE* pBits = DDGetMemoryForTest(pSource);
        // 37 is odd, so the byte pattern runs through all 256 values before it repeats, and a copy
        // shifted by a pixel or a row is noticed.
        for (LONG i = 0; i < DDGetPitchForTest(pSource) * 4; ++i)
            pBits[i] = (BYTE)(i * 37 + 11);
        // No source pixel equals the key, so the keyed copy writes them all too.
        DDCOLORKEY key{0x00010203, 0x00010203};
        pSource->SetColorKey(DDCKEY_SRCBLT, &key);
        DDFRONTBUFFER before{};
        // The result is ignored: whether a frame is already there depends on what ran before, and
        // only the count of presents is needed for comparison.
        DDReadFrontBuffer(&before);
        RECT rSource{1, 1, 4, 4};
        RECT rDest{2, 1, 5, 4};
        ASSERT_EQ(pPrimary->Blt(&rDest, pSource, &rSource, c.dwFlags, nullptr), DD_OK);
        // Checks the whole primary, not just the rectangle: whatever lies outside must still be
        // zero, as on a new surface.
        for (int y = 0; y < (int)primary.dwHeight; ++y)
            for (int x = 0; x < (int)primary.dwWidth; ++x) {
                bool bInside = x >= rDest.left && x < rDest.right && y >= rDest.top && y < rDest.bottom;
                DWORD dwExpect =
                    bInside ? PixelAt(pSource, x - rDest.left + rSource.left, y - rDest.top + rSource.top, nBytes) : 0;
                ASSERT_EQ(PixelAt(pPrimary, x, y, nBytes), dwExpect) << x << "," << y;
            }
        DDFRONTBUFFER front{};
        ASSERT_TRUE(DDReadFrontBuffer(&front));
        // One blit means exactly one present. The frame has the size of the copied rectangle, 3 by
        // 3, and not that of the window or the primary.
        EXPECT_EQ(front.nPresents, before.nPresents + 1);
        EXPECT_EQ(front.nWidth, 3);
        EXPECT_EQ(front.nHeight, 3);
        pSource->Release();
        pPrimary->Release();
    }
    // The setting belongs to no object and outlasts the fixture, so it is put back for the tests
    // that follow.
    DDSetUploadWhenHeadless(FALSE);
    DestroyWindow(hWnd);
}

TEST(DirectDraw, AFramePresentedOnAnotherThreadIsShownByTheWindowThread)
{
    // SDL lets only the window's thread draw into it: a frame from another thread waits for
    // that thread's next message pump, a newer one replaces it, and one whose DirectDraw
    // object has gone, or that the window's thread has since drawn over, is dropped.
    HWND hWnd = PrimaryTestWindow("DirectDrawHandedFrameTest");
    ASSERT_NE(hWnd, nullptr);
    DDSetUploadWhenHeadless(TRUE);
    struct Case { const char* pszName; int nBlits; bool bWindowThreadAfter; bool bReleasedFirst; DWORD nShown; };
    const Case aCases[] = {
        {"one frame", 1, false, false, 1},
        {"two frames before the pump", 2, false, false, 1},
        {"a frame of the window thread after it", 1, true, false, 1},
        {"the object released before the pump", 1, false, true, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Empties the queue first, so that messages left from creating the window or from the case
        // before cannot add to the uploads counted below.
        PumpMessages();
        const DWORD nBefore = DDGetUploadsForTest();
        {
            CDirectDraw dd;
            DDSURFACEDESC primary;
            IDirectDrawSurface* pPrimary = dd.MakeWindowPrimary(hWnd, primary);
            ASSERT_NE(pPrimary, nullptr);
            IDirectDrawSurface* pSource = dd.Make(4, 4, primary.ddpfPixelFormat.dwRGBBitCount);
            ASSERT_NE(pSource, nullptr);
            // The thread is joined at once, so the two threads never draw together; what is tested
            // is which thread does the upload, not a race.
            std::thread drawer([&] {
                for (int i = 0; i < c.nBlits; ++i)
                    pPrimary->Blt(nullptr, pSource, nullptr, DDBLT_WAIT, nullptr);
            });
            drawer.join();
            // The blit has returned on the other thread, yet nothing may have reached the window
            // before its own thread pumps.
            EXPECT_EQ(DDGetUploadsForTest(), nBefore);
            if (c.bWindowThreadAfter) {
                // On the window's own thread the frame goes up at once. It is newer than the
                // waiting one, so the later pump must not upload that: nShown stays 1.
                pPrimary->Blt(nullptr, pSource, nullptr, DDBLT_WAIT, nullptr);
                EXPECT_EQ(DDGetUploadsForTest(), nBefore + 1);
            }
            // The surfaces go before the pump, so the waiting frame cannot depend on them being
            // alive. What decides is the DirectDraw object, which lives until the end of this
            // scope.
            pSource->Release();
            pPrimary->Release();
            if (!c.bReleasedFirst) {
                PumpMessages();
                EXPECT_EQ(DDGetUploadsForTest(), nBefore + c.nShown);
            }
        }
        // For the case released first, this is the pump that would find the frame after its object
        // has gone. For the others it shows that a frame is not uploaded twice.
        PumpMessages();
        EXPECT_EQ(DDGetUploadsForTest(), nBefore + c.nShown);
    }
    DDSetUploadWhenHeadless(FALSE);
    DestroyWindow(hWnd);
}

TEST(DirectDraw, TheFrameReadBackIsTheOnePresentedWhateverIsDrawnOnItsSurfaceAfter)
{
    // Without a display the presented frame stays in its surface: what is drawn there later,
    // a little (kept piece by piece, the oldest pixels winning) or much (kept whole), or the
    // surface going, must not reach the frame read back.
    HWND hWnd = PrimaryTestWindow("DirectDrawShownFrameTest");
    ASSERT_NE(hWnd, nullptr);
    struct Case { const char* pszName; int nSmallBlits; bool bLockAll; bool bRelease; };
    const Case aCases[] = {
        {"nothing drawn after", 0, false, false},
        {"two overlapping pieces", 2, false, false},
        {"more pieces than are kept", 40, false, false},
        {"a lock of the whole surface", 1, true, false},
        {"drawn over, then released", 3, false, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDirectDraw dd;
        DDSURFACEDESC primary;
        IDirectDrawSurface* pPrimary = dd.MakeWindowPrimary(hWnd, primary);
        ASSERT_NE(pPrimary, nullptr);
        const DWORD nBits = primary.ddpfPixelFormat.dwRGBBitCount;
        IDirectDrawSurface* pFrame = dd.Make(40, 30, nBits);
        IDirectDrawSurface* pPiece = dd.Make(8, 8, nBits);
        ASSERT_NE(pFrame, nullptr);
        ASSERT_NE(pPiece, nullptr);
        BYTE* pBits = DDGetMemoryForTest(pFrame);
        for (LONG i = 0; i < DDGetPitchForTest(pFrame) * 30; ++i)
            pBits[i] = (BYTE)(i * 37 + 11);
        memset(DDGetMemoryForTest(pPiece), 0x5A, (size_t)DDGetPitchForTest(pPiece) * 8);
        std::vector<DWORD> aExpect(40 * 30);
        // The expected picture is taken now, before the steps below change the primary and the
        // frame's source.
        DDConvertToRgb32(pBits, DDGetPitchForTest(pFrame), 40, 30, primary.ddpfPixelFormat, aExpect.data());
        // Far larger than the 8 by 6 window: the primary takes the whole rectangle all the same,
        // and the frame read back keeps its 40 by 30 size.
        RECT rDest{3, 2, 43, 32};
        ASSERT_EQ(pPrimary->Blt(&rDest, pFrame, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        // The first two pieces start at (1, 1) and (6, 4), so being 8 by 8 they overlap each other
        // and the frame. In the overlap the pixels saved by the first must win, since the second
        // finds the first piece there and not the frame.
        for (int i = 0; i < c.nSmallBlits; ++i)
            ASSERT_EQ(pPrimary->BltFast(1 + (i * 5) % 38, 1 + (i * 3) % 26, pPiece, nullptr, DDBLTFAST_WAIT), DD_OK);
        if (c.bLockAll) {
            DDSURFACEDESC locked{};
            locked.dwSize = DDSURFACEDESC_SIZE;
            ASSERT_EQ(pPrimary->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
            // Overwrites rows 0 to 9 through the lock; the frame starts at row 2, so eight of its
            // rows are hit.
            memset(locked.lpSurface, 0x77, (size_t)locked.lPitch * 10);
            pPrimary->Unlock(locked.lpSurface);
        }
        // The frame's own source changes too: the frame was taken when it was presented.
        memset(pBits, 0, (size_t)DDGetPitchForTest(pFrame) * 30);
        if (c.bRelease) {
            pPrimary->Release();
            // Cleared so that the clean-up at the end of the loop does not release it a second
            // time.
            pPrimary = nullptr;
        }
        DDFRONTBUFFER front{};
        ASSERT_TRUE(DDReadFrontBuffer(&front));
        ASSERT_EQ(front.nWidth, 40);
        ASSERT_EQ(front.nHeight, 30);
        for (int i = 0; i < 40 * 30; ++i)
            ASSERT_EQ(front.pPixels[i], aExpect[i]) << i % 40 << "," << i / 40;
        pPiece->Release();
        pFrame->Release();
        if (pPrimary != nullptr)
            pPrimary->Release();
    }
    DestroyWindow(hWnd);
}

TEST(DirectDraw, AWindowGetsOnlyTheRowsOfAFrameThatChanged)
{
    // A frame blitted over the window's last one copies into the window only the rows that
    // differ, and those drawn on the primary since (as the pointer is) even where the new
    // frame matches them; after the window lost what it showed, the whole frame goes again.
    // After every frame the window shows exactly that frame.
    HWND hWnd = PrimaryTestWindow("DirectDrawChangedRowsTest");
    ASSERT_NE(hWnd, nullptr);
    DDSetUploadWhenHeadless(TRUE);
    PumpMessages();
    // One object and one set of surfaces serve all the cases: each row count is the difference
    // from the frame of the case before, so the order of the table matters.
    CDirectDraw dd;
    DDSURFACEDESC primary;
    IDirectDrawSurface* pPrimary = dd.MakeWindowPrimary(hWnd, primary);
    ASSERT_NE(pPrimary, nullptr);
    const DWORD nBits = primary.ddpfPixelFormat.dwRGBBitCount;
    const int nBytes = (int)nBits / 8;
    IDirectDrawSurface* pFrame = dd.Make(8, 6, nBits);
    IDirectDrawSurface* pRow = dd.Make(8, 1, nBits);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pRow, nullptr);
    BYTE* pBits = DDGetMemoryForTest(pFrame);
    const LONG lPitch = DDGetPitchForTest(pFrame);
    for (LONG i = 0; i < lPitch * 6; ++i)
        pBits[i] = (BYTE)(i * 37 + 11);
    memset(DDGetMemoryForTest(pRow), 0x5A, (size_t)8 * nBytes);
    enum Step { SAME, CHANGE_ROW_2, POINTER_ON_ROW_4, EXPOSED };
    struct Case { const char* pszName; Step step; DWORD nRows; };
    const Case aCases[] = {
        {"the first frame", SAME, 6},
        {"the same frame again", SAME, 0},
        {"one row changed", CHANGE_ROW_2, 1},
        {"a row drawn on the primary, then the frame that has it", POINTER_ON_ROW_4, 1},
        {"the window uncovered", EXPOSED, 6},
    };
    RECT rWindow{0, 0, 8, 6};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        if (c.step == CHANGE_ROW_2)
            memset(pBits + 2 * lPitch, 0x33, (size_t)8 * nBytes);
        if (c.step == POINTER_ON_ROW_4) {
            // The row is drawn on the primary and then written into the frame too, so primary and
            // frame now agree in row 4. A comparison of those two alone would find nothing to
            // send, but the row must still go.
            ASSERT_EQ(pPrimary->BltFast(0, 4, pRow, nullptr, DDBLTFAST_WAIT), DD_OK);
            memset(pBits + 4 * lPitch, 0x5A, (size_t)8 * nBytes);
        }
        if (c.step == EXPOSED) {
            // The window is told that its contents are lost, and the pump delivers the message.
            // The frame itself has not changed, yet all 6 rows must go again.
            WindowSimulateExpose(hWnd);
            PumpMessages();
        }
        const DWORD nUploads = DDGetUploadsForTest();
        const DWORD nRows = DDGetRowsPutForTest();
        ASSERT_EQ(pPrimary->Blt(&rWindow, pFrame, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        // Each present counts as one upload, even when no row differs; the rows are counted apart.
        EXPECT_EQ(DDGetUploadsForTest(), nUploads + 1);
        EXPECT_EQ(DDGetRowsPutForTest(), nRows + c.nRows);
        // The row counts alone could be right while the wrong rows were sent, so the window's
        // pixels are read back and compared with the whole frame.
        std::vector<DWORD> aShown;
        int nWidth = 0, nHeight = 0;
        ASSERT_TRUE(DDReadWindowForTest(hWnd, aShown, nWidth, nHeight));
        ASSERT_EQ(nWidth, 8);
        ASSERT_EQ(nHeight, 6);
        std::vector<DWORD> aExpect(8 * 6);
        DDConvertToRgb32(pBits, lPitch, 8, 6, primary.ddpfPixelFormat, aExpect.data());
        for (int i = 0; i < 8 * 6; ++i)
            ASSERT_EQ(aShown[i], aExpect[i]) << i % 8 << "," << i / 8;
    }
    pRow->Release();
    pFrame->Release();
    pPrimary->Release();
    DDSetUploadWhenHeadless(FALSE);
    DestroyWindow(hWnd);
}

TEST(DirectDraw, AFrameRedrawnOverItselfSendsOnlyWhatItsDrawingChanged)
{
    // A back surface presented whole onto a window's primary compares next time only what was
    // drawn on it since; a copy or a fill that writes what a row already holds leaves that row
    // unchanged. Whatever the drawing, the window shows exactly the back's frame after each
    // present, also when another frame was presented in between or the primary drawn on.
    HWND hWnd = PrimaryTestWindow("DirectDrawRedrawnFrameTest");
    ASSERT_NE(hWnd, nullptr);
    DDSetUploadWhenHeadless(TRUE);
    auto pump = [] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    };
    pump();
    CDirectDraw dd;
    DDSURFACEDESC primary;
    IDirectDrawSurface* pPrimary = dd.MakeWindowPrimary(hWnd, primary);
    ASSERT_NE(pPrimary, nullptr);
    const DWORD nBits = primary.ddpfPixelFormat.dwRGBBitCount;
    const size_t nRowBytes = (size_t)8 * (nBits / 8);
    // The back is drawn only through the interface, as the game draws; its twin holds the
    // same picture (the tiles a frame redraws), pRow and pOther other pictures.
    IDirectDrawSurface* pBack = dd.Make(8, 6, nBits);
    IDirectDrawSurface* pTwin = dd.Make(8, 6, nBits);
    IDirectDrawSurface* pRow = dd.Make(8, 1, nBits);
    IDirectDrawSurface* pOther = dd.Make(8, 6, nBits);
    ASSERT_TRUE(pBack != nullptr && pTwin != nullptr && pRow != nullptr && pOther != nullptr);
    BYTE* pTwinBits = DDGetMemoryForTest(pTwin);
    for (LONG i = 0; i < DDGetPitchForTest(pTwin) * 6; ++i)
        pTwinBits[i] = (BYTE)(i * 37 + 11);
    memset(DDGetMemoryForTest(pRow), 0x5A, nRowBytes);
    memset(DDGetMemoryForTest(pOther), 0x21, (size_t)DDGetPitchForTest(pOther) * 6);
    // The back starts with the twin's picture, so copying the twin over it later changes no pixel.
    ASSERT_EQ(pBack->BltFast(0, 0, pTwin, nullptr, DDBLTFAST_WAIT), DD_OK);
    // Fills one full row, 8 pixels wide, and returns the result for the caller to assert.
    auto fill = [](IDirectDrawSurface* pSurface, LONG y, DWORD dwColor) {
        RECT r{0, y, 8, y + 1};
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = dwColor;
        return pSurface->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    };
    enum Step { NOTHING, TWIN_AGAIN, ROW_3, TWIN_ROW_3, FILL_ROW_1, FILL_ROW_1_AGAIN, LOCK_ROW_5, POINTER_ROW_0,
                OTHER_BETWEEN };
    struct Case {
        const char* pszName;
        Step step;
        DWORD nRows;
    };
    // The cases build on each other. Row 3 is sent once when the other row lands on it and once
    // more when the twin's row comes back, as it differs from what the window shows both times.
    const Case aCases[] = {
        {"the first frame", NOTHING, 6},
        {"nothing drawn", NOTHING, 0},
        {"the same picture copied over the whole frame", TWIN_AGAIN, 0},
        {"another row copied over row 3", ROW_3, 1},
        {"the picture's row 3 copied back", TWIN_ROW_3, 1},
        {"row 1 filled", FILL_ROW_1, 1},
        {"row 1 filled again in its colour", FILL_ROW_1_AGAIN, 0},
        {"row 5 written through a lock", LOCK_ROW_5, 1},
        {"row 0 drawn on the primary, which the frame then covers", POINTER_ROW_0, 1},
        {"another frame presented in between", OTHER_BETWEEN, 6},
        {"nothing drawn after that", NOTHING, 0},
    };
    RECT rWindow{0, 0, 8, 6};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        switch (c.step) {
        case NOTHING:
            break;
        case TWIN_AGAIN:
            ASSERT_EQ(pBack->BltFast(0, 0, pTwin, nullptr, DDBLTFAST_WAIT), DD_OK);
            break;
        case ROW_3:
            ASSERT_EQ(pBack->BltFast(0, 3, pRow, nullptr, DDBLTFAST_WAIT), DD_OK);
            break;
        case TWIN_ROW_3: {
            RECT r{0, 3, 8, 4};
            ASSERT_EQ(pBack->BltFast(0, 3, pTwin, &r, DDBLTFAST_WAIT), DD_OK);
            break;
        }
        case FILL_ROW_1:
        case FILL_ROW_1_AGAIN:
            // Both steps make the same call: the first changes row 1, the second writes the colour
            // already there and must send nothing.
            ASSERT_EQ(fill(pBack, 1, 0x00336699), DD_OK);
            break;
        case LOCK_ROW_5: {
            RECT r{0, 5, 8, 6};
            DDSURFACEDESC desc{};
            desc.dwSize = DDSURFACEDESC_SIZE;
            // Drawing through a lock is not seen pixel by pixel, so the locked rectangle tells
            // which rows may have changed: here row 5 alone.
            ASSERT_EQ(pBack->Lock(&r, &desc, DDLOCK_WAIT, nullptr), DD_OK);
            memset(desc.lpSurface, 0x77, nRowBytes);
            pBack->Unlock(nullptr);
            break;
        }
        case POINTER_ROW_0:
            // The back is untouched since its last present, so its own record shows no change;
            // that the primary was drawn on must be enough to send row 0 again.
            ASSERT_EQ(pPrimary->BltFast(0, 0, pRow, nullptr, DDBLTFAST_WAIT), DD_OK);
            break;
        case OTHER_BETWEEN:
            // The window now shows pOther, so the back has to be sent whole although nothing was
            // drawn on it.
            ASSERT_EQ(pPrimary->Blt(&rWindow, pOther, nullptr, DDBLT_WAIT, nullptr), DD_OK);
            break;
        }
        // Read after the step and not before it, because presenting pOther puts rows of its own
        // into the window.
        const DWORD nRows = DDGetRowsPutForTest();
        ASSERT_EQ(pPrimary->Blt(&rWindow, pBack, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        EXPECT_EQ(DDGetRowsPutForTest(), nRows + c.nRows);
        std::vector<DWORD> aShown;
        int nWidth = 0, nHeight = 0;
        ASSERT_TRUE(DDReadWindowForTest(hWnd, aShown, nWidth, nHeight));
        ASSERT_EQ(nWidth, 8);
        ASSERT_EQ(nHeight, 6);
        // Read without a lock, which would count as drawing on the back.
        std::vector<DWORD> aExpect(8 * 6);
        DDConvertToRgb32(DDPeekMemoryForTest(pBack), DDGetPitchForTest(pBack), 8, 6, primary.ddpfPixelFormat,
                         aExpect.data());
        for (int i = 0; i < 8 * 6; ++i)
            ASSERT_EQ(aShown[i], aExpect[i]) << i % 8 << "," << i / 8;
    }
    for (IDirectDrawSurface* p : {pOther, pRow, pTwin, pBack})
        p->Release();
    pPrimary->Release();
    DDSetUploadWhenHeadless(FALSE);
    DestroyWindow(hWnd);
}

namespace {

// A surface's pixels as the test expects them, row 0 first.
struct CModelSurface {
    IDirectDrawSurface* p = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    std::vector<DWORD> aPixels;
};

// Writes a pattern through a lock of pRect (null: all), as the game draws, into the surface
// and its model.
void LockAndWrite(CModelSurface& s, const RECT* pRect, DWORD dwSeed, int nBytes)
{
    // Without a rectangle the loops cover the whole surface, while Lock itself is still given
    // null.
    RECT r = pRect != nullptr ? *pRect : RECT{0, 0, s.nWidth, s.nHeight};
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    // A failed ASSERT leaves this function but not the test that called it; the model is then
    // still unwritten.
    ASSERT_EQ(s.p->Lock(pRect != nullptr ? &r : nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // Values stay within the channel bits, so at 32 bits the top byte is written as zero and
    // PeekPixel can compare whole pixels.
    const DWORD dwMask = nBytes == 2 ? 0xFFFF : 0xFFFFFF;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) {
            // Seed, column and row each have their own multiplier, so neighbouring pixels differ
            // and another seed gives another picture.
            const DWORD v = (dwSeed * 0x9E3779B1u + (DWORD)x * 0x01000193u + (DWORD)y * 0x00051F3Bu) & dwMask;
            // lpSurface points at the corner of the locked rectangle, so r.top and r.left are
            // taken off; the model is indexed from the surface's own corner.
            memcpy((BYTE*)desc.lpSurface + (size_t)(y - r.top) * desc.lPitch + (size_t)(x - r.left) * nBytes, &v,
                   (size_t)nBytes);
            s.aPixels[(size_t)y * s.nWidth + x] = v;
        }
    s.p->Unlock(desc.lpSurface);
}

// Read without a lock or the test's hold on the memory, either of which counts as drawing.
DWORD PeekPixel(IDirectDrawSurface* p, int x, int y, int nBytes)
{
    const BYTE* q = DDPeekMemoryForTest(p) + (size_t)y * DDGetPitchForTest(p) + (size_t)x * nBytes;
    DWORD v = 0;
    memcpy(&v, q, (size_t)nBytes);
    return v;
}

} // namespace

TEST(DirectDraw, CopiesMadeAgainRestoreWhatWasDrawnOverThemSince)
{
    // A frame's tiles and blank, copied and filled again every frame, write only where the
    // same copy made before was drawn over since; whatever was drawn in between (a creature,
    // plain or keyed, a lock, another copy or fill there, the tile itself redrawn or made
    // anew), the back then holds exactly the frame, presented to a window every frame or not.
    HWND hWnd = PrimaryTestWindow("DirectDrawKeptCopiesTest");
    ASSERT_NE(hWnd, nullptr);
    DDSetUploadWhenHeadless(TRUE);
    PumpMessages();
    enum Step { NOTHING, SPRITE, TWO_SPRITES, KEYED_SPRITE, LOCK_BACK_PART, LOCK_BACK_WHOLE, REDRAW_TILE_A, TILE_B_OVER_A,
                PART_OF_A_OVER_B, OTHER_FILL, REMAKE_TILE_A };
    struct Case {
        const char* pszName;
        Step step;
    };
    // The cases run in order on the same surfaces, so each step disturbs a back that holds the
    // frame of the case before. The frame is then drawn again in full, and a copy wrongly skipped
    // as already there shows up as a wrong pixel.
    const Case aCases[] = {
        {"the first frame", NOTHING},
        {"the same frame again", NOTHING},
        {"a creature drawn over two tiles", SPRITE},
        {"two creatures drawn over one tile", TWO_SPRITES},
        {"a keyed creature drawn over three tiles and the blank", KEYED_SPRITE},
        {"a lock of part of the back", LOCK_BACK_PART},
        {"a lock of the whole back", LOCK_BACK_WHOLE},
        {"tile A redrawn through a lock", REDRAW_TILE_A},
        {"tile B copied where A goes", TILE_B_OVER_A},
        {"part of tile A copied over tile B", PART_OF_A_OVER_B},
        {"the blank filled with another colour", OTHER_FILL},
        {"tile A released and made anew", REMAKE_TILE_A},
        {"nothing drawn after that", NOTHING},
    };
    // Both passes build new surfaces and run all the steps, because keeping track of copies must
    // work whether or not a present comes between the frames.
    for (bool bPresented : {false, true}) {
        SCOPED_TRACE(bPresented ? "presented every frame" : "never presented");
        CDirectDraw dd;
        DDSURFACEDESC primary;
        IDirectDrawSurface* pPrimary = dd.MakeWindowPrimary(hWnd, primary);
        ASSERT_NE(pPrimary, nullptr);
        const DWORD nBits = primary.ddpfPixelFormat.dwRGBBitCount;
        const int nBytes = (int)nBits / 8;
        auto make = [&](int nWidth, int nHeight) {
            CModelSurface s;
            s.p = dd.Make((DWORD)nWidth, (DWORD)nHeight, nBits);
            s.nWidth = nWidth;
            s.nHeight = nHeight;
            // Zeros match the contents of a new surface, so the model is right before the first
            // drawing.
            s.aPixels.assign((size_t)nWidth * nHeight, 0);
            return s;
        };
        CModelSurface back = make(8, 6), tileA = make(4, 3), tileB = make(4, 3), sprite = make(2, 2);
        ASSERT_TRUE(back.p != nullptr && tileA.p != nullptr && tileB.p != nullptr && sprite.p != nullptr);
        LockAndWrite(tileA, nullptr, 1, nBytes);
        LockAndWrite(tileB, nullptr, 2, nBytes);
        LockAndWrite(sprite, nullptr, 3, nBytes);
        // The sprite's pixel (0, 0) is its key.
        DDCOLORKEY key{sprite.aPixels[0], sprite.aPixels[0]};
        sprite.p->SetColorKey(DDCKEY_SRCBLT, &key);
        // Draws on the back and repeats the copy in its model, pixel by pixel; keyed pixels are
        // skipped only when the key is asked for. The sprite is the one source that has a key.
        auto copy = [&](const CModelSurface& s, const RECT& rSrc, int x, int y, DWORD dwTrans) {
            RECT r = rSrc;
            ASSERT_EQ(back.p->BltFast((DWORD)x, (DWORD)y, s.p, &r, dwTrans), DD_OK);
            for (LONG v = rSrc.top; v < rSrc.bottom; ++v)
                for (LONG u = rSrc.left; u < rSrc.right; ++u) {
                    const DWORD dwPixel = s.aPixels[(size_t)v * s.nWidth + u];
                    if (dwTrans == DDBLTFAST_SRCCOLORKEY && dwPixel == key.dwColorSpaceLowValue)
                        continue;
                    back.aPixels[(size_t)(y + v - rSrc.top) * 8 + (x + u - rSrc.left)] = dwPixel;
                }
        };
        auto fill = [&](const RECT& r, DWORD dwColor) {
            RECT rFill = r;
            DDBLTFX fx{};
            fx.dwSize = sizeof(fx);
            fx.dwFillColor = dwColor;
            ASSERT_EQ(back.p->Blt(&rFill, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
            for (LONG y = r.top; y < r.bottom; ++y)
                for (LONG x = r.left; x < r.right; ++x)
                    back.aPixels[(size_t)y * 8 + x] = dwColor;
        };
        const RECT rTile{0, 0, 4, 3};
        const RECT rBlank{4, 3, 8, 6};
        // Fits the primary's channels at either depth, so the model can store the colour as it is
        // read back.
        const DWORD dwBlank = nBytes == 2 ? 0x1234 : 0x00123456;
        for (const Case& c : aCases) {
            SCOPED_TRACE(c.pszName);
            switch (c.step) {
            case NOTHING:
                break;
            case SPRITE:
                // Covers columns 3 and 4 of rows 1 and 2, across the border between tile A and
                // tile B.
                copy(sprite, RECT{0, 0, 2, 2}, 3, 1, DDBLTFAST_NOCOLORKEY);
                break;
            case TWO_SPRITES:
                copy(sprite, RECT{0, 0, 2, 2}, 0, 0, DDBLTFAST_NOCOLORKEY);
                copy(sprite, RECT{0, 0, 1, 1}, 2, 2, DDBLTFAST_NOCOLORKEY);
                break;
            case KEYED_SPRITE:
                // At (3, 2) the sprite lies on the corner where the three copies and the blank
                // meet, one pixel on each. Its keyed pixel (0, 0) falls on tile A and leaves it as
                // it was.
                copy(sprite, RECT{0, 0, 2, 2}, 3, 2, DDBLTFAST_SRCCOLORKEY);
                break;
            case LOCK_BACK_PART: {
                // Columns 2 to 5 of rows 1 to 3 touch both upper tiles, the part of A below them
                // and the blank.
                RECT r{2, 1, 6, 4};
                LockAndWrite(back, &r, 4, nBytes);
                break;
            }
            case LOCK_BACK_WHOLE:
                LockAndWrite(back, nullptr, 5, nBytes);
                break;
            case REDRAW_TILE_A: {
                // Nothing is drawn on the back here: the source changes, so copies of it made
                // earlier no longer match and must be made again.
                RECT r{1, 1, 3, 2};
                LockAndWrite(tileA, &r, 6, nBytes);
                break;
            }
            case TILE_B_OVER_A:
                copy(tileB, rTile, 0, 0, DDBLTFAST_NOCOLORKEY);
                break;
            case PART_OF_A_OVER_B:
                // Leaves tile B with a hole of 2 by 2 pixels at (5, 1), written from a surface
                // that is itself part of the frame.
                copy(tileA, RECT{1, 0, 3, 2}, 5, 1, DDBLTFAST_NOCOLORKEY);
                break;
            case OTHER_FILL:
                fill(rBlank, dwBlank ^ 0x0F0F);
                break;
            case REMAKE_TILE_A:
                tileA.p->Release();
                // The new surface may get the old one's address, so a copy remembered by address
                // alone would be mistaken for a copy of this one. Seed 7 gives it other pixels,
                // which must reach the back.
                tileA.p = dd.Make(4, 3, nBits);
                ASSERT_NE(tileA.p, nullptr);
                LockAndWrite(tileA, nullptr, 7, nBytes);
                break;
            }
            // The frame: three tiles, one of them a part, and the blank.
            copy(tileA, rTile, 0, 0, DDBLTFAST_NOCOLORKEY);
            copy(tileB, rTile, 4, 0, DDBLTFAST_NOCOLORKEY);
            // Rows 1 and 2 of tile A go to rows 3 and 4, and row 0 of tile B to row 5. With the
            // two full tiles and the blank this covers all 48 pixels, so nothing that a step drew
            // may remain.
            copy(tileA, RECT{0, 1, 4, 3}, 0, 3, DDBLTFAST_NOCOLORKEY);
            copy(tileB, RECT{0, 0, 4, 1}, 0, 5, DDBLTFAST_NOCOLORKEY);
            fill(rBlank, dwBlank);
            // Compared through PeekPixel after every frame: a lock would count as drawing on the
            // back and hide a copy wrongly skipped in the next case.
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(PeekPixel(back.p, x, y, nBytes), back.aPixels[(size_t)y * 8 + x]) << x << "," << y;
            if (!bPresented)
                continue;
            RECT rWindow{0, 0, 8, 6};
            ASSERT_EQ(pPrimary->Blt(&rWindow, back.p, nullptr, DDBLT_WAIT, nullptr), DD_OK);
            std::vector<DWORD> aShown;
            int nWidth = 0, nHeight = 0;
            ASSERT_TRUE(DDReadWindowForTest(hWnd, aShown, nWidth, nHeight));
            ASSERT_EQ(nWidth, 8);
            ASSERT_EQ(nHeight, 6);
            std::vector<DWORD> aExpect(8 * 6);
            DDConvertToRgb32(DDPeekMemoryForTest(back.p), DDGetPitchForTest(back.p), 8, 6, primary.ddpfPixelFormat,
                             aExpect.data());
            for (int i = 0; i < 8 * 6; ++i)
                ASSERT_EQ(aShown[i], aExpect[i]) << i % 8 << "," << i / 8;
        }
        for (IDirectDrawSurface* p : {sprite.p, tileB.p, tileA.p, back.p, pPrimary})
            p->Release();
    }
    DDSetUploadWhenHeadless(FALSE);
    DestroyWindow(hWnd);
}
