// Tiles go straight into the locked target surface, without the FX surface: they are the
// bulk of every area frame. The workers write two pixels per store at 16 bits and four
// pixels as three words at 24 bits; the cut rectangle is computed once per tile.
#include "sarnic/video/CVidTile.h"

#include <algorithm>
#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "platform/DirectDraw.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int CVIDTILE_LOCK_TRIES = 1000; // a surface busy for this long is taken as broken

// The target is a plain byte pointer, so the value goes through memcpy, which asks nothing of the
// address's alignment. Bits above the low 16 are dropped.
inline void Store16(BYTE* p, DWORD v)
{
    WORD w = (WORD)v;
    memcpy(p, &w, 2);
}

inline void Store32(BYTE* p, DWORD v)
{
    memcpy(p, &v, 4);
}

// Four 24-bit pixels as three words, lowest byte first.
inline void Store4x24(BYTE* p, DWORD a, DWORD b, DWORD c, DWORD d)
{
    // With a = 0x030201, b = 0x060504, c = 0x090807 and d = 0x0C0B0A the three words are
    // 0x04030201, 0x08070605 and 0x0C0B0A09, which lie in memory as the bytes 01 to 0C in order.
    // The masks and shifts also drop whatever the lookup holds in bits 24 to 31, which would
    // otherwise spill into the next pixel.
    Store32(p, (a & 0xFFFFFF) | (b << 24));
    Store32(p + 4, ((b >> 8) & 0xFFFF) | (c << 16));
    Store32(p + 8, ((c >> 16) & 0xFF) | (d << 8));
}

// Written byte by byte: a four-byte store would overwrite the first byte of the next pixel and, at
// the end of a row, a byte outside the locked rectangle.
inline void Store24(BYTE* p, DWORD v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
    p[2] = (BYTE)(v >> 16);
}

// Locks rArea of the surface, restoring the mode's surfaces when it was lost.
BOOL LockArea(IDirectDrawSurface* pSurface, RECT rArea, DDSURFACEDESC& desc)
{
    // A lost surface is restored and a busy one is simply tried again; both use up the same count
    // of tries. Another error ends the loop at once, since repeating the call would not cure it.
    for (int nTry = 0; nTry < CVIDTILE_LOCK_TRIES; ++nTry) {
        // The description is cleared and given its size again on each try, because DirectDraw
        // checks dwSize on entry and a failed call must leave nothing behind for the next one.
        memset(&desc, 0, sizeof(desc));
        desc.dwSize = DDSURFACEDESC_SIZE;
        HRESULT hr = pSurface->Lock(&rArea, &desc, DDLOCK_WAIT, nullptr);
        if (hr == DD_OK)
            return desc.lpSurface != nullptr;
        if (hr == DDERR_SURFACELOST) {
            // Restoring is the job of the current video mode; without one a lost surface would
            // stay lost, so the lock is given up.
            CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
            if (pMode == nullptr)
                return FALSE;
            pMode->RestoreSurfaces();
        } else if (hr != DDERR_SURFACEBUSY) {
            return FALSE;
        }
    }
    return FALSE;
}

} // namespace

// The result is in surface coordinates with right and bottom exclusive. A tile at (-10, 20) on an
// 800 x 600 surface with a full clip gives left 0, top 20, right 54, bottom 84. For an empty clip
// or a failed description rCut is not written; when nothing is left of the tile it holds an empty
// or inverted rectangle, so it must be used only after TRUE.
BOOL CVidTile::CutTile(IDirectDrawSurface* pSurface, int x, int y, const RECT& rClip, RECT& rCut)
{
    if (rClip.right <= rClip.left || rClip.bottom <= rClip.top)
        return FALSE;
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    if (pSurface->GetSurfaceDesc(&desc) != DD_OK)
        return FALSE;
    // The 0 keeps a clip with negative edges from reaching in front of the surface's first column
    // or row.
    rCut.left = std::max<LONG>({x, rClip.left, 0});
    rCut.top = std::max<LONG>({y, rClip.top, 0});
    rCut.right = std::min<LONG>({x + CRESTILE_SIDE, rClip.right, (LONG)desc.dwWidth});
    rCut.bottom = std::min<LONG>({y + CRESTILE_SIDE, rClip.bottom, (LONG)desc.dwHeight});
    return rCut.right > rCut.left && rCut.bottom > rCut.top;
}

// Plain drawing has no second tile; Draw looks at that pointer only for the other two kinds.
BOOL CVidTile::Render(IDirectDrawSurface* pSurface, int x, int y, const RECT& rClip, DWORD dwFlags)
{
    return Draw(Kind::Plain, pSurface, x, y, rClip, nullptr, 0, dwFlags);
}

