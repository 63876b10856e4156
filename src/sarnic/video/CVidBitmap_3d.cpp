// Bitmaps in the OpenGL mode: bottom-up rows go into the FX buffer top-down, one piece of
// at most 512 x 512 at a time, each drawn as a textured quad.
#include "sarnic/video/CVidBitmap.h"

#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidTexture3d.h"
#include "sarnic/video/CVideo.h"
#include "platform/OpenGL.h"

// Draws an 8- or 24-bit bitmap through OpenGL. Render3d demands the data, fixes the colours once
// (the lookup table at 8 bits, the effect factors at 24), then for each piece writes rows into the
// shared g_aFxBuffer, uploads them and calls DrawPiece3d, which clips the quad and draws it. The
// buffer holds one piece at a time, so upload and draw must be done before the next piece is
// written. Once taken, the demand is given back on every path.
BOOL CVidBitmap::Render3d(int x, int y, const RECT& rClip, DWORD dwFlags, BOOL bDemanded)
{
    CResBitmap* pRes = m_cResBitmap.GetRes();
    if (rClip.right <= rClip.left || rClip.bottom <= rClip.top || pRes == nullptr)
        return FALSE;
    if (!DemandFor(bDemanded))
        return FALSE;
    m_nBitCount = (SHORT)pRes->GetBitCount();
    int nBytes = m_nBitCount == 24 ? 3 : m_nBitCount == 8 ? 1 : 0;
    const BYTE* pData = pRes->GetImageData(m_bDoubleSize);
    int nWidth = 0, nHeight = 0;
    pRes->GetImageSize(nWidth, nHeight, m_bDoubleSize);
    // An indexed bitmap without colours draws nothing: its indices name none.
    if (nBytes == 0 || pData == nullptr || (nBytes == 1 && pRes->GetPalette() == nullptr) || nWidth <= 0 ||
        nHeight <= 0) {
        ReleaseFor(bDemanded);
        return FALSE;
    }
    // Stored rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    DWORD nStride = ((DWORD)nWidth * (DWORD)nBytes + 3) & ~3u;
    CVidPaletteFormat format = CVidPalette::GetScreenFormat(32);
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    // Mid-grey serves as the probe: if the mode's brightness and contrast change it, 24-bit rows
    // need the effect worker even without effect flags.
    BOOL bEffects = (dwFlags & 0xFFFF0000) != 0 ||
                    (pMode != nullptr && pMode->ApplyBrightnessContrast(0x808080) != 0x808080);
    CVidBitmapFactors factors;
    if (m_nBitCount == 8) {
        m_cPalette.SetPalette((const RGBQUAD*)pRes->GetPalette(), pRes->GetColorCount(), CVidPalette::TYPE_RESOURCE);
        m_cPalette.Realize(g_aPaletteLookup, 32, dwFlags | CVIDPALETTE_NO_RESERVED, &m_cColorEffects, 255, format);
    } else if (bEffects) {
        factors = GetFactors(dwFlags, format);
    }
    CVidTexture3d::SetUpFxTexture(FALSE);
    int nPieces = CVidTexture3d::CountPieces(nWidth, nHeight);
    for (int i = 0; i < nPieces; ++i) {
        CVidPiece3d piece = CVidTexture3d::GetBitmapPiece(nWidth, nHeight, i);
        // Pixels a keyed draw leaves unwritten must have alpha 0, so that they vanish in the blend
        // instead of showing the previous piece.
        if (dwFlags & CVIDBITMAP_KEYED)
            std::memset(g_aFxBuffer, 0, sizeof(g_aFxBuffer));
        LONG nPitch = CVidTexture3d::GetFxPitch(piece.nWidth);
        SIZE size{piece.nWidth, piece.nHeight};
        const BYTE* pSource = pData + (size_t)piece.y * nStride + (size_t)piece.x * nBytes;
        // Skips the rest of the stored row beyond this piece: in a row of 600 8-bit pixels, a
        // piece 512 wide leaves 88 bytes.
        int nExtra = (int)nStride - piece.nWidth * nBytes;
        // The stored rows run bottom-up: the first lands on the piece's last row.
        BYTE* pDest = (BYTE*)g_aFxBuffer + (ptrdiff_t)(piece.nHeight - 1) * nPitch;
        if (m_nBitCount == 8)
            RenderRows8To32(pDest, nPitch, pSource, size, nExtra);
        else if (bEffects)
            RenderRowsEffects32(pDest, nPitch, pSource, size, nExtra, dwFlags, format, factors);
        else
            RenderRows24To32(pDest, nPitch, pSource, size, nExtra, dwFlags, format);
        CVidTexture3d::UploadFx(piece.nWidth, piece.nHeight);
        DrawPiece3d(x + piece.nScreenX, y + piece.nScreenY, size, rClip, dwFlags);
    }
    ReleaseFor(bDemanded);
    return TRUE;
}

BOOL CVidBitmap::DrawPiece3d(int x, int y, SIZE size, const RECT& rClip, DWORD dwFlags)
{
    CVidQuad3d quad;
    // A piece with nothing left inside the clip counts as drawn.
    if (!CVidTexture3d::ClipQuad(x, y, RECT{0, 0, size.cx, size.cy}, rClip, 0, quad))
        return TRUE;
    qglTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_MODULATE);
    qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    BOOL bBlend = (dwFlags & CVIDBITMAP_KEYED) != 0;
    if (bBlend) {
        qglEnable(GL_BLEND);
        qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    CVidTexture3d::DrawStrip(quad);
    if (bBlend)
        qglDisable(GL_BLEND);
    return TRUE;
}
