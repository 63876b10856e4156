// Cells in the OpenGL mode: the frame goes through the 32-bit renderers into the FX buffer,
// whose words are RGBA with the palette's alpha, and is drawn as a textured quad.
#include <algorithm>
#include <cstring>

#include "sarnic/video/CVidCell.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPoly.h"
#include "sarnic/video/CVidCellWalk.h"
#include "sarnic/video/CVidTexture3d.h"
#include "sarnic/video/CVidTextureCache3d.h"
#include "sarnic/video/CVideo.h"
#include "platform/OpenGL.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Composes a cell's frame through the palette lookup in the shared FX buffer and has OpenGL draw
// it as a quad, or leaves it in the buffer under CVIDCELL_FX_ONLY. RenderEffect3d and FXRender3d
// see to the palette and hand over to Render3d and FXRenderClipped3d, which use g_aPaletteLookup
// as they find it. RenderToSurface3d draws ordinary sprites and, where it can, lets RenderKept3d
// reuse a cached texture. The buffer and the lookup are shared by these paths, so composing one
// frame can overwrite what another left there.
RECT ScreenRect()
{
    return RECT{0, 0, (LONG)CVideo::SCREENWIDTH, (LONG)CVideo::SCREENHEIGHT};
}

// A higher translucency value gives a fainter sprite: -1 and 0 yield 255, 64 yields 191, and 255
// or more yields 0.
DWORD AlphaOf(int nTransVal)
{
    return nTransVal == -1 ? 255 : (DWORD)(255 - std::clamp(nTransVal, 0, 255));
}

void ResetColor()
{
    qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

} // namespace

// Needs g_aPaletteLookup converted beforehand. The pieces of a split frame pass through the same
// buffer one after another; a failing piece ends the loop, while those drawn before it stay on the
// screen.
BOOL CVidCell::Render3d(int x, int y, const RECT& rClip, BOOL bDemanded, DWORD dwFlags)
{
    if (m_pFrame == nullptr && !GetFrame(bDemanded))
        return FALSE;
    CVidTexture3d::SetUpFxTexture(TRUE);
    const int nWidth = m_pFrame->nWidth;
    const int nHeight = m_pFrame->nHeight;
    const int nCornerX = x - m_pFrame->nCenterX;
    const int nCornerY = y - m_pFrame->nCenterY;
    const BOOL bFxOnly = (dwFlags & CVIDCELL_FX_ONLY) != 0;
    BOOL bResult = TRUE;
    int nPieces = CVidTexture3d::CountPieces(nWidth, nHeight);
    for (int i = 0; i < nPieces; ++i) {
        CVidPiece3d piece = CVidTexture3d::GetCellPiece(nWidth, nHeight, i);
        // The first piece goes over the buffer as the caller left it.
        if (i > 0)
            std::memset(g_aFxBuffer, 0, sizeof(g_aFxBuffer));
        LONG nPitch = CVidTexture3d::GetFxPitch(piece.nWidth);
        POINT ptSource{piece.x, piece.y};
        // With CVIDCELL_FX_ONLY the piece keeps its place in the caller's coordinates and rClip
        // limits the rendering. Otherwise it starts at the buffer's origin, and rClip is applied
        // only when the quad is drawn.
        int nDestX = bFxOnly ? nCornerX + piece.x : 0;
        int nDestY = bFxOnly ? nCornerY + piece.y : 0;
        RECT rRender = CVidTexture3d::FitFxBuffer(bFxOnly ? rClip : RECT{0, 0, piece.nWidth, piece.nHeight}, nPitch);
        bResult = RenderClipped32((BYTE*)g_aFxBuffer, nPitch, nDestX, nDestY, rRender, dwFlags, ptSource, FALSE);
        if (!bResult)
            break;
        if (!bFxOnly) {
            ResetColor();
            CVidTexture3d::DrawFxTexture3d(nCornerX + piece.x, nCornerY + piece.y,
                                           RECT{0, 0, piece.nWidth, piece.nHeight}, piece.nWidth, piece.nHeight, rClip,
                                           dwFlags);
        }
    }
    if (bFxOnly)
        ResetColor();
    EndDraw();
    // Frame data come from the game files: a frame that cannot be rendered is reported.
    if (!bResult)
        SnReport(__LINE__, __FILE__, "bResult");
    return bResult;
}