BOOL CVidTile::RenderStencil(IDirectDrawSurface* pSurface, int x, int y, CResTile* pStencil, const RECT& rClip,
                             DWORD dwFlags)
{
    return Draw(Kind::Stencil, pSurface, x, y, rClip, pStencil, 0, dwFlags);
}

// Draw narrows nTransVal to a byte before the worker sees it, so values are expected in 0 to 255.
BOOL CVidTile::RenderBlend(IDirectDrawSurface* pSurface, int x, int y, const RECT& rClip, CResTile* pOther,
                           int nTransVal, DWORD dwFlags)
{
    return Draw(Kind::Blend, pSurface, x, y, rClip, pOther, nTransVal, dwFlags);
}

// The common path of the three public calls. The cheap refusals and the cut come first, so a tile
// wholly outside the clip never has its data demanded. After that each successful Demand is
// matched by one Release on every way out, and the surface is locked only once the colour tables
// are ready.
BOOL CVidTile::Draw(Kind kind, IDirectDrawSurface* pSurface, int x, int y, const RECT& rClip, CResTile* pSecond,
                    int nTransVal, DWORD dwFlags)
{
    SN_ASSERT(pSurface != nullptr, "pSurface != NULL");
    if (m_pTile == nullptr || (kind != Kind::Plain && pSecond == nullptr))
        return FALSE;
    int nBpp = g_pSarnic->cVideo.GetBitsPerPixels();
    if (nBpp != 16 && nBpp != 24 && nBpp != 32)
        return FALSE;
    RECT rCut;
    if (!CutTile(pSurface, x, y, rClip, rCut))
        return FALSE;
    // Tile data come from the game files: a tile that did not parse is reported, not asserted.
    if (m_pTile->Demand() == nullptr) {
        SnReport(__LINE__, __FILE__, "Tile data accessed when not loaded");
        return FALSE;
    }
    if (kind != Kind::Plain && pSecond->Demand() == nullptr) {
        SnReport(__LINE__, __FILE__, "Tile stencil data accessed when not loaded");
        // The first tile was already demanded above, so it has to be given back before leaving.
        m_pTile->Release();
        return FALSE;
    }
    // For the exits from here on, where both demands have succeeded. The second tile is released
    // only for the kinds that demanded it.
    auto release = [&]() {
        if (kind != Kind::Plain)
            pSecond->Release();
        m_pTile->Release();
    };
    // One format serves the palettes, the key colour and the channel masks of the blend, so that
    // all of them agree on the screen's pixel layout.
    CVidPaletteFormat format = CVidPalette::GetScreenFormat(nBpp);
    DWORD dwConvert = dwFlags | CVIDPALETTE_KEY_IF_GREEN;
    // Blending needs two palettes at the same time, and g_aPaletteLookup has room for one; the
    // second tile's colours go here.
    static DWORD s_aOtherLookup[256]; // drawing thread only, as g_aPaletteLookup
    CVidPalette otherPalette;
    // Only the 16-bit worker reads the table, but it is asked for at all depths, so a blend at 24
    // or 32 bits also answers FALSE when it cannot be built.
    if (kind == Kind::Blend) {
        if (!CVidImage::BuildTranslucencyTable()) {
            release();
            return FALSE;
        }
        // The second tile is converted with this object's colour effects, not its own, so both
        // halves of a cross-fade are tinted alike.
        otherPalette.SetPalette((const RGBQUAD*)pSecond->GetPalette(), 256, CVidPalette::TYPE_RESOURCE);
        otherPalette.Realize(s_aOtherLookup, nBpp, dwConvert, &m_cColorEffects, 0, format);
    }
    // Has to come before the workers run: they take no table for this tile as an argument but read
    // g_aPaletteLookup, which the next tile drawn will overwrite.
    m_cPalette.SetPalette((const RGBQUAD*)m_pTile->GetPalette(), 256, CVidPalette::TYPE_RESOURCE);
    m_cPalette.Realize(g_aPaletteLookup, nBpp, dwConvert, &m_cColorEffects, 0, format);

    DDSURFACEDESC desc;
    if (!LockArea(pSurface, rCut, desc)) {
        release();
        return FALSE;
    }
    // Cuts at the top and left skip source rows and bytes; the row stride stays 64.
    int nSkip = (rCut.top - y) * CRESTILE_SIDE + (rCut.left - x);
    SIZE size{rCut.right - rCut.left, rCut.bottom - rCut.top};
    // A worker steps its source by width plus this value, which is always 64. A cut 60 pixels wide
    // gives 4.
    int nExtra = CRESTILE_SIDE - size.cx;
    const BYTE* pSource = m_pTile->GetPixels() + nSkip;
    // The second tile starts at the same offset, so a pixel is paired with the one at the same
    // place in the other tile.
    const BYTE* pOther = kind != Kind::Plain ? pSecond->GetPixels() + nSkip : nullptr;
    // Lock was given the cut rectangle, so the returned pointer is already its top left pixel;
    // adding rCut.left or rCut.top again would shift the tile.
    BYTE* pDest = (BYTE*)desc.lpSurface;
    BOOL bDrawn = FALSE;
    // A worker may refuse the width of the cut: at 24 bits a plain tile cut to 62 columns is not
    // drawn, since 62 is no multiple of 4. The result is kept in bDrawn instead of returned here,
    // so that the unlock and the releases below still run.
    switch (kind) {
    case Kind::Plain:
        bDrawn = nBpp == 16   ? RenderRows16(pDest, desc.lPitch, pSource, size, nExtra, dwFlags, format.dwColorKey)
                 : nBpp == 24 ? RenderRows24(pDest, desc.lPitch, pSource, size, nExtra, dwFlags, format.dwColorKey)
                              : RenderRows32(pDest, desc.lPitch, pSource, size, nExtra, dwFlags, format.dwColorKey);
        break;
    case Kind::Stencil:
        bDrawn = nBpp == 16 ? RenderStencilRows16(pDest, desc.lPitch, pSource, pOther, size, nExtra, format.dwColorKey)
                 : nBpp == 24
                     ? RenderStencilRows24(pDest, desc.lPitch, pSource, pOther, size, nExtra, format.dwColorKey)
                     : RenderStencilRows32(pDest, desc.lPitch, pSource, pOther, size, nExtra, format.dwColorKey);
        break;
    case Kind::Blend:
        bDrawn = nBpp == 16 ? RenderBlendRows16(pDest, desc.lPitch, pSource, pOther, s_aOtherLookup, (BYTE)nTransVal,
                                                size, nExtra, format)
                 : nBpp == 24 ? RenderBlendRows24(pDest, desc.lPitch, pSource, pOther, s_aOtherLookup,
                                                  (BYTE)nTransVal, size, nExtra, format)
                              : RenderBlendRows32(pDest, desc.lPitch, pSource, pOther, s_aOtherLookup,
                                                  (BYTE)nTransVal, size, nExtra, format);
        break;
    }
    pSurface->Unlock(desc.lpSurface);
    release();
    return bDrawn;
}

