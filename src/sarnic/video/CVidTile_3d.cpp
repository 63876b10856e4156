// Tiles in the OpenGL mode: each tile becomes a texture of its own, made once and drawn
// many times without uploads.
#include "sarnic/video/CVidTile.h"

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidTexture3d.h"
#include "sarnic/video/CVideo.h"
#include "platform/OpenGL.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The pixels are taken from g_aTileBuffer3d, which the caller must have filled with nSize x nSize
// packed pixels just before.
void UploadTile(DWORD nName, int nSize)
{
    GLuint nTexture = nName;
    qglBindTexture(GL_TEXTURE_2D, nTexture);
    // The bind above goes straight to OpenGL, so CVidTexture3d has to be told which texture is now
    // bound.
    CVidTexture3d::NoteBoundTexture(nName);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)GL_NEAREST);
    // Only level 0 is uploaded. OpenGL's default reduction filter expects mipmaps, and without
    // this setting the texture would count as incomplete.
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_NEAREST);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint nFormat = g_pSarnic != nullptr ? (GLint)g_pSarnic->cVideo.m_nTextureFormat : (GLint)GL_RGBA;
    qglTexImage2D(GL_TEXTURE_2D, 0, nFormat, nSize, nSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, g_aTileBuffer3d);
}

// OpenGL ignores names that have no texture, so this also works the first time a name is made.
void DeleteTexture(DWORD nName)
{
    GLuint nTexture = nName;
    qglDeleteTextures(1, &nTexture);
}

DWORD ColorKey()
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    return pMode != nullptr ? pMode->m_dwColorKey : 0;
}

// Tile data come from the game files: a tile that did not parse is reported, not asserted.
BOOL DemandTile(CResTile* pTile, LPCSTR pszMessage)
{
    if (pTile->Demand() == nullptr) {
        SnReport(__LINE__, __FILE__, pszMessage);
        return FALSE;
    }
    if (pTile->GetPixels() == nullptr) {
        SnReport(__LINE__, __FILE__, pszMessage);
        pTile->Release();
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL CVidTile::MakeTexture3d(DWORD nName, DWORD dwFlags, DWORD nAlpha)
{
    if (!CVidTexture3d::IsTileTextureName(nName) || m_pTile == nullptr)
        return FALSE;
    if (!DemandTile(m_pTile, "Tile data accessed when not loaded"))
        return FALSE;
    // Comes after the data check, so a tile that cannot be loaded leaves the texture already under
    // this name as it was.
    DeleteTexture(nName);
    int nSize = m_pTile->GetTileSize();
    m_cPalette.SetPalette((const RGBQUAD*)m_pTile->GetPalette(), 256, CVidPalette::TYPE_RESOURCE);
    m_cPalette.Realize(g_aPaletteLookup, 32, dwFlags | CVIDPALETTE_KEY_IF_GREEN, &m_cColorEffects, nAlpha);
    // A pitch of nSize * 4 and no extra source bytes leave the rows without gaps, as UploadTile
    // expects them.
    RenderRows32((BYTE*)g_aTileBuffer3d, nSize * 4, m_pTile->GetPixels(), SIZE{nSize, nSize}, 0, dwFlags,
                 ColorKey());
    UploadTile(nName, nSize);
    m_pTile->Release();
    return TRUE;
}

BOOL CVidTile::MakeStencilTexture3d(DWORD nName, CResTile* pStencil, DWORD dwFlags, DWORD nAlpha)
{
    if (!CVidTexture3d::IsTileTextureName(nName) || m_pTile == nullptr || pStencil == nullptr)
        return FALSE;
    if (!DemandTile(m_pTile, "Tile data accessed when not loaded"))
        return FALSE;
    if (!DemandTile(pStencil, "Tile stencil data accessed when not loaded")) {
        // Only the first tile is held at this point; DemandTile has kept nothing of the stencil.
        m_pTile->Release();
        return FALSE;
    }
    DeleteTexture(nName);
    int nSize = m_pTile->GetTileSize();
    m_cPalette.SetPalette((const RGBQUAD*)m_pTile->GetPalette(), 256, CVidPalette::TYPE_RESOURCE);
    m_cPalette.Realize(g_aPaletteLookup, 32, dwFlags | CVIDPALETTE_KEY_IF_GREEN, &m_cColorEffects, nAlpha);
    const BYTE* pPixels = m_pTile->GetPixels();
    const BYTE* pMask = pStencil->GetPixels();
    // The size comes from the tile alone and one index walks both, so the stencil must have at
    // least as many pixels as the tile.
    for (int i = 0; i < nSize * nSize; ++i)
        g_aTileBuffer3d[i] = CVidTexture3d::StencilPixel(g_aPaletteLookup.Read()[pPixels[i]], pMask[i], nAlpha);
    UploadTile(nName, nSize);
    pStencil->Release();
    m_pTile->Release();
    return TRUE;
}

BOOL CVidTile::DrawTexture3d(DWORD nName, const RECT& /*rIgnored*/, int x, int y, DWORD dwBlendFlags)
{
    if (!CVidTexture3d::IsTileTextureName(nName))
        return FALSE;
    qglEnable(GL_TEXTURE_2D);
    qglBindTexture(GL_TEXTURE_2D, nName);
    CVidTexture3d::NoteBoundTexture(nName);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)GL_NEAREST);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_NEAREST);
    qglTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_MODULATE);
    // Just the two lowest bits count: 4 draws opaque, 5 blends.
    BOOL bBlend = (dwBlendFlags & 3) != 0;
    if (bBlend) {
        qglEnable(GL_BLEND);
        qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The texture is multiplied by the current colour, so white is set to show it unchanged,
    // whatever was drawn before.
    qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    CVidQuad3d quad;
    quad.xLeft = (float)x;
    quad.xRight = (float)(x + CVIDTEX3D_TILE_SIZE);
    quad.yTop = (float)y;
    quad.yBottom = (float)(y + CVIDTEX3D_TILE_SIZE);
    quad.s1 = quad.t1 = 1.0f;
    CVidTexture3d::DrawStrip(quad);
    // Blending is switched off again so that later opaque draws do not inherit it.
    if (bBlend)
        qglDisable(GL_BLEND);
    return TRUE;
}
