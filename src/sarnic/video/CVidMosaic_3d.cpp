// Mosaics in the OpenGL mode: block by block through the FX buffer and the FX texture. The
// software pointer step between blocks has no place here: the OpenGL pointer is drawn at
// the flip only.
#include "sarnic/video/CVidMosaic.h"

#include <algorithm>

#include "sarnic/video/CVidTexture3d.h"
#include "sarnic/video/CVideo.h"
#include "platform/OpenGL.h"

BOOL CVidMosaic::Render3d(int x, int y, const RECT& rSource, const RECT& rClip, DWORD dwFlags, BOOL bDemanded)
{
    CResMosaic* pRes = m_cResMosaic.GetRes();
    if (pRes == nullptr || (!bDemanded && pRes->Demand() == nullptr))
        return FALSE;
    const int nEdge = pRes->GetBlockSize(m_bDoubleSize);
    const int nWidth = pRes->GetWidth(m_bDoubleSize);
    const int nHeight = pRes->GetHeight(m_bDoubleSize);
    // A block must fit the FX buffer; a larger block size in the file is refused.
    BOOL bOk = nEdge > 0 && nEdge <= CVIDTEX3D_FX_SIZE;
    if (bOk) {
        const int nColumns = (nWidth + nEdge - 1) / nEdge;
        const int nFirstColumn = std::max<int>(rSource.left, 0) / nEdge;
        const int nFirstRow = std::max<int>(rSource.top, 0) / nEdge;
        const int nEndColumn = std::min<int>((rSource.right + nEdge - 1) / nEdge, nColumns);
        const int nEndRow = (rSource.bottom + nEdge - 1) / nEdge;
        CVidTexture3d::SetUpFxTexture(FALSE);
        for (int nRow = nFirstRow; bOk && nRow < nEndRow && y + nEdge * nRow < rClip.bottom; ++nRow) {
            for (int nColumn = nFirstColumn; nColumn < nEndColumn; ++nColumn) {
                SIZE size{std::min(nEdge, nWidth - nColumn * nEdge), std::min(nEdge, nHeight - nRow * nEdge)};
                if (size.cx <= 0 || size.cy <= 0)
                    break;
                int nX = x + nEdge * nColumn, nY = y + nEdge * nRow;
                if (nX + nEdge < rClip.left || nX >= rClip.right || nY + nEdge < rClip.top)
                    continue;
                LONG nPitch = CVidTexture3d::GetFxPitch(size.cx);
                if (!RenderBlock32((BYTE*)g_aFxBuffer, nPitch, nRow * nColumns + nColumn,
                                   RECT{0, 0, size.cx, size.cy}, dwFlags)) {
                    bOk = FALSE;
                    break;
                }
                CVidTexture3d::UploadFx(size.cx, size.cy);
                DrawBlock3d(nX, nY, size, rClip, dwFlags);
            }
        }
    }
    if (!bDemanded)
        pRes->Release();
    return bOk;
}

BOOL CVidMosaic::DrawBlock3d(int x, int y, SIZE size, const RECT& rClip, DWORD /*dwFlags*/)
{
    CVidQuad3d quad;
    if (!CVidTexture3d::ClipQuad(x, y, RECT{0, 0, size.cx, size.cy}, rClip, 0, quad))
        return TRUE;
    qglTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_MODULATE);
    qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    qglEnable(GL_BLEND);
    qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    CVidTexture3d::DrawStrip(quad);
    qglDisable(GL_BLEND);
    return TRUE;
}