BOOL CVidTile::RenderRows16(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                            DWORD dwFlags, DWORD dwKey)
{
    const DWORD* pLookup = g_aPaletteLookup.Read();
    int nPairs = size.cx / 2;
    // Row 0 of the cut writes the key at columns 1, 3, 5 and so on, row 1 at columns 0, 2, 4. Rows
    // and columns count from the corner of the cut, not from that of the tile.
    BOOL bChecker = (dwFlags & CVIDTILE_CHECKER) != 0;
    // Both halves of the stored word have to fit 16 bits; a higher bit in the first pixel would be
    // mixed into the second.
    dwKey &= 0xFFFF;
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pDest;
        const BYTE* pIn = pSource;
        // Even rows key the second pixel of each pair, odd rows the first.
        BOOL bKeyFirst = bChecker && (y & 1);
        BOOL bKeySecond = bChecker && !(y & 1);
        for (int i = 0; i < nPairs; ++i) {
            DWORD a = bKeyFirst ? dwKey : pLookup[pIn[0]] & 0xFFFF;
            DWORD b = bKeySecond ? dwKey : pLookup[pIn[1]] & 0xFFFF;
            Store32(pRow, (a & 0xFFFF) | (b << 16));
            pRow += 4;
            pIn += 2;
        }
        // Steps from the start of the row, not from pIn, so the column left over at an odd width
        // does not shift the rows below.
        pSource += size.cx + nSourceExtra;
        pDest += nPitch;
    }
    return TRUE;
}

