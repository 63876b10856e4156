// CVidPoly_GL.cpp — the polygon fill of the OpenGL mode.
#include "sarnic/video/CVidPoly.h"

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "platform/OpenGL.h"

BOOL CVidPoly::Fill3d(const RECT& rClip, COLORREF rgba, DWORD dwFlags, const POINT& ptAnchor)
{
    if (m_nVertices < 3 || m_pVertices == nullptr)
        return FALSE;
    CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode();
    qglColor4f(GetRValue(rgba) / 255.0f, GetGValue(rgba) / 255.0f, GetBValue(rgba) / 255.0f,
               (BYTE)(rgba >> 24) / 255.0f);
    const bool bStipple = (dwFlags & CVIDPOLY_NO_CACHE) != 0;
    if (bStipple) {
        // 32 rows of 32 bits, alternating phase: every other pixel shows.
        GLubyte aMask[128];
        for (int nRow = 0; nRow < 32; nRow++)
            for (int i = 0; i < 4; i++)
                aMask[nRow * 4 + i] = (nRow & 1) ? 0x55 : 0xAA;
        qglPolygonStipple(aMask);
        qglEnable(GL_POLYGON_STIPPLE);
    }
    qglDisable(GL_BLEND);
    qglDisable(GL_TEXTURE_2D);
    qglBegin(GL_POLYGON);
    for (int i = 0; i + 1 < m_nVertices; i++) {
        int x1 = m_pVertices[i].x, y1 = m_pVertices[i].y;
        int x2 = m_pVertices[i + 1].x, y2 = m_pVertices[i + 1].y;
        if (!ClipLine(x1, y1, x2, y2, rClip))
            continue;
        // A fifth of a pixel in: the vertices land inside their pixels, not on the grid.
        qglVertex3f((float)x1 + 0.2f, (float)y1 + 0.2f, 0.0f);
        qglVertex3f((float)x2 + 0.2f, (float)y2 + 0.2f, 0.0f);
    }
    qglEnd();
    if (bStipple)
        qglDisable(GL_POLYGON_STIPPLE);
    if (pMode != nullptr)
        pMode->CheckGLError(FALSE);
    return TRUE;
}
