// The OpenGL twins of the mode's drawing operations. Coordinates are screen pixels (the
// projection maps one unit to one pixel); every vertex goes to (x + 0.2, y + 0.2) so that it
// falls inside its pixel whatever the rasteriser's rounding. None of them textures, and
// every one that blends turns blending off again.
#include "sarnic/video/CVidMode.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "sarnic/app/CSarnic.h"
#include "platform/OpenGL.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr float CVIDMODE_VERTEX_OFFSET = 0.2f;
constexpr int CVIDMODE_MAX_AXIS = 0x7FFF;

void SetColor3d(COLORREF rgb)
{
    qglColor4f(GetRValue(rgb) / 255.0f, GetGValue(rgb) / 255.0f, GetBValue(rgb) / 255.0f, 1.0f);
}

void Vertex3d(float x, float y)
{
    qglVertex3f(x + CVIDMODE_VERTEX_OFFSET, y + CVIDMODE_VERTEX_OFFSET, 0.0f);
}

// The arc along x (ALONG_X: x steps every point, y when the step byte is set) or along y;
// the final coordinate of the other axis.
template <bool ALONG_X>
int DrawArcPoints3d(int x, int y, int nCount, int nStepX, int nStepY, const BYTE* pSteps, const RECT* pClip,
                    COLORREF rgb)
{
    qglDisable(GL_BLEND);
    qglDisable(GL_TEXTURE_2D);
    SetColor3d(rgb);
    qglPointSize(1.0f);
    qglBegin(GL_POINTS);
    int& nEvery = ALONG_X ? x : y;
    int& nSometimes = ALONG_X ? y : x;
    const int nStepEvery = ALONG_X ? nStepX : nStepY;
    const int nStepSometimes = ALONG_X ? nStepY : nStepX;
    for (int i = 0; i < nCount; i++) {
        POINT pt{x, y};
        if (pClip == nullptr || PtInRect(pClip, pt))
            Vertex3d((float)x, (float)y);
        nEvery += nStepEvery;
        if (pSteps[i] != 0)
            nSometimes += nStepSometimes;
    }
    qglEnd();
    return nSometimes;
}

} // namespace

BOOL CVidMode::DrawLine3d(int x1, int y1, int x2, int y2, const RECT& rClip, COLORREF rgb)
{
    if (!ClipLine(x1, y1, x2, y2, rClip))
        return FALSE;
    // GL leaves out a line's last pixel: horizontal and vertical lines reach one further so
    // that both end pixels are drawn, as the software lines draw them.
    float dx = (y1 == y2 && x1 != x2) ? 1.0f : 0.0f;
    float dy = (x1 == x2 && y1 != y2) ? 1.0f : 0.0f;
    SetColor3d(rgb);
    qglDisable(GL_BLEND);
    qglDisable(GL_TEXTURE_2D);
    qglLineWidth(1.0f);
    qglBegin(GL_LINES);
    if (x1 <= x2 && y1 <= y2) {
        Vertex3d((float)x1, (float)y1);
        Vertex3d(x2 + dx, y2 + dy);
    } else {
        Vertex3d((float)x2, (float)y2);
        Vertex3d(x1 + dx, y1 + dy);
    }
    qglEnd();
    return TRUE;
}

BOOL CVidMode::DrawRect3d(const RECT& rRect, const RECT& rClip, COLORREF rgb)
{
    DrawLine3d(rRect.left, rRect.top, rRect.right, rRect.top, rClip, rgb);
    DrawLine3d(rRect.right, rRect.top, rRect.right, rRect.bottom, rClip, rgb);
    DrawLine3d(rRect.right, rRect.bottom, rRect.left, rRect.bottom, rClip, rgb);
    DrawLine3d(rRect.left, rRect.bottom, rRect.left, rRect.top, rClip, rgb);
    return TRUE;
}

BOOL CVidMode::DrawPolygon3d(const POINT* pPoints, int nPoints, const RECT& rClip, COLORREF rgb,
                             const POINT& ptOrigin)
{
    if (pPoints == nullptr || nPoints <= 0)
        return FALSE;
    for (int i = 0; i < nPoints; i++) {
        const POINT& a = pPoints[i];
        const POINT& b = pPoints[(i + 1) % nPoints];
        DrawLine3d(a.x - ptOrigin.x, a.y - ptOrigin.y, b.x - ptOrigin.x, b.y - ptOrigin.y, rClip, rgb);
    }
    return TRUE;
}

