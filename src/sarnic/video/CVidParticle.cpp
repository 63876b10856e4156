// CVidParticle.cpp — particle update and drawing.
// The trail is not stored: it is worked back from the current position by the velocity,
// assuming the standard gravity of one pixel per update per update, which is what falling
// particles of the game use.
#include "sarnic/video/CVidParticle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

template <class T>
void PlotShape(T* pSurface, LONG nPitch, int x, int y, const RECT& rClip, int nSize, DWORD dwValue, int nBytes)
{
    if (nSize < 1 || nSize > 5) {
        SnReport(__LINE__, __FILE__, "FALSE");
        return;
    }
    const int nWidth = rClip.right - rClip.left;
    const int nHeight = rClip.bottom - rClip.top;
    x -= rClip.left;
    y -= rClip.top;
    // Size n adds, in order from 5 down: the pixel below, right, left, above, then the centre.
    static const int s_aOffsets[5][2] = {{0, 1}, {1, 0}, {-1, 0}, {0, -1}, {0, 0}};
    for (int i = 5 - nSize; i < 5; i++) {
        const int px = x + s_aOffsets[i][0];
        const int py = y + s_aOffsets[i][1];
        if (px < 0 || py < 0 || px >= nWidth || py >= nHeight)
            continue;
        BYTE* p = (BYTE*)pSurface + (ptrdiff_t)py * nPitch * (nBytes == 3 ? 1 : nBytes) + (ptrdiff_t)px * nBytes;
        if (nBytes == 2) {
            WORD w = (WORD)dwValue;
            memcpy(p, &w, 2);
        } else if (nBytes == 3) {
            p[0] = (BYTE)dwValue;
            p[1] = (BYTE)(dwValue >> 8);
            p[2] = (BYTE)(dwValue >> 16);
        } else {
            memcpy(p, &dwValue, 4);
        }
    }
}

} // namespace

CVidParticle::CVidParticle(const CVidParticle& other)
{
    *this = other;
}

CVidParticle& CVidParticle::operator=(const CVidParticle& other)
{
    m_nSteps = other.m_nSteps;
    m_nRest = other.m_nRest;
    m_nStartTick = other.m_nStartTick;
    m_rgbColor = other.m_rgbColor;
    m_nFlags = other.m_nFlags;
    m_nLifeTime = other.m_nLifeTime;
    m_nOwnerByte = 0;
    m_nX = other.m_nX;
    m_nY = other.m_nY;
    m_nZ = other.m_nZ;
    m_nVX = other.m_nVX;
    m_nVY = other.m_nVY;
    m_nVZ = other.m_nVZ;
    m_nGravity = other.m_nGravity;
    return *this;
}

void CVidParticle::Init(LONG x, LONG y, LONG z, LONG vx, LONG vy, LONG vz, COLORREF rgbColor, SHORT nRest,
                        LONG nGravity, WORD nFlags)
{
    m_nSteps = 0;
    m_nRest = nRest;
    m_nStartTick = 0;
    m_rgbColor = rgbColor;
    m_nFlags = nFlags;
    m_nLifeTime = INT_MAX;
    m_nOwnerByte = 0;
    m_nX = x;
    m_nY = y;
    m_nZ = z;
    m_nVX = vx;
    m_nVY = vy;
    m_nVZ = vz;
    m_nGravity = nGravity;
}

int CVidParticle::Update()
{
    if (m_nLifeTime == 0)
        return CVIDPARTICLE_FINISHED;
    m_nLifeTime--;
    int64_t nNewVZ;
    int64_t nNewZ;
    if (m_nFlags & CVIDPARTICLE_CONSTANT_SPEED) {
        nNewZ = (int64_t)m_nZ - m_nGravity;
        nNewVZ = 0;
    } else {
        nNewVZ = (int64_t)m_nVZ - m_nGravity;
        nNewZ = m_nZ + nNewVZ;
    }
    m_nZ = (LONG)std::clamp<int64_t>(nNewZ, 0, INT_MAX);
    if (m_nZ > 0) {
        // The count stops at its ceiling rather than wrapping into a negative trail.
        if (m_nSteps < SHRT_MAX)
            m_nSteps++;
        m_nX += m_nVX;
        m_nY += m_nVY;
        m_nVZ = (LONG)std::clamp<int64_t>(nNewVZ, INT_MIN, INT_MAX);
        return CVIDPARTICLE_MOVING;
    }
    // Landed: position and vertical speed stay as they were.
    if (m_nRest != 0) {
        m_nRest--;
        return CVIDPARTICLE_RESTING;
    }
    return CVIDPARTICLE_FINISHED;
}

int CVidParticle::GetTrailLength() const
{
    return std::min(m_nSteps, m_nRest) + 1;
}

