/*
 * Draws a picture made of blocks by turning each block's 8-bit pixels into screen colours and
 * copying the result onto a target surface. SetResRef has to name the resource first; Render then
 * picks the OpenGL path or walks the blocks that meet the source rectangle and the clip. For each
 * one RenderBlock converts the block's palette into the shared table g_aPaletteLookup and fills
 * the locked FX surface, and BlitBlock copies that to the target. Every block is drawn at the FX
 * surface's corner, so it must be copied before the next one is drawn.
 */
#include "sarnic/video/CVidMosaic.h"

#include <algorithm>
#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Each pixel takes the low nBytes of its palette word (little-endian). The size is fixed per
// depth, so each store is one move: a size known only at run time would be a library call per
// pixel, and the world screen draws every panel's mosaic each frame.
template <int nBytes>
void LookUpRows(BYTE* pDest, LONG nPitch, const BYTE* pPixels, int nWidth, int nHeight, const DWORD* pLookup)
{
    for (int y = 0; y < nHeight; ++y) {
        // Output rows lie nPitch bytes apart, while input rows are packed with nWidth bytes each.
        BYTE* pRow = pDest + (ptrdiff_t)y * nPitch;
        const BYTE* pIn = pPixels + (size_t)y * nWidth;
        for (int x = 0; x < nWidth; ++x, pRow += nBytes)
            memcpy(pRow, &pLookup[pIn[x]], (size_t)nBytes);
    }
}

} // namespace

void CVidMosaic::SetResRef(const CResRef& resRef, BOOL bDoubleSize)
{
    m_cResMosaic.SetResRef(resRef, TRUE, TRUE);
    m_bDoubleSize = bDoubleSize;
}

// bDemanded tells that the caller already holds the resource's data; otherwise a demand is taken
// for the reading and released again. The size is left untouched on failure.
BOOL CVidMosaic::GetSize(SIZE& size, BOOL bDemanded)
{
    CResMosaic* pRes = m_cResMosaic.GetRes();
    if (pRes == nullptr || (!bDemanded && pRes->Demand() == nullptr))
        return FALSE;
    size = SIZE{pRes->GetWidth(m_bDoubleSize), pRes->GetHeight(m_bDoubleSize)};
    if (!bDemanded)
        pRes->Release();
    return TRUE;
}

// Blocks are numbered row by row: with an edge of 64 and 10 columns, pixel (130, 70) is in column
// 2 of row 1, block 12. The point is not checked against the mosaic's size.
int CVidMosaic::GetBlockIndex(int x, int y)
{
    CResMosaic* pRes = m_cResMosaic.GetRes();
    int nEdge = pRes != nullptr ? pRes->GetBlockSize(m_bDoubleSize) : 0;
    if (nEdge <= 0)
        return 0;
    return pRes->GetColumns() * (y / nEdge) + x / nEdge;
}