BOOL CVidMode::DrawEllipse3d(const POINT& ptCentre, const SIZE& axis, const RECT& rClip, COLORREF rgb)
{
    const int ax = axis.cx;
    const int ay = axis.cy;
    // Axes come from game data: beyond any screen they would only size a huge step buffer.
    if (ax < 0 || ay < 0 || ax > CVIDMODE_MAX_AXIS || ay > CVIDMODE_MAX_AXIS)
        return TRUE;
    const int nMax = std::max(ax, ay);
    std::vector<BYTE> aSteps((size_t)nMax + 2, 0);
    const int cx = ptCentre.x;
    const int cy = ptCentre.y;
    // The four runs stepping along x, one per quadrant, then the four stepping along y.
    int n = GetArcSteps(ax, ay, aSteps.data());
    if (n > nMax)
        SnReport(__LINE__, __FILE__, "nArcLength <= max(axis.cx, axis.cy)");
    int s0 = aSteps[0];
    DrawArcX3d(cx, cy - ay, n, -1, 1, aSteps.data(), &rClip, rgb);
    DrawArcX3d(cx + 1, cy - ay + s0, n - 1, 1, 1, aSteps.data() + 1, &rClip, rgb);
    DrawArcX3d(cx, cy + ay, n, -1, -1, aSteps.data(), &rClip, rgb);
    DrawArcX3d(cx + 1, cy + ay - s0, n - 1, 1, -1, aSteps.data() + 1, &rClip, rgb);
    int m = GetArcSteps(ay, ax, aSteps.data());
    if (m >= nMax)
        SnReport(__LINE__, __FILE__, "nArcLength < max(axis.cx, axis.cy)");
    s0 = aSteps[0];
    DrawArcY3d(cx - ax, cy, m, 1, -1, aSteps.data(), &rClip, rgb);
    DrawArcY3d(cx - ax + s0, cy + 1, m - 1, 1, 1, aSteps.data() + 1, &rClip, rgb);
    DrawArcY3d(cx + ax, cy, m, -1, -1, aSteps.data(), &rClip, rgb);
    DrawArcY3d(cx + ax - s0, cy + 1, m - 1, -1, 1, aSteps.data() + 1, &rClip, rgb);
    return TRUE;
}

BOOL CVidMode::DrawRecticle3d(const CVidRecticleDesc& desc, const RECT& rClip, COLORREF rgb)
{
    const int ax = desc.xAxis;
    const int ay = desc.yAxis;
    if (ax < 0 || ay < 0)
        return TRUE;
    const int nMax = std::max(ax, ay);
    std::vector<BYTE> aSteps((size_t)nMax + 2, 0);
    const int x = desc.x;
    const int y = desc.y;
    const int gx = ax + desc.nGapX;
    const int gy = ay + desc.nGapY;
    const int nx = desc.nNotchX, ny = desc.nNotchY, kx = desc.nShortenX, ky = desc.nShortenY;
    // The closing lines stay one pixel inside the clip's right and bottom edges.
    const RECT rLines = {rClip.left, rClip.top, rClip.right - 1, rClip.bottom - 1};
    const BYTE* p = aSteps.data();

    // Top and bottom: four arcs stepping along x, each closed by a line to a notch on the
    // centre column.
    int n = GetArcSteps(ax, ay, aSteps.data()) - 1;
    if (n >= nMax)
        SnReport(__LINE__, __FILE__, "nArcLength < max(recticleDesc.xAxis, recticleDesc.yAxis)");
    int s0 = aSteps[0];
    int yEnd = DrawArcX3d(x, y - gy, n - kx, -1, 1, p, &rClip, rgb);
    DrawLine3d(x + kx - n, yEnd, x, y - gy + ny, rLines, rgb);
    yEnd = DrawArcX3d(x + 1, y - gy + s0, n - kx - 1, 1, 1, p + 1, &rClip, rgb);
    DrawLine3d(x + n - kx, yEnd, x, y - gy + ny, rLines, rgb);
    yEnd = DrawArcX3d(x, y + gy, n - kx, -1, -1, p, &rClip, rgb);
    DrawLine3d(x + kx - n, yEnd, x, y + gy - ny, rLines, rgb);
    yEnd = DrawArcX3d(x + 1, y + gy - s0, n - kx - 1, 1, -1, p + 1, &rClip, rgb);
    DrawLine3d(x + n - kx, yEnd, x, y + gy - ny, rLines, rgb);

    // Left and right: four arcs stepping along y, each closed by a line to a notch on the
    // centre row.
    int m = GetArcSteps(ay, ax, aSteps.data());
    if (m >= nMax)
        SnReport(__LINE__, __FILE__, "nArcLength < max(recticleDesc.xAxis, recticleDesc.yAxis)");
    s0 = aSteps[0];
    int xEnd = DrawArcY3d(x - gx, y, m - ky, 1, -1, p, &rClip, rgb);
    DrawLine3d(xEnd, y + ky - m, x - gx + nx, y, rLines, rgb);
    xEnd = DrawArcY3d(x - gx + s0, y + 1, m - ky - 1, 1, 1, p + 1, &rClip, rgb);
    DrawLine3d(xEnd, y + m - ky, x - gx + nx, y, rLines, rgb);
    xEnd = DrawArcY3d(x + gx, y, m - ky, -1, -1, p, &rClip, rgb);
    DrawLine3d(xEnd, y + ky - m, x + gx - nx, y, rLines, rgb);
    xEnd = DrawArcY3d(x + gx - s0, y + 1, m - ky - 1, -1, 1, p + 1, &rClip, rgb);
    DrawLine3d(xEnd, y + m - ky, x + gx - nx, y, rLines, rgb);
    return TRUE;
}