BOOL CVidCell::RenderToSurface3d(int x, int y, const RECT& rClip, CVidPoly* pPolys, int nPolys, DWORD dwFlags,
                                 int nTransVal, BOOL bDemanded)
{
    if (m_pFrame == nullptr && !GetFrame(bDemanded))
        return FALSE;
    const int nWidth = m_pFrame->nWidth;
    const int nHeight = m_pFrame->nHeight;
    // The frame is composed in one go here, unlike in Render3d, so both sides must fit the buffer.
    if (nWidth > CVIDTEX3D_FX_SIZE || nHeight > CVIDTEX3D_FX_SIZE) {
        SnReport(__LINE__, __FILE__, "CVidcell larger then fx");
        EndDraw();
        return FALSE;
    }
    const int nCornerX = x - m_pFrame->nCenterX;
    const int nCornerY = y - m_pFrame->nCenterY;
    // A sprite without walls in front of it draws from its kept texture.
    BOOL bResult = FALSE;
    // RenderKept3d stands last in the condition, so it runs only without polygons, whose holes
    // belong to a single draw and not to a cached texture. TRUE from it means the draw is settled,
    // with the outcome in bResult; FALSE sends the sprite on to the FX buffer.
    if ((pPolys == nullptr || nPolys <= 0) && !(dwFlags & CVIDCELL_FX_ONLY) &&
        RenderKept3d(nCornerX, nCornerY, rClip, dwFlags, AlphaOf(nTransVal), bResult)) {
        EndDraw();
        return bResult;
    }
    CVidTexture3d::SetUpFxTexture(TRUE);
    LONG nPitch = CVidTexture3d::GetFxPitch(nWidth);
    // The renderer skips transparent pixels instead of writing them, so they get alpha 0 only from
    // this clearing.
    std::memset(g_aFxBuffer, 0, (size_t)nPitch * nHeight);
    bResult = RenderPlain32((BYTE*)g_aFxBuffer, nPitch, dwFlags, AlphaOf(nTransVal));
    if (!bResult) {
        EndDraw();
        return FALSE;
    }
    // Green with alpha 0: the parts of the sprite behind walls are not drawn.
    RECT rFrame{nCornerX, nCornerY, nCornerX + nWidth, nCornerY + nHeight};
    for (int i = 0; pPolys != nullptr && i < nPolys; ++i)
        pPolys[i].Fill((BYTE*)g_aFxBuffer, nPitch, rFrame, 0x0000FF00, CVIDPOLY_SOLID, POINT{0, 0});
    ResetColor();
    if (!(dwFlags & CVIDCELL_FX_ONLY))
        CVidTexture3d::DrawFxTexture3d(nCornerX, nCornerY, RECT{0, 0, nWidth, nHeight}, nWidth, nHeight, rClip,
                                       dwFlags);
    EndDraw();
    return bResult;
}

// The return value tells whether the draw was settled here, not whether it succeeded; success is
// in bResult, which stays untouched when FALSE is returned.
BOOL CVidCell::RenderKept3d(int nCornerX, int nCornerY, const RECT& rClip, DWORD dwFlags, DWORD nAlpha,
                            BOOL& bResult)
{
    // Whole-texture uploads of the compatible mode leave no packed rows to keep.
    if (CVidTexture3d::IsBackwardsCompatible())
        return FALSE;
    CVidCellFrameData frame;
    CVidPaletteFormat format;
    // This also converts the palette with nAlpha into g_aPaletteLookup, which the cache lookup
    // below reads. Zero means there is nothing to draw and counts as success; a negative value is
    // a failure.
    int nBegin = BeginUnclipped(frame, 32, g_aPaletteLookup, dwFlags, nAlpha, TRUE, format);
    if (nBegin <= 0) {
        bResult = nBegin == 0;
        return TRUE;
    }
    CResCell* pCell = m_cResCell.GetRes();
    // The serial goes with the pointers because an address alone cannot tell new data from old
    // data at the same place. Palette and alpha are not in the key, so the lookup is passed beside
    // it.
    CVidFrameKey3d key{pCell,        pCell != nullptr ? pCell->m_nDataSerial : 0,
                       frame.pData,  frame.nBytes,
                       frame.nWidth, frame.nHeight,
                       frame.bCompressed, frame.nTransparent};
    // SetUpFxTexture is not called on the cached path, so texturing is switched on here.
    // GL_MODULATE multiplies texels by the current colour, which is why ResetColor must set white
    // before the quad is drawn.
    qglEnable(GL_TEXTURE_2D);
    qglTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_MODULATE);
    CVidFrameTexture3d texture;
    if (!CVidTextureCache3d::Find(key, g_aPaletteLookup.Read(), texture)) {
        // The texture is made from the FX buffer as the uncached draw fills it.
        const LONG nPitch = (LONG)frame.nWidth * 4;
        std::memset(g_aFxBuffer, 0, (size_t)nPitch * frame.nHeight);
        CVidCellWalk::Frame<4, false>(frame, (BYTE*)g_aFxBuffer, nPitch, CVidCellWalk::Lookup<4>(g_aPaletteLookup.Read()));
        // If the cache does not take the texture, the composed frame is still in the FX buffer and
        // is drawn from there, which needs the FX texture set up first.
        if (!CVidTextureCache3d::Store(key, g_aPaletteLookup.Read(), texture)) {
            CVidTexture3d::SetUpFxTexture(TRUE);
            ResetColor();
            bResult = CVidTexture3d::DrawFxTexture3d(nCornerX, nCornerY, RECT{0, 0, frame.nWidth, frame.nHeight},
                                                     frame.nWidth, frame.nHeight, rClip, dwFlags);
            return TRUE;
        }
    }
    bResult = TRUE;
    CVidQuad3d quad;
    if (!CVidTexture3d::ClipQuad(nCornerX, nCornerY, RECT{0, 0, frame.nWidth, frame.nHeight}, rClip, dwFlags, quad))
        return TRUE;
    // The quad's coordinates are in FX texels; the kept texture is smaller, by powers of two.
    const float fScaleS = (float)CVIDTEX3D_FX_SIZE / (float)texture.nWidth;
    const float fScaleT = (float)CVIDTEX3D_FX_SIZE / (float)texture.nHeight;
    quad.s0 *= fScaleS;
    quad.s1 *= fScaleS;
    quad.t0 *= fScaleT;
    quad.t1 *= fScaleT;
    ResetColor();
    CVidTexture3d::DrawBlended(quad, dwFlags);
    return TRUE;
}