BOOL CVidMosaic::Render(int nSurface, int x, int y, const RECT& rSource, const RECT& rClip, DWORD dwFlags,
                        BOOL bDemanded)
{
    if (rClip.left == 0 && rClip.top == 0 && rClip.right == 0 && rClip.bottom == 0)
        return TRUE;
    if (g_pSarnic == nullptr)
        return FALSE;
    if (g_pSarnic->cVideo.Is3dAccelerated())
        return Render3d(x, y, rSource, rClip, dwFlags, bDemanded);
    CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode();
    if (pMode == nullptr)
        return FALSE;
    // The FX surface's index is asked for once and kept. A failed request puts -1 back, so that
    // the next draw asks again instead of using a half-set index.
    if (m_nFxSurface == -1 && !pMode->GetFXSurface(m_nFxSurface, dwFlags)) {
        m_nFxSurface = -1;
        return FALSE;
    }
    CResMosaic* pRes = m_cResMosaic.GetRes();
    if (pRes == nullptr || (!bDemanded && pRes->Demand() == nullptr))
        return FALSE;
    SN_ASSERT((DWORD)nSurface < pMode->GetNumSurfaces() && pMode->GetSurface((DWORD)nSurface) != nullptr,
              "nSurface < g_pSarnic->GetCurrentVideoMode()->GetNumSurfaces() && "
              "g_pSarnic->GetCurrentVideoMode()->pSurfaces[nSurface] != NULL");
    int nBpp = g_pSarnic->cVideo.GetBitsPerPixels();
    int nEdge = pRes->GetBlockSize(m_bDoubleSize);
    // A wrong depth or an edge of 0 clears bOk rather than returning, which avoids the divisions
    // below and still reaches the release at the end.
    BOOL bOk = (nBpp == 16 || nBpp == 24 || nBpp == 32) && nEdge > 0;
    int nScale = m_bDoubleSize ? 2 : 1;
    int nFirstColumn = bOk ? rSource.left / nEdge : 0, nFirstRow = bOk ? rSource.top / nEdge : 0;
    // The end is rounded up so that a partly covered block counts: a right edge of 130 with blocks
    // of 64 gives 193 / 64 = 3, columns 0 to 2.
    int nEndColumn = bOk ? std::min((rSource.right + nEdge - 1) / nEdge, pRes->GetColumns()) : 0;
    int nEndRow = bOk ? std::min((rSource.bottom + nEdge - 1) / nEdge, pRes->GetRows()) : 0;
    for (int nRow = nFirstRow; bOk && nRow < nEndRow && y + nEdge * nRow < rClip.bottom; ++nRow) {
        for (int nColumn = nFirstColumn; nColumn < nEndColumn; ++nColumn) {
            int nBlock = nRow * pRes->GetColumns() + nColumn;
            SIZE size{pRes->GetBlockWidth(nBlock) * nScale, pRes->GetBlockHeight(nBlock) * nScale};
            if (size.cx <= 0 || size.cy <= 0)
                break;
            // The pointer takes its step here, before the FX surface is locked for this block.
            pMode->RenderPointer();
            int nX = x + nEdge * nColumn, nY = y + nEdge * nRow;
            if (nX + size.cx <= rClip.left || nX >= rClip.right || nY + size.cy <= rClip.top)
                continue;
            DDSURFACEDESC desc{};
            desc.dwSize = DDSURFACEDESC_SIZE;
            RECT rLock{0, 0, nEdge, nEdge};
            if (!pMode->LockSurface((DWORD)m_nFxSurface, &desc, &rLock)) {
                bOk = FALSE;
                break;
            }
            BOOL bDrawn = RenderBlock(nBpp, (BYTE*)desc.lpSurface, desc.lPitch, nBlock, RECT{0, 0, size.cx, size.cy},
                                      dwFlags);
            // The unlock comes before the result is looked at, so a failed block leaves no lock
            // behind, and before BlitBlock, because DirectDraw does not copy from a locked
            // surface.
            pMode->UnlockSurface((DWORD)m_nFxSurface, desc.lpSurface);
            if (!bDrawn) {
                bOk = FALSE;
                break;
            }
            BlitBlock(nSurface, nX, nY, size, rClip, dwFlags);
        }
    }
    if (!bDemanded)
        pRes->Release();
    return bOk;
}