int CVidMode::DrawArcX3d(int x, int y, int nCount, int nStepX, int nStepY, const BYTE* pSteps, const RECT* pClip,
                         COLORREF rgb)
{
    return DrawArcPoints3d<true>(x, y, nCount, nStepX, nStepY, pSteps, pClip, rgb);
}

int CVidMode::DrawArcY3d(int x, int y, int nCount, int nStepX, int nStepY, const BYTE* pSteps, const RECT* pClip,
                         COLORREF rgb)
{
    return DrawArcPoints3d<false>(x, y, nCount, nStepX, nStepY, pSteps, pClip, rgb);
}

BOOL CVidMode::FillRect3d(COLORREF rgb, const RECT& rRect)
{
    qglDisable(GL_TEXTURE_2D);
    qglBegin(GL_QUADS);
    SetColor3d(rgb);
    Vertex3d((float)rRect.left, (float)rRect.top);
    Vertex3d((float)rRect.left, (float)rRect.bottom);
    Vertex3d((float)rRect.right, (float)rRect.bottom);
    Vertex3d((float)rRect.right, (float)rRect.top);
    qglEnd();
    return TRUE;
}

BYTE CVidOrv::GrabScreenScaled3d(BYTE** ppImage, DWORD /*nSurface*/, const RECT& rGrab, DWORD* pnSize, WORD nFactor)
{
    *ppImage = nullptr;
    *pnSize = 0;
    LONG nWidth = rGrab.right - rGrab.left;
    LONG nHeight = rGrab.bottom - rGrab.top;
    if (nFactor == 0 || nWidth < nFactor || nHeight < nFactor)
        return FALSE;
    DWORD w = (DWORD)nWidth / nFactor;
    DWORD h = (DWORD)nHeight / nFactor;
    DWORD nPadding = (4 - (3 * w) % 4) % 4;
    DWORD nSize = h * (3 * w + nPadding) + 54;
    BYTE* pImage = new (std::nothrow) BYTE[nSize];
    SN_ASSERT(pImage != nullptr, "pRGBBytes != NULL");
    if (pImage == nullptr)
        return FALSE;

    // The header of the DirectDraw grab: BITMAPFILEHEADER, then BITMAPINFOHEADER.
    BYTE* p = pImage;
    auto put16 = [&p](DWORD v) {
        *p++ = (BYTE)v;
        *p++ = (BYTE)(v >> 8);
    };
    auto put32 = [&p](DWORD v) {
        for (int i = 0; i < 4; i++)
            *p++ = (BYTE)(v >> (8 * i));
    };
    *p++ = 'B';
    *p++ = 'M';
    put32(nSize);
    put16(0);
    put16(0);
    put32(54);
    put32(40);
    put32(w);
    put32(h);
    put16(1);
    put16(24);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    put32(0x01000000);
    put32(0);

    size_t nPixels = (size_t)nWidth * (size_t)nHeight * 4;
    BYTE* pPixels = new (std::nothrow) BYTE[nPixels];
    SN_ASSERT(pPixels != nullptr, "pPixels!=NULL");
    if (pPixels == nullptr) {
        delete[] pImage;
        return FALSE;
    }
    std::memset(pPixels, 0xFF, nPixels);
    qglDisable(GL_TEXTURE_2D);
    qglPixelStorei(GL_PACK_ALIGNMENT, 1);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    qglReadBuffer(GL_BACK);
    qglReadPixels(rGrab.left, CVideo::SCREENHEIGHT - rGrab.bottom, nWidth, nHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                  pPixels);
    // An error, or a read that left every byte as it was, gives no image.
    if (!CheckGLError(TRUE) || std::all_of(pPixels, pPixels + nPixels, [](BYTE b) { return b == 0xFF; })) {
        delete[] pPixels;
        delete[] pImage;
        return FALSE;
    }

    DWORD nRed = (DWORD)m_nRedShift / 8, nGreen = (DWORD)m_nGreenShift / 8, nBlue = (DWORD)m_nBlueShift / 8;
    for (DWORD row = 0; row < h; row++) {
        for (DWORD col = 0; col < w; col++) {
            // The last column takes what the others leave.
            DWORD nColumns = col + 1 < w ? nFactor : (DWORD)nWidth - nFactor * (w - 1);
            DWORD aSum[3] = {0, 0, 0};
            for (DWORD dy = 0; dy < nFactor; dy++) {
                const BYTE* pRow = pPixels + ((size_t)(row * nFactor + dy) * (size_t)nWidth + col * nFactor) * 4;
                for (DWORD dx = 0; dx < nColumns; dx++) {
                    aSum[0] += pRow[dx * 4 + nBlue];
                    aSum[1] += pRow[dx * 4 + nGreen];
                    aSum[2] += pRow[dx * 4 + nRed];
                }
            }
            DWORD nCount = nFactor * nColumns;
            *p++ = (BYTE)(aSum[0] / nCount);
            *p++ = (BYTE)(aSum[1] / nCount);
            *p++ = (BYTE)(aSum[2] / nCount);
        }
        for (DWORD n = 0; n < nPadding; n++)
            *p++ = 0;
    }
    delete[] pPixels;
    *ppImage = pImage;
    *pnSize = nSize;
    return TRUE;
}