BOOL CVidCell::RenderEffect3d(int x, int y, DWORD dwFlags, int nTransVal)
{
    if (m_pFrame == nullptr && !GetFrame(FALSE)) {
        SnReport(__LINE__, __FILE__, "FALSE");
        return FALSE;
    }
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    DWORD dwKey = pMode != nullptr ? pMode->m_dwColorKey : 0;
    PrepareLookup(g_aPaletteLookup, 32, dwFlags, AlphaOf(nTransVal), TRUE, dwKey);
    BOOL bResult = Render3d(x, y, ScreenRect(), FALSE, dwFlags);
    EndDraw();
    return bResult;
}

// With bPaletteReady the lookup is used as the caller left it, and nTransVal has no effect.
BOOL CVidCell::FXRender3d(int x, int y, const RECT& rFx, DWORD dwFlags, int nTransVal, BOOL bPaletteReady)
{
    if (!bPaletteReady) {
        if (m_pFrame == nullptr && !GetFrame(FALSE)) {
            SnReport(__LINE__, __FILE__, "FALSE");
            return FALSE;
        }
        PrepareLookup(g_aPaletteLookup, 32, dwFlags, AlphaOf(nTransVal), TRUE, 0);
    }
    BOOL bResult = FXRenderClipped3d(x, y, rFx, ScreenRect(), FALSE, dwFlags, bPaletteReady);
    EndDraw();
    return bResult;
}

// Lays the frame over whatever the FX buffer already holds; the buffer is not cleared here, so its
// contents show through wherever the frame writes nothing.
BOOL CVidCell::FXRenderClipped3d(int x, int y, const RECT& rFx, const RECT& rClip, BOOL bDemanded, DWORD dwFlags,
                                 BOOL bPaletteReady)
{
    if (m_pFrame == nullptr && !GetFrame(bDemanded))
        return FALSE;
    // A frame larger than the FX buffer is cut at the right and bottom, not split into pieces.
    const int nDrawnWidth = std::min<int>(m_pFrame->nWidth, CVIDTEX3D_FX_SIZE);
    const int nDrawnHeight = std::min<int>(m_pFrame->nHeight, CVIDTEX3D_FX_SIZE);
    const int nCornerX = x - m_pFrame->nCenterX;
    const int nCornerY = y - m_pFrame->nCenterY;
    const BOOL bFxOnly = (dwFlags & CVIDCELL_FX_ONLY) != 0;
    // The pitch comes from this width, so it is held to at least 1 even for an empty or reversed
    // rFx; the height may drop to 0.
    const int nFxWidth = std::clamp<int>(rFx.right - rFx.left, 1, CVIDTEX3D_FX_SIZE);
    const int nFxHeight = std::clamp<int>(rFx.bottom - rFx.top, 0, CVIDTEX3D_FX_SIZE);
    LONG nPitch = CVidTexture3d::GetFxPitch(nFxWidth);
    RECT rRender;
    POINT ptDest{0, 0};
    if (bFxOnly) {
        RECT rFrame{nCornerX, nCornerY, nCornerX + m_pFrame->nWidth, nCornerY + m_pFrame->nHeight};
        if (!IntersectRect(&rRender, &rClip, &rFrame))
            SetRectEmpty(&rRender);
        ptDest = POINT{nCornerX, nCornerY};
    } else {
        rRender = RECT{0, 0, nDrawnWidth, nDrawnHeight};
    }
    rRender = CVidTexture3d::FitFxBuffer(rRender, nPitch);
    CVidTexture3d::SetUpFxTexture(TRUE);
    BOOL bResult = RenderClipped32((BYTE*)g_aFxBuffer, nPitch, ptDest.x, ptDest.y, rRender, dwFlags, POINT{0, 0},
                                   FALSE);
    if (bResult) {
        ResetColor();
        if (!bFxOnly)
            CVidTexture3d::DrawFxTexture3d(nCornerX, nCornerY, RECT{0, 0, nDrawnWidth, nDrawnHeight}, nFxWidth,
                                           nFxHeight, rClip, dwFlags);
    }
    // The frame pointer goes also when the caller holds the demand (EndDraw releases only a
    // demand GetFrame made itself): a later piece of another sequence must not draw this frame.
    EndDraw();
    return bResult;
}