POINT CVidParticle::GetTrailPoint(int nBack) const
{
    // Each step back undoes one update under the standard gravity: the k-th step back takes
    // vz + 1024 (k - 1) off the height, so k steps take k vz + 1024 k (k - 1) / 2.
    const int64_t k = nBack;
    const int64_t x = m_nX - k * m_nVX;
    const int64_t y = m_nY - k * m_nVY;
    const int64_t z = m_nZ - k * m_nVZ - CVIDPARTICLE_ONE * k * (k - 1) / 2;
    // 64 bits: 3y overflows 32 bits on large ground coordinates.
    return POINT{(LONG)(x >> 10), (LONG)((((3 * y) >> 2) - z) >> 10)};
}

void CVidParticle::Render(void* pSurface, LONG lPitch, const RECT& rClip, int nRenderKind, int nShapeSize) const
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr || pSurface == nullptr)
        return;
    const int nBits = g_pSarnic->cVideo.m_b3d ? 32 : g_pSarnic->cVideo.GetBitsPerPixels();
    if (nBits != 16 && nBits != 24 && nBits != 32)
        return;
    // ConvertColor packs without the channel losses: right at 24 and 32 bits and in the
    // OpenGL buffer, but a 16-bit screen takes its own conversion.
    const DWORD dwValue = nBits == 16 ? pMode->ColorToPixel(m_rgbColor) : pMode->ConvertColor(m_rgbColor);
    const RECT rInclusive = {rClip.left, rClip.top, rClip.right - 1, rClip.bottom - 1};
    const int n = GetTrailLength();
    switch (nRenderKind) {
    case CVIDPARTICLE_RENDER_STREAK: {
        // The 32-bit streak shows the newest segment only.
        const int nSegments = nBits == 32 ? std::min(n, 1) : n;
        POINT ptNewer = GetTrailPoint(0);
        for (int i = 1; i <= nSegments; i++) {
            const POINT ptOlder = GetTrailPoint(i);
            if (nBits == 16)
                pMode->DrawLine16(ptOlder.x, ptOlder.y, ptNewer.x, ptNewer.y, (WORD*)pSurface, lPitch >> 1,
                                  rInclusive, dwValue, FALSE);
            else if (nBits == 24)
                pMode->DrawLine24(ptOlder.x, ptOlder.y, ptNewer.x, ptNewer.y, (BYTE*)pSurface, lPitch, rInclusive,
                                  dwValue, FALSE);
            else
                pMode->DrawLine32(ptOlder.x, ptOlder.y, ptNewer.x, ptNewer.y, (DWORD*)pSurface, lPitch >> 2,
                                  rInclusive, dwValue, FALSE);
            ptNewer = ptOlder;
        }
        break;
    }
    case CVIDPARTICLE_RENDER_DOTS:
        for (int i = 0; i < n; i++) {
            const POINT pt = GetTrailPoint(i);
            if (!PtInRect(&rClip, pt))
                continue;
            BYTE* p = (BYTE*)pSurface + (ptrdiff_t)(pt.y - rClip.top) * lPitch +
                      (ptrdiff_t)(pt.x - rClip.left) * (nBits / 8);
            if (nBits == 16) {
                WORD w = (WORD)dwValue;
                memcpy(p, &w, 2);
            } else if (nBits == 24) {
                p[0] = (BYTE)dwValue;
                p[1] = (BYTE)(dwValue >> 8);
                p[2] = (BYTE)(dwValue >> 16);
            } else {
                memcpy(p, &dwValue, 4);
            }
        }
        break;
    case CVIDPARTICLE_RENDER_SHAPES:
        for (int i = 0; i < n; i++) {
            const POINT pt = GetTrailPoint(i);
            if (nBits == 16)
                PlotShape16((WORD*)pSurface, lPitch >> 1, pt.x, pt.y, rClip, nShapeSize, dwValue);
            else if (nBits == 24)
                PlotShape24((BYTE*)pSurface, lPitch, pt.x, pt.y, rClip, nShapeSize, dwValue);
            else
                PlotShape32((DWORD*)pSurface, lPitch >> 2, pt.x, pt.y, rClip, nShapeSize, dwValue);
        }
        break;
    default:
        break;
    }
}

void CVidParticle::PlotShape16(WORD* pSurface, LONG nPitch, int x, int y, const RECT& rClip, int nSize,
                               DWORD dwValue)
{
    PlotShape(pSurface, nPitch, x, y, rClip, nSize, dwValue, 2);
}

void CVidParticle::PlotShape24(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, int nSize,
                               DWORD dwValue)
{
    PlotShape(pSurface, nPitch, x, y, rClip, nSize, dwValue, 3);
}

void CVidParticle::PlotShape32(DWORD* pSurface, LONG nPitch, int x, int y, const RECT& rClip, int nSize,
                               DWORD dwValue)
{
    PlotShape(pSurface, nPitch, x, y, rClip, nSize, dwValue, 4);
}