BOOL CVidTile::RenderRows24(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                            DWORD dwFlags, DWORD dwKey)
{
    // Store4x24 writes 12 bytes at a time. A width of 6 would take two such stores, 24 bytes for a
    // row of 18, and run over the pixels to the right.
    if (size.cx % 4 != 0)
        return FALSE;
    const DWORD* pLookup = g_aPaletteLookup.Read();
    BOOL bChecker = (dwFlags & CVIDTILE_CHECKER) != 0;
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pDest;
        const BYTE* pIn = pSource;
        // The pattern is chosen once per row, which leaves the inner loops without a test per
        // pixel.
        if (!bChecker) {
            for (int i = 0; i < size.cx; i += 4, pIn += 4, pRow += 12)
                Store4x24(pRow, pLookup[pIn[0]], pLookup[pIn[1]], pLookup[pIn[2]], pLookup[pIn[3]]);
        } else if (y & 1) {
            for (int i = 0; i < size.cx; i += 4, pIn += 4, pRow += 12)
                Store4x24(pRow, dwKey, pLookup[pIn[1]], dwKey, pLookup[pIn[3]]);
        } else {
            for (int i = 0; i < size.cx; i += 4, pIn += 4, pRow += 12)
                Store4x24(pRow, pLookup[pIn[0]], dwKey, pLookup[pIn[2]], dwKey);
        }
        pSource += size.cx + nSourceExtra;
        pDest += nPitch;
    }
    return TRUE;
}

BOOL CVidTile::RenderRows32(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                            DWORD dwFlags, DWORD dwKey)
{
    // The loop writes two pixels per step, so an odd width would put one pixel beyond the right
    // edge.
    if (size.cx % 2 != 0)
        return FALSE;
    const DWORD* pLookup = g_aPaletteLookup.Read();
    BOOL bChecker = (dwFlags & CVIDTILE_CHECKER) != 0;
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pDest;
        const BYTE* pIn = pSource;
        BOOL bKeyFirst = bChecker && (y & 1);
        BOOL bKeySecond = bChecker && !(y & 1);
        for (int i = 0; i < size.cx; i += 2, pIn += 2, pRow += 8) {
            // All 32 bits of the lookup entry are stored, top byte included. MakeTexture3d relies
            // on this worker to carry the alpha of its palette into the texture buffer.
            Store32(pRow, bKeyFirst ? dwKey : pLookup[pIn[0]]);
            Store32(pRow + 4, bKeySecond ? dwKey : pLookup[pIn[1]]);
        }
        pSource += size.cx + nSourceExtra;
        pDest += nPitch;
    }
    return TRUE;
}

namespace {

// The stencil rule shared by every depth: checkerboard pixels are open (the key) where the
// stencil is 0; every other pixel is the tile.
template <int BYTES>
BOOL StencilRows(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pStencil, SIZE size, int nSourceExtra,
                 DWORD dwKey)
{
    const DWORD* pLookup = g_aPaletteLookup.Read();
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pDest;
        for (int x = 0; x < size.cx; ++x, pRow += BYTES) {
            // With a stencil of 0 throughout, row 0 shows the tile at column 0, the key at column
            // 1 and the tile at column 2; a stencil byte other than 0 at column 1 brings the tile
            // back there. The stencil byte is an index that is only compared with 0, so its
            // palette plays no part.
            DWORD v = ((x + y) & 1) && pStencil[x] == 0 ? dwKey : pLookup[pSource[x]];
            if constexpr (BYTES == 2)
                Store16(pRow, v);
            else if constexpr (BYTES == 3)
                Store24(pRow, v);
            else
                Store32(pRow, v);
        }
        pSource += size.cx + nSourceExtra;
        // The stencil has the same row layout as the tile and must advance by the same step, or
        // the two drift apart from the second row on.
        pStencil += size.cx + nSourceExtra;
        pDest += nPitch;
    }
    return TRUE;
}

} // namespace

BOOL CVidTile::RenderStencilRows16(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pStencil, SIZE size,
                                   int nSourceExtra, DWORD dwKey)
{
    // StencilRows writes single pixels and could take any width; the test holds the stencil kind
    // to the pair rule and is not there to protect memory.
    if (size.cx % 2 != 0)
        return FALSE;
    return StencilRows<2>(pDest, nPitch, pSource, pStencil, size, nSourceExtra, dwKey);
}

BOOL CVidTile::RenderStencilRows24(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pStencil, SIZE size,
                                   int nSourceExtra, DWORD dwKey)
{
    // The same multiple of 4 as RenderRows24, so a plain and a stencilled tile with the same cut
    // are both drawn or both refused at this depth.
    if (size.cx % 4 != 0)
        return FALSE;
    return StencilRows<3>(pDest, nPitch, pSource, pStencil, size, nSourceExtra, dwKey);
}

BOOL CVidTile::RenderStencilRows32(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pStencil, SIZE size,
                                   int nSourceExtra, DWORD dwKey)
{
    if (size.cx % 2 != 0)
        return FALSE;
    return StencilRows<4>(pDest, nPitch, pSource, pStencil, size, nSourceExtra, dwKey);
}

