// The directly called OpenGL services. Each one that blends turns blending off again, so
// the mode's own draws always start unblended.
#include "sarnic/video/VidDraw3d.h"

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "platform/OpenGL.h"
#include "sarnic/core/SnUtil.h"

namespace {

// With one unit per pixel, pixel centres lie at .5, so a 0.2 shift keeps edges clear of the
// centres without changing coverage: 10 to 20 becomes 10.2 to 20.2 and still fills pixels 10 to
// 19.
constexpr float VIDDRAW3D_VERTEX_OFFSET = 0.2f;

BOOL Is3d()
{
    return g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated();
}

// Null before the application exists and also after CVideo::CleanUp3d has cleared the current
// mode, so callers test the result.
CVidMode* CurrentMode()
{
    return g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
}

void ShadedVertex(const CVidVertex3d& v)
{
    qglColor4f(v.fRed, v.fGreen, v.fBlue, v.fAlpha);
    qglVertex3f(v.x + VIDDRAW3D_VERTEX_OFFSET, v.y + VIDDRAW3D_VERTEX_OFFSET, 0.0f);
}

// Texturing stays off on return and the last vertex's colour stays current; ResetColor3d restores
// white. The blending function is set on each call because TintRect3d leaves a different one
// behind.
void DrawShaded(GLenum nMode, const CVidVertex3d* pVertices, int nVertices)
{
    qglDisable(GL_TEXTURE_2D);
    qglEnable(GL_BLEND);
    qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    qglBegin(nMode);
    for (int i = 0; i < nVertices; i++)
        ShadedVertex(pVertices[i]);
    qglEnd();
    qglDisable(GL_BLEND);
}

} // namespace

void SetScissorRect3d(const RECT& rRect)
{
    if (!Is3d())
        return;
    // GL measures the box from the bottom left. On a 600-pixel-high screen, top 66 and bottom 450
    // give y = 600 - 450 = 150 and height 384.
    qglScissor(rRect.left, CVideo::SCREENHEIGHT - rRect.bottom, rRect.right - rRect.left, rRect.bottom - rRect.top);
}

void EnableScissor3d()
{
    if (Is3d())
        qglEnable(GL_SCISSOR_TEST);
}

void DisableScissor3d()
{
    if (Is3d())
        qglDisable(GL_SCISSOR_TEST);
}

void TintRect3d(COLORREF rgb, const RECT& rRect)
{
    CVidMode* pMode = CurrentMode();
    if (pMode != nullptr)
        rgb = pMode->ApplyBrightnessContrast(rgb);
    qglDisable(GL_TEXTURE_2D);
    qglEnable(GL_BLEND);
    // Destination times source, twice: the screen is multiplied by twice the colour, and the
    // colour is sent at half its value, so a channel c multiplies by c / 256.
    qglBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    qglBegin(GL_QUADS);
    // Channel 128 is sent as 0.25, and the doubled product gives destination times 0.5. Even 255
    // darkens slightly, to 255/256.
    qglColor4f(GetRValue(rgb) / 512.0f, GetGValue(rgb) / 512.0f, GetBValue(rgb) / 512.0f, 1.0f);
    qglVertex3f(rRect.left + VIDDRAW3D_VERTEX_OFFSET, rRect.top + VIDDRAW3D_VERTEX_OFFSET, 0.0f);
    qglVertex3f(rRect.left + VIDDRAW3D_VERTEX_OFFSET, rRect.bottom + VIDDRAW3D_VERTEX_OFFSET, 0.0f);
    qglVertex3f(rRect.right + VIDDRAW3D_VERTEX_OFFSET, rRect.bottom + VIDDRAW3D_VERTEX_OFFSET, 0.0f);
    qglVertex3f(rRect.right + VIDDRAW3D_VERTEX_OFFSET, rRect.top + VIDDRAW3D_VERTEX_OFFSET, 0.0f);
    qglEnd();
    qglDisable(GL_BLEND);
}

void FadeScreen3d()
{
    CVidMode* pMode = CurrentMode();
    if (!Is3d() || pMode == nullptr)
        return;
    COLORREF rgb = pMode->ApplyBrightnessContrast(RGB(0, 0, 0));
    // The cast avoids integer division, which would give 0 for every fade value below FADE_MAX and
    // so jump straight from opaque to clear.
    float fAlpha = 1.0f - (float)pMode->m_nFade / (float)CVidMode::FADE_MAX;
    // The quad starts at 0 rather than at the offset, so only the far edges need the extra 0.2 to
    // cover the last column and row.
    float fWidth = CVideo::SCREENWIDTH + VIDDRAW3D_VERTEX_OFFSET;
    float fHeight = CVideo::SCREENHEIGHT + VIDDRAW3D_VERTEX_OFFSET;
    qglDisable(GL_TEXTURE_2D);
    qglEnable(GL_BLEND);
    qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    qglBegin(GL_QUADS);
    qglColor4f(GetRValue(rgb) / 255.0f, GetGValue(rgb) / 255.0f, GetBValue(rgb) / 255.0f, fAlpha);
    qglVertex3f(0.0f, 0.0f, 0.0f);
    qglVertex3f(0.0f, fHeight, 0.0f);
    qglVertex3f(fWidth, fHeight, 0.0f);
    qglVertex3f(fWidth, 0.0f, 0.0f);
    qglEnd();
    qglDisable(GL_BLEND);
}

void DrawShadedQuad3d(const CVidVertex3d& v1, const CVidVertex3d& v2, const CVidVertex3d& v3, const CVidVertex3d& v4)
{
    const CVidVertex3d aVertices[4] = {v1, v2, v3, v4};
    DrawShaded(GL_QUADS, aVertices, 4);
}

void DrawShadedFan3d(const CVidVertex3d* pVertices, int nVertices)
{
    // A null or empty fan returns before any GL state is touched.
    if (pVertices != nullptr && nVertices > 0)
        DrawShaded(GL_TRIANGLE_FAN, pVertices, nVertices);
}

void DrawQuad3d(const CVidVertex3d* pVertices, int nVertices)
{
    // The count is tested again below, so a wrong count draws nothing even where the assertion
    // lets execution continue.
    SN_ASSERT(nVertices == 4, "nVertices == 4");
    if (pVertices != nullptr && nVertices == 4)
        DrawShaded(GL_QUADS, pVertices, 4);
}

void ResetColor3d()
{
    qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
