// The GL half of the OpenGL image paths: the FX texture's set-up and upload and the
// textured quad with its blend modes. Every call goes through the entry-point table.
#include "sarnic/video/CVidTexture3d.h"

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"
#include "platform/OpenGL.h"

namespace {

void Vertex(float x, float y)
{
    qglVertex3f(x + CVIDTEX3D_VERTEX_OFFSET, y + CVIDTEX3D_VERTEX_OFFSET, 0.0f);
}

} // namespace

BOOL CVidTexture3d::IsBackwardsCompatible()
{
    // Without the application object the answer is no, which selects packed rows.
    return g_pSarnic != nullptr && g_pSarnic->cVideo.m_bBackwardsCompatible3d;
}

LONG CVidTexture3d::GetFxPitch(int nWidth)
{
    // Renderers must write rows at this distance, because UploadFx makes the same choice when it
    // tells GL how wide the buffer's rows are.
    return IsBackwardsCompatible() ? CVIDTEX3D_FX_PITCH : (LONG)nWidth * 4;
}

void CVidTexture3d::NoteBoundTexture(DWORD nName)
{
    if (g_pSarnic != nullptr)
        g_pSarnic->cVideo.m_nBoundTexture = nName;
}

void CVidTexture3d::SetUpFxTexture(BOOL bModulate)
{
    qglEnable(GL_TEXTURE_2D);
    qglBindTexture(GL_TEXTURE_2D, CVIDTEX3D_FX_TEXTURE);
    NoteBoundTexture(CVIDTEX3D_FX_TEXTURE);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)GL_NEAREST);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_NEAREST);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (bModulate)
        qglTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_MODULATE);
}

void CVidTexture3d::UploadFx(int nWidth, int nHeight)
{
    // The compatible path defines the whole 512 x 512 image anew at each upload; the other
    // replaces only the top-left corner, so the bound texture must already have storage of
    // sufficient size.
    if (IsBackwardsCompatible())
        qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, CVIDTEX3D_FX_SIZE, CVIDTEX3D_FX_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      g_aFxBuffer);
    else
        qglTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, nWidth, nHeight, GL_RGBA, GL_UNSIGNED_BYTE, g_aFxBuffer);
}

void CVidTexture3d::DrawStrip(const CVidQuad3d& quad)
{
    // The order left-top, left-bottom, right-top, right-bottom makes two triangles that share a
    // diagonal; another order would fold the strip.
    qglBegin(GL_TRIANGLE_STRIP);
    qglTexCoord2f(quad.s0, quad.t0);
    Vertex(quad.xLeft, quad.yTop);
    qglTexCoord2f(quad.s0, quad.t1);
    Vertex(quad.xLeft, quad.yBottom);
    qglTexCoord2f(quad.s1, quad.t0);
    Vertex(quad.xRight, quad.yTop);
    qglTexCoord2f(quad.s1, quad.t1);
    Vertex(quad.xRight, quad.yBottom);
    qglEnd();
}

BOOL CVidTexture3d::DrawFxTexture3d(int x, int y, const RECT& rSource, int nUploadWidth, int nUploadHeight,
                                    const RECT& rClip, DWORD dwFlags)
{
    CVidQuad3d quad;
    // Clipping comes first, so a piece out of view costs no upload.
    if (!ClipQuad(x, y, rSource, rClip, dwFlags, quad))
        return TRUE;
    UploadFx(nUploadWidth, nUploadHeight);
    DrawBlended(quad, dwFlags);
    return TRUE;
}

void CVidTexture3d::DrawBlended(const CVidQuad3d& quad, DWORD dwFlags)
{
    qglEnable(GL_BLEND);
    // The first pass gives s * s + d * (1 - s) and the second, below, adds s * s again: s = d =
    // 0.5 gives 0.5, then 0.75. The next branch gives s * (1 - d) + d, also 0.75 for these values.
    if (dwFlags & CVIDCELL_BLENDBRIGHT)
        qglBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    else if (dwFlags & CVIDCELL_BRIGHTEST)
        qglBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
    else
        qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The colour reaches the texels only under a texture environment that uses it, such as the
    // modulate mode of SetUpFxTexture. Without a current mode the tint is white, and a full
    // channel becomes 255 / 256, just under 1.
    if (dwFlags & CVIDIMG_TEXTURE_TINT) {
        CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
        COLORREF rgb = pMode != nullptr ? TintColor(pMode->GetGlobalTintColor(), pMode->m_nBrightnessCorrection,
                                                    pMode->m_nGammaCorrection)
                                        : 0xFFFFFF;
        qglColor4f((rgb & 0xFF) / 256.0f, ((rgb >> 8) & 0xFF) / 256.0f, ((rgb >> 16) & 0xFF) / 256.0f, 1.0f);
    }
    DrawStrip(quad);
    // Blending is still enabled here, so changing the function is enough for the second pass over
    // the same quad.
    if (dwFlags & CVIDCELL_BLENDBRIGHT) {
        qglBlendFunc(GL_SRC_COLOR, GL_ONE);
        DrawStrip(quad);
    }
    qglDisable(GL_BLEND);
}
