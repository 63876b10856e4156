// CVidParticle_GL.cpp — particles in the OpenGL mode.
#include "sarnic/video/CVidParticle.h"

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "platform/OpenGL.h"
#include "platform/Rect.h"

// Draws one particle through OpenGL in the two-step way of the software path: trail points are
// computed and tested in rClip's coordinates, then Sent shifts them into rTarget. A streak returns
// early through the mode's DrawLine3d, while dots and shapes share one GL_POINTS batch.
void CVidParticle::Render3d(const RECT& rClip, const RECT& rTarget, int nRenderKind, int nShapeSize) const
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return;
    const int n = GetTrailLength();
    auto Sent = [&](const POINT& pt) {
        return POINT{pt.x - rClip.left + rTarget.left, pt.y - rClip.top + rTarget.top};
    };
    if (nRenderKind == CVIDPARTICLE_RENDER_STREAK) {
        // The newest segment only, as at 32 bits.
        if (n >= 1) {
            const POINT ptOlder = Sent(GetTrailPoint(1));
            const POINT ptNewer = Sent(GetTrailPoint(0));
            pMode->DrawLine3d(ptOlder.x, ptOlder.y, ptNewer.x, ptNewer.y, rTarget, m_rgbColor);
        }
        return;
    }
    if (nRenderKind != CVIDPARTICLE_RENDER_DOTS && nRenderKind != CVIDPARTICLE_RENDER_SHAPES)
        return;
    qglDisable(GL_BLEND);
    qglDisable(GL_TEXTURE_2D);
    qglColor4f(GetRValue(m_rgbColor) / 255.0f, GetGValue(m_rgbColor) / 255.0f, GetBValue(m_rgbColor) / 255.0f,
               1.0f);
    // The point size has to be set before qglBegin, since OpenGL rejects glPointSize inside a
    // batch.
    if (nRenderKind == CVIDPARTICLE_RENDER_SHAPES)
        qglPointSize(nShapeSize == 3 || nShapeSize == 4 ? 2.0f : nShapeSize == 5 ? 3.0f : 1.0f);
    qglBegin(GL_POINTS);
    for (int i = 0; i < n; i++) {
        const POINT pt = GetTrailPoint(i);
        // The test uses the unshifted point, because rClip is in screen coordinates; its right and
        // bottom edges are excluded.
        if (!PtInRect(&rClip, pt))
            continue;
        const POINT ptSent = Sent(pt);
        qglVertex3f((float)ptSent.x + 0.2f, (float)ptSent.y + 0.2f, 0.0f);
    }
    qglEnd();
    // Errors can only be queried once the batch is closed by qglEnd.
    pMode->CheckGLError(FALSE);
}
