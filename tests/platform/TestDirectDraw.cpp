// The surface layer: locking, fills, copies and their refusals.
#include <gtest/gtest.h>

#include "DirectDraw.h"

namespace {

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
    IDirectDrawSurface* Make(DWORD nWidth, DWORD nHeight, DWORD nBits)
    {
        DDSURFACEDESC desc{};
        desc.dwSize = DDSURFACEDESC_SIZE;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        desc.dwWidth = nWidth;
        desc.dwHeight = nHeight;
        desc.ddpfPixelFormat.dwRGBBitCount = nBits;
        desc.ddpfPixelFormat.dwRBitMask = nBits == 16 ? 0xF800 : 0xFF0000;
        desc.ddpfPixelFormat.dwGBitMask = nBits == 16 ? 0x07E0 : 0xFF00;
        desc.ddpfPixelFormat.dwBBitMask = nBits == 16 ? 0x001F : 0xFF;
        IDirectDrawSurface* p = nullptr;
        EXPECT_EQ(pDD->CreateSurface(&desc, &p, nullptr), DD_OK);
        return p;
    }
};

DWORD PixelAt(IDirectDrawSurface* p, int x, int y, int nBytes)
{
    const BYTE* q = p->GetMemoryForTest() + (size_t)y * p->GetPitchForTest() + (size_t)x * nBytes;
    DWORD v = 0;
    for (int i = 0; i < nBytes; ++i)
        v |= (DWORD)q[i] << (8 * i);
    return v;
}

} // namespace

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
        RECT r = c.r;
        ASSERT_EQ(p->Lock(&r, &desc, DDLOCK_WAIT, nullptr), c.hr);
        if (c.hr == DD_OK) {
            EXPECT_EQ(desc.lpSurface, p->GetMemoryForTest() + r.top * desc.lPitch + r.left * 2);
            EXPECT_GE(desc.lPitch, 16);
            EXPECT_EQ(p->Unlock(desc.lpSurface), DD_OK);
        }
    }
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
        fx.dwFillColor = 0x123456 & (nBits == 16 ? 0xFFFF : 0xFFFFFF);
        RECT rFill{1, 1, 3, 2};
        ASSERT_EQ(pDest->Blt(&rFill, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
        EXPECT_EQ(PixelAt(pDest, 0, 1, nBytes), 0u);
        EXPECT_EQ(PixelAt(pDest, 1, 1, nBytes), fx.dwFillColor);
        EXPECT_EQ(PixelAt(pDest, 2, 1, nBytes), fx.dwFillColor);
        EXPECT_EQ(PixelAt(pDest, 3, 1, nBytes), 0u);
        fx.dwFillColor = 7;
        ASSERT_EQ(pSrc->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
        ASSERT_EQ(pDest->BltFast(4, 2, pSrc, nullptr, DDBLTFAST_WAIT), DD_OK);
        EXPECT_EQ(PixelAt(pDest, 4, 2, nBytes), 7u);
        EXPECT_EQ(PixelAt(pDest, 5, 3, nBytes), 7u);
        EXPECT_EQ(PixelAt(pDest, 3, 3, nBytes), 0u);
        EXPECT_EQ(pDest->BltFast(5, 2, pSrc, nullptr, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
        pSrc->Release();
        pDest->Release();
    }
}