BOOL CVidMosaic::RenderBlock(int nBpp, BYTE* pDest, LONG nPitch, int nBlock, const RECT& rBlock, DWORD dwFlags)
{
    CResMosaic* pRes = m_cResMosaic.GetRes();
    // The width is also the distance between the block's pixel rows in LookUpRows, so rBlock must
    // span the block's full width; a narrower one would skew the picture.
    int nWidth = rBlock.right - rBlock.left, nHeight = rBlock.bottom - rBlock.top;
    if (nWidth <= 0)
        return TRUE;
    const BYTE* pPalette = pRes->GetTilePalette(nBlock);
    const BYTE* pPixels = pRes->GetTileData(nBlock, m_bDoubleSize);
    if (pPalette == nullptr || pPixels == nullptr)
        return FALSE;
    // The palette object only points at the resource's table, so the resource must stay demanded
    // until Realize is done. With the key flag, entry 0 is reserved only where it is pure green.
    m_cPalette.SetPalette((const RGBQUAD*)pPalette, 256, CVidPalette::TYPE_RESOURCE);
    m_cPalette.Realize(g_aPaletteLookup, nBpp, dwFlags | CVIDPALETTE_KEY_IF_GREEN, &m_cColorEffects, 0);
    const DWORD* pLookup = g_aPaletteLookup.Read();
    switch (nBpp) {
    case 16:
        LookUpRows<2>(pDest, nPitch, pPixels, nWidth, nHeight, pLookup);
        break;
    case 24:
        LookUpRows<3>(pDest, nPitch, pPixels, nWidth, nHeight, pLookup);
        break;
    default:
        LookUpRows<4>(pDest, nPitch, pPixels, nWidth, nHeight, pLookup);
        break;
    }
    return TRUE;
}

BOOL CVidMosaic::RenderBlock16(BYTE* pDest, LONG nPitch, int nBlock, const RECT& rBlock, DWORD dwFlags)
{
    return RenderBlock(16, pDest, nPitch, nBlock, rBlock, dwFlags);
}

BOOL CVidMosaic::RenderBlock24(BYTE* pDest, LONG nPitch, int nBlock, const RECT& rBlock, DWORD dwFlags)
{
    return RenderBlock(24, pDest, nPitch, nBlock, rBlock, dwFlags);
}

BOOL CVidMosaic::RenderBlock32(BYTE* pDest, LONG nPitch, int nBlock, const RECT& rBlock, DWORD dwFlags)
{
    return RenderBlock(32, pDest, nPitch, nBlock, rBlock, dwFlags);
}

BOOL CVidMosaic::BlitBlock(int nSurface, int x, int y, SIZE size, const RECT& rClip, DWORD dwFlags)
{
    SN_ASSERT(m_nFxSurface != -1, "m_nFxSurface != -1");
    CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode();
    RECT rSource{0, 0, size.cx, size.cy};
    // BltFast does not clip, so the rectangle is cut by hand. A block 64 wide at x = -10 with the
    // clip's left at 0 starts at source column 10 and lands at x = 0.
    if (x < rClip.left) {
        rSource.left += rClip.left - x;
        x = rClip.left;
    }
    if (y < rClip.top) {
        rSource.top += rClip.top - y;
        y = rClip.top;
    }
    // The right and bottom cuts use the position and size left by the cuts above. At x = 600, 64
    // columns with a clip ending at 640 lose 24.
    if (x + (rSource.right - rSource.left) > rClip.right)
        rSource.right -= x + (rSource.right - rSource.left) - rClip.right;
    if (y + (rSource.bottom - rSource.top) > rClip.bottom)
        rSource.bottom -= y + (rSource.bottom - rSource.top) - rClip.bottom;
    if (rSource.right <= rSource.left || rSource.bottom <= rSource.top)
        return TRUE;
    IDirectDrawSurface* pDest = pMode->GetSurface((DWORD)nSurface);
    IDirectDrawSurface* pFx = pMode->GetSurface((DWORD)m_nFxSurface);
    DWORD dwTrans = DDBLTFAST_WAIT | ((dwFlags & CVIDBITMAP_KEYED) ? DDBLTFAST_SRCCOLORKEY : 0);
    if (pDest != nullptr && pFx != nullptr)
        pMode->RetryCopy(
            [&] { return g_pSarnic->cVideo.cSoftBlt.BltFast(pDest, (DWORD)x, (DWORD)y, pFx, &rSource, dwTrans); });
    return TRUE;
}