BOOL CVidTile::RenderBlendRows16(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pOther,
                                 const DWORD* pOtherLookup, BYTE nAlpha, SIZE size, int nSourceExtra,
                                 const CVidPaletteFormat& format)
{
    // Draw has asked for the table already; this covers a direct call of the worker and must come
    // before the pointer is read.
    if (!CVidImage::BuildTranslucencyTable())
        return FALSE;
    const BYTE* pTable = g_pTranslucencyTable;
    const DWORD* pLookup = g_aPaletteLookup.Read();
    // The weight runs from 0 to 31. A value of 128 gives 16, an even mix; 255 gives 31, so the
    // other tile still keeps one part in 32.
    DWORD w = nAlpha >> 3;
    const DWORD aMasks[3] = {format.dwRedMask, format.dwGreenMask, format.dwBlueMask};
    const DWORD aShifts[3] = {format.nRedShift, format.nGreenShift, format.nBlueShift};
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pDest;
        for (int x = 0; x < size.cx; ++x, pRow += 2) {
            DWORD b = pLookup[pSource[x]], a = pOtherLookup[pOther[x]];
            DWORD v = 0;
            for (int c = 0; c < 3; ++c) {
                // Each channel is shifted down to a small number before it can serve as an index,
                // and the result is shifted back to its place. Bits outside the three masks come
                // out as 0.
                DWORD nB = (b & aMasks[c]) >> aShifts[c], nA = (a & aMasks[c]) >> aShifts[c];
                // The index is made of this tile's channel, the other's channel and the weight:
                // 10, 20 and 16 give 10 * 2048 + 20 * 32 + 16 = 21136. The largest 6-bit channels
                // with weight 31 reach 131071. Swapping nB and nA would turn the fade round.
                v |= (DWORD)pTable[nB * 2048 + nA * 32 + w] << aShifts[c];
            }
            Store16(pRow, v);
        }
        pSource += size.cx + nSourceExtra;
        pOther += size.cx + nSourceExtra;
        pDest += nPitch;
    }
    return TRUE;
}

namespace {

// Channels of 8 bits do not fit the 6-bit table: the same weights by arithmetic.
template <int BYTES>
void BlendRowsWide(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pOther, const DWORD* pOtherLookup,
                   BYTE nAlpha, SIZE size, int nSourceExtra, const CVidPaletteFormat& format)
{
    const DWORD* pLookup = g_aPaletteLookup.Read();
    DWORD w = nAlpha >> 3;
    const DWORD aMasks[3] = {format.dwRedMask, format.dwGreenMask, format.dwBlueMask};
    const DWORD aShifts[3] = {format.nRedShift, format.nGreenShift, format.nBlueShift};
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pRow = pDest;
        for (int x = 0; x < size.cx; ++x, pRow += BYTES) {
            // Neither pixel is compared with the key colour, so a key pixel in either tile is
            // mixed like any other colour.
            DWORD b = pLookup[pSource[x]], a = pOtherLookup[pOther[x]];
            DWORD v = 0;
            for (int c = 0; c < 3; ++c) {
                DWORD nB = (b & aMasks[c]) >> aShifts[c], nA = (a & aMasks[c]) >> aShifts[c];
                // With nB = 200, nA = 100 and w = 8 this is (100 * 24 + 200 * 8) >> 5 = 125. The
                // weights add up to 32, so two channels of 255 give 255 again and cannot carry
                // into the neighbouring channel. Fractions are cut off.
                v |= ((nA * (32 - w) + nB * w) >> 5) << aShifts[c];
            }
            if constexpr (BYTES == 3)
                Store24(pRow, v);
            else
                Store32(pRow, v);
        }
        pSource += size.cx + nSourceExtra;
        pOther += size.cx + nSourceExtra;
        pDest += nPitch;
    }
}

} // namespace

BOOL CVidTile::RenderBlendRows24(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pOther,
                                 const DWORD* pOtherLookup, BYTE nAlpha, SIZE size, int nSourceExtra,
                                 const CVidPaletteFormat& format)
{
    // Pixels are written one by one, so unlike the plain and stencil workers at this depth there
    // is no condition on the width.
    BlendRowsWide<3>(pDest, nPitch, pSource, pOther, pOtherLookup, nAlpha, size, nSourceExtra, format);
    return TRUE;
}

BOOL CVidTile::RenderBlendRows32(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pOther,
                                 const DWORD* pOtherLookup, BYTE nAlpha, SIZE size, int nSourceExtra,
                                 const CVidPaletteFormat& format)
{
    BlendRowsWide<4>(pDest, nPitch, pSource, pOther, pOtherLookup, nAlpha, size, nSourceExtra, format);
    return TRUE;
}
