// CVidMode_Primitives.cpp — the per-depth drawing members of the video mode: ellipses, arcs,
// the reticle, the glow, thin and thick lines at 16, 24 and 32 bits per pixel.
// Every depth runs the same walk of CVidDrawWalk with its own pixel store, so the three
// depths draw the same pixels. The members convert their pitch unit to bytes and their
// colour to the screen's pixel format; the arc-length checks report and drawing goes on.
#include "sarnic/video/CVidMode.h"

#include <algorithm>

#include "sarnic/video/CVidDrawWalk.h"
#include "sarnic/core/SnUtil.h"

namespace {

using CStore16 = CVidDrawWalk::Store<16>;
using CStore24 = CVidDrawWalk::Store<24>;
using CStore32 = CVidDrawWalk::Store<32>;

// The step buffer of one shape; small shapes keep their steps on the stack.
class CArcStepBuffer {
public:
    // Up to 512 bytes stay in the inline array, where the member initialiser already points
    // m_pSteps; 513 or more move to the heap. Neither store is cleared, so only the entries that
    // GetArcSteps has written mean anything.
    explicit CArcStepBuffer(int nBytes)
    {
        if (nBytes > (int)sizeof(m_aInline)) {
            m_pHeap = new BYTE[nBytes];
            m_pSteps = m_pHeap;
        }
    }
    // m_pHeap stays null for a small shape, and delete[] on null does nothing, so both cases share
    // this path.
    ~CArcStepBuffer() { delete[] m_pHeap; }
    // A copy would point m_pSteps into the other object's inline array, or delete the same heap
    // block twice, so copying is ruled out.
    CArcStepBuffer(const CArcStepBuffer&) = delete;
    CArcStepBuffer& operator=(const CArcStepBuffer&) = delete;
    // The pointer is good only while the buffer object lives, so the shape has to be drawn in the
    // same scope.
    BYTE* Get() { return m_pSteps; }

private:
    BYTE m_aInline[512];
    BYTE* m_pHeap = nullptr;
    BYTE* m_pSteps = m_aInline;
};

// Room for both step lists of a shape with these axes: the walk never writes past the
// count it answers, which the assertion compares to the larger axis only afterwards.
int StepBufferBytes(int a, int b)
{
    // Taking the larger of both counts lets one size serve either order of the axes. The 1 keeps
    // the size positive when both axes are 0. Call it only after AxesDrawable has accepted the
    // axes, since the size grows with them.
    return std::max({CVidDrawWalk::CountArcSteps(a, b), CVidDrawWalk::CountArcSteps(b, a), std::max(a, b), 1});
}

// Larger axes than any 16-bit coordinate can reach are not drawn: their step buffers alone
// would take gigabytes.
constexpr int CVIDMODE_MAX_AXIS = 0x7FFF;

// Both ends of the range 0 to 32767 are accepted, so a zero axis passes here. The shape functions
// ask this before they size a buffer or count a step.
bool AxesDrawable(int a, int b)
{
    return a >= 0 && b >= 0 && a <= CVIDMODE_MAX_AXIS && b <= CVIDMODE_MAX_AXIS;
}

// Builds a pixel value from a COLORREF with the mode's shifts. With bLoss each channel first drops
// the low bits the format has no room for: red 200 with a loss of 3 and a shift of 11 becomes 25,
// then 0xC800. Without bLoss the channels keep all 8 bits.
DWORD PackColor(const CVidMode& mode, COLORREF rgb, bool bLoss)
{
    DWORD r = GetRValue(rgb);
    DWORD g = GetGValue(rgb);
    DWORD b = GetBValue(rgb);
    if (bLoss) {
        r >>= mode.m_nRedLoss;
        g >>= mode.m_nGreenLoss;
        b >>= mode.m_nBlueLoss;
    }
    return (r << mode.m_nRedShift) | (g << mode.m_nGreenShift) | (b << mode.m_nBlueShift);
}

// Counts both step lists, packs the colour once and leaves the plotting to the walk. nPitchUnit is
// the byte size to which the surface pitch is rounded: 2, 1 and 4 at 16, 24 and 32 bits.
template <class S>
void DrawEllipseAtDepth(CVidMode& mode, const POINT& ptCentre, const SIZE& axis, const DDSURFACEDESC& surfaceDesc,
                        const RECT* pClip, COLORREF rgb, int nPitchUnit)
{
    const int ax = axis.cx;
    const int ay = axis.cy;
    // This must come before the buffers, whose size follows the axes.
    if (!AxesDrawable(ax, ay))
        return;
    const int nMax = std::max(ax, ay);
    // Only two-byte pixels have channels narrower than 8 bits, so only they ask for the loss
    // shifts.
    const DWORD dwValue = PackColor(mode, rgb, S::BYTES == 2);
    // The walk needs both lists in one call, so each has its own buffer; DrawEllipse3d can reuse a
    // single one because it finishes the x runs before it counts the y steps.
    CArcStepBuffer stepsX(StepBufferBytes(ax, ay));
    CArcStepBuffer stepsY(StepBufferBytes(ax, ay));
    int n = mode.GetArcSteps(ax, ay, stepsX.Get());
    // The x count may equal the larger axis, while the y count below has to stay under it. The
    // buffers were sized from the counts themselves, so a reported count still fits.
    if (n > nMax)
        SnReport(__LINE__, __FILE__, "nArcLength <= max(axis.cx, axis.cy)");
    int m = mode.GetArcSteps(ay, ax, stepsY.Get());
    if (m >= nMax)
        SnReport(__LINE__, __FILE__, "nArcLength < max(axis.cx, axis.cy)");
    // lPitch is in bytes, and dividing then multiplying cuts it down to a whole number of units:
    // 1283 with a unit of 4 gives 1280, and a unit of 1 changes nothing.
    CVidDrawWalk::Ellipse<S>(S(), ptCentre.x, ptCentre.y, ax, ay, n, m, stepsX.Get(), stepsY.Get(),
                             (BYTE*)surfaceDesc.lpSurface, surfaceDesc.lPitch / nPitchUnit * nPitchUnit, pClip,
                             dwValue);
}

// Follows the same course as the ellipse, but with a shortened x count and with the notches, gaps
// and shortenings handed on for the walk to apply.
template <class S>
void DrawRecticleAtDepth(CVidMode& mode, const CVidRecticleDesc& desc, const DDSURFACEDESC& surfaceDesc,
                         const RECT* pClip, COLORREF rgb, int nPitchUnit)
{
    if (!AxesDrawable(desc.xAxis, desc.yAxis))
        return;
    const int nMax = std::max<int>(desc.xAxis, desc.yAxis);
    const DWORD dwValue = PackColor(mode, rgb, S::BYTES == 2);
    CArcStepBuffer stepsX(StepBufferBytes(desc.xAxis, desc.yAxis));
    CArcStepBuffer stepsY(StepBufferBytes(desc.xAxis, desc.yAxis));
    // The x arcs use one step fewer than was counted, as in DrawRecticle3d, so the check below can
    // be strict: a count equal to the larger axis still passes. The y count is not reduced.
    int n = mode.GetArcSteps(desc.xAxis, desc.yAxis, stepsX.Get()) - 1;
    if (n >= nMax)
        SnReport(__LINE__, __FILE__, "nArcLength < max(recticleDesc.xAxis, recticleDesc.yAxis)");
    int m = mode.GetArcSteps(desc.yAxis, desc.xAxis, stepsY.Get());
    if (m >= nMax)
        SnReport(__LINE__, __FILE__, "nArcLength < max(recticleDesc.xAxis, recticleDesc.yAxis)");
    // The walk takes its own geometry type, so a value of the description reaches the drawing only
    // if it is copied here.
    CVidRecticleGeometry g;
    g.x = desc.x;
    g.y = desc.y;
    g.nAxisX = desc.xAxis;
    g.nAxisY = desc.yAxis;
    g.nNotchX = desc.nNotchX;
    g.nNotchY = desc.nNotchY;
    g.nGapX = desc.nGapX;
    g.nGapY = desc.nGapY;
    g.nShortenX = desc.nShortenX;
    g.nShortenY = desc.nShortenY;
    CVidDrawWalk::Recticle<S>(S(), g, n, m, stepsX.Get(), stepsY.Get(), (BYTE*)surfaceDesc.lpSurface,
                              surfaceDesc.lPitch / nPitchUnit * nPitchUnit, pClip, dwValue);
}

// Works out a peak brightness per channel, describes where the channels lie in a pixel, then lets
// the walk brighten the ellipse. Unlike the two functions above, it receives a pitch already
// converted to bytes.
template <class S>
void DrawGlowAtDepth(CVidMode& mode, BYTE* pSurface, int nPitchBytes, const POINT& ptCentre, const SIZE& axis,
                     COLORREF rgbBase, COLORREF rgbColor)
{
    const int ax = axis.cx;
    const int ay = axis.cy;
    // A flat or inside-out ellipse has no rows to brighten.
    if (ay <= 0 || !AxesDrawable(ax, ay))
        return;
    const COLORREF rgbTint = mode.GetGlobalTintColor();
    int aColor[3] = {GetRValue(rgbColor), GetGValue(rgbColor), GetBValue(rgbColor)};
    // White is skipped because the multiply and shift would not leave the colour alone: 255 * 255
    // >> 8 is 254.
    if (rgbTint != 0xFFFFFF) {
        aColor[0] = (aColor[0] * GetRValue(rgbTint)) >> 8;
        aColor[1] = (aColor[1] * GetGValue(rgbTint)) >> 8;
        aColor[2] = (aColor[2] * GetBValue(rgbTint)) >> 8;
    }
    const int aBase[3] = {GetRValue(rgbBase), GetGValue(rgbBase), GetBValue(rgbBase)};
    int aPeak[3];
    for (int i = 0; i < 3; i++) {
        // The darker the tinted colour, the more is added to the base. With a base of 100, colour
        // 0 gives 227 and colour 255 gives 100; the sum is held to 255.
        int nIntensity = std::min(255, aBase[i] + (127 - (aColor[i] >> 1)));
        // Takes off 64 and rounds down to a multiple of ay, which is at least 1 here. An intensity
        // of 227 with ay 20 gives 163, then 160. As the remainder never exceeds 191, an ay of 192
        // or more makes each peak 0.
        aPeak[i] = nIntensity <= 64 ? 0 : ((nIntensity - 64) / ay) * ay;
    }
    // With no channel to raise, the step buffers and counts are not needed.
    if (aPeak[0] == 0 && aPeak[1] == 0 && aPeak[2] == 0)
        return;
    CVidGlowFormat format;
    format.aMask[0] = mode.m_dwRedMask;
    format.aMask[1] = mode.m_dwGreenMask;
    format.aMask[2] = mode.m_dwBlueMask;
    const LONG aShift[3] = {mode.m_nRedShift, mode.m_nGreenShift, mode.m_nBlueShift};
    bool abUsed[4] = {false, false, false, false};
    for (int i = 0; i < 3; i++) {
        // The byte of the pixel in which the channel starts, kept inside the pixel: shift 16 is
        // byte 2 at 32 bits. At 16 bits two channels can share a byte, as shifts 5 and 0 both give
        // byte 0.
        format.aByte[i] = std::clamp<int>(aShift[i] / 8, 0, S::BYTES - 1);
        abUsed[format.aByte[i]] = true;
    }
    // Three channels mark at most three of the four entries, so a free one is always found, the
    // highest first. Shifts 16, 8 and 0 leave byte 3; shifts 24, 16 and 8 leave byte 0. At 16 and
    // 24 bits the clamp keeps entry 3 unmarked, so the answer is 3.
    for (int i = 3; i >= 0; i--)
        if (!abUsed[i]) {
            format.nFreeByte = i;
            break;
        }
    CArcStepBuffer capSteps(StepBufferBytes(ax, ay));
    CArcStepBuffer sideSteps(StepBufferBytes(ax, ay));
    // The caps take the x-major steps and the sides the y-major ones. Swapping the two calls would
    // pair each list with the wrong axis.
    int n = mode.GetArcSteps(ax, ay, capSteps.Get());
    int m = mode.GetArcSteps(ay, ax, sideSteps.Get());
    CVidDrawWalk::GlowEllipse<S>(S(), pSurface, nPitchBytes, ptCentre.x, ptCentre.y, ax, ay, aPeak, capSteps.Get(), n,
                                 sideSteps.Get(), m, format);
}

} // namespace

// The end points are passed by reference and come back changed. DrawLine3d draws from the clipped
// values and gives up when the answer is FALSE.
BOOL ClipLine(int& x1, int& y1, int& x2, int& y2, const RECT& rClip)
{
    return CVidDrawWalk::ClipLine(x1, y1, x2, y2, rClip);
}

// pSteps needs the room StepBufferBytes works out. Calling again with a and b exchanged gives the
// list for the arcs along the other axis. A nonzero byte makes the arc move on its minor axis
// after that point.
int CVidMode::GetArcSteps(int a, int b, BYTE* pSteps)
{
    return CVidDrawWalk::ArcSteps(a, b, pSteps);
}

// 16 bits: pitches in pixels.

void CVidMode::DrawEllipse16(const POINT& ptCentre, const SIZE& axis, const DDSURFACEDESC& surfaceDesc,
                             const RECT* pClip, COLORREF rgb)
{
    // The 2 only rounds the descriptor's pitch, which is in bytes already; it does not scale it as
    // the nPitch * 2 in the members below does.
    DrawEllipseAtDepth<CStore16>(*this, ptCentre, axis, surfaceDesc, pClip, rgb, 2);
}

int CVidMode::DrawArcX16(int x, int y, int nCount, WORD* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                         const RECT* pClip, DWORD dwValue)
{
    // The true selects the run along x; DrawArcY16 differs only in passing false. A pitch of 640
    // pixels becomes 1280 bytes. dwValue goes to the store as it is, so it must already be in the
    // screen's format.
    return CVidDrawWalk::ArcRun<CStore16>(CStore16(), true, x, y, nCount, (BYTE*)pSurface, nPitch * 2, bRight, pSteps, pClip,
                                          dwValue);
}

int CVidMode::DrawArcY16(int x, int y, int nCount, WORD* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                         const RECT* pClip, DWORD dwValue)
{
    return CVidDrawWalk::ArcRun<CStore16>(CStore16(), false, x, y, nCount, (BYTE*)pSurface, nPitch * 2, bRight, pSteps, pClip,
                                          dwValue);
}

// Takes plain COLORREFs rather than a packed value, because the tint and the peaks are worked out
// per 8-bit channel.
void CVidMode::DrawGlowEllipse16(WORD* pSurface, LONG nPitch, const POINT& ptCentre, const SIZE& axis,
                                 COLORREF rgbBase, COLORREF rgbColor)
{
    DrawGlowAtDepth<CStore16>(*this, (BYTE*)pSurface, nPitch * 2, ptCentre, axis, rgbBase, rgbColor);
}

void CVidMode::DrawRecticle16(const CVidRecticleDesc& recticleDesc, const DDSURFACEDESC& surfaceDesc,
                              const RECT* pClip, COLORREF rgb)
{
    DrawRecticleAtDepth<CStore16>(*this, recticleDesc, surfaceDesc, pClip, rgb, 2);
}

BOOL CVidMode::DrawThickLine16(int x1, int y1, int x2, int y2, WORD* pSurface, LONG nPitch, const RECT& rClip,
                               int nThickness, DWORD dwValue, BOOL bNoClip)
{
    return CVidDrawWalk::ThickLine<CStore16>(CStore16(), x1, y1, x2, y2, (BYTE*)pSurface, nPitch * 2, rClip, nThickness,
                                             dwValue, bNoClip);
}

BOOL CVidMode::DrawLine16(int x1, int y1, int x2, int y2, WORD* pSurface, LONG nPitch, const RECT& rClip,
                          DWORD dwValue, BOOL bNoClip)
{
    return CVidDrawWalk::Line<CStore16>(CStore16(), x1, y1, x2, y2, (BYTE*)pSurface, nPitch * 2, rClip, dwValue, bNoClip);
}

// No clip rectangle goes along, so the whole run has to lie inside the surface before the call.
// Both steps are scaled along with the pointer's change to bytes, and a negative step keeps its
// sign.
void CVidMode::DrawLineRuns16(WORD* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep, DWORD dwValue)
{
    CVidDrawWalk::LineRuns<CStore16>(CStore16(), (BYTE*)pSurface, nMajor, nMinor, nRunStep * 2, nNextStep * 2, dwValue);
}

void CVidMode::DrawThickLineRuns16(WORD* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep,
                                   int nThickness, DWORD dwValue)
{
    CVidDrawWalk::ThickLineRuns<CStore16>(CStore16(), (BYTE*)pSurface, nMajor, nMinor, nRunStep * 2, nNextStep * 2, nThickness,
                                          dwValue);
}

// 24 bits: pitches and steps in bytes.

void CVidMode::DrawEllipse24(const POINT& ptCentre, const SIZE& axis, const DDSURFACEDESC& surfaceDesc,
                             const RECT* pClip, COLORREF rgb)
{
    // Rows of three-byte pixels may be padded to a length that is no multiple of 3, so the pitch
    // is left exact with a unit of 1.
    DrawEllipseAtDepth<CStore24>(*this, ptCentre, axis, surfaceDesc, pClip, rgb, 1);
}

int CVidMode::DrawArcX24(int x, int y, int nCount, BYTE* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                         const RECT* pClip, DWORD dwValue)
{
    return CVidDrawWalk::ArcRun<CStore24>(CStore24(), true, x, y, nCount, pSurface, nPitch, bRight, pSteps, pClip, dwValue);
}

int CVidMode::DrawArcY24(int x, int y, int nCount, BYTE* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                         const RECT* pClip, DWORD dwValue)
{
    return CVidDrawWalk::ArcRun<CStore24>(CStore24(), false, x, y, nCount, pSurface, nPitch, bRight, pSteps, pClip, dwValue);
}

void CVidMode::DrawGlowEllipse24(BYTE* pSurface, LONG nPitch, const POINT& ptCentre, const SIZE& axis,
                                 COLORREF rgbBase, COLORREF rgbColor)
{
    DrawGlowAtDepth<CStore24>(*this, pSurface, nPitch, ptCentre, axis, rgbBase, rgbColor);
}

void CVidMode::DrawRecticle24(const CVidRecticleDesc& recticleDesc, const DDSURFACEDESC& surfaceDesc,
                              const RECT* pClip, COLORREF rgb)
{
    DrawRecticleAtDepth<CStore24>(*this, recticleDesc, surfaceDesc, pClip, rgb, 1);
}

BOOL CVidMode::DrawThickLine24(int x1, int y1, int x2, int y2, BYTE* pSurface, LONG nPitch, const RECT& rClip,
                               int nThickness, DWORD dwValue, BOOL bNoClip)
{
    return CVidDrawWalk::ThickLine<CStore24>(CStore24(), x1, y1, x2, y2, pSurface, nPitch, rClip, nThickness, dwValue, bNoClip);
}

BOOL CVidMode::DrawLine24(int x1, int y1, int x2, int y2, BYTE* pSurface, LONG nPitch, const RECT& rClip,
                          DWORD dwValue, BOOL bNoClip)
{
    return CVidDrawWalk::Line<CStore24>(CStore24(), x1, y1, x2, y2, pSurface, nPitch, rClip, dwValue, bNoClip);
}

// The steps are byte offsets already, so a caller moving one pixel sideways has to count 3 itself.
void CVidMode::DrawLineRuns24(BYTE* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep, DWORD dwValue)
{
    CVidDrawWalk::LineRuns<CStore24>(CStore24(), pSurface, nMajor, nMinor, nRunStep, nNextStep, dwValue);
}

void CVidMode::DrawThickLineRuns24(BYTE* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep,
                                   int nThickness, DWORD dwValue)
{
    CVidDrawWalk::ThickLineRuns<CStore24>(CStore24(), pSurface, nMajor, nMinor, nRunStep, nNextStep, nThickness, dwValue);
}

// 32 bits: pitches and steps in 32-bit words.

void CVidMode::DrawEllipse32(const POINT& ptCentre, const SIZE& axis, const DDSURFACEDESC& surfaceDesc,
                             const RECT* pClip, COLORREF rgb)
{
    DrawEllipseAtDepth<CStore32>(*this, ptCentre, axis, surfaceDesc, pClip, rgb, 4);
}

int CVidMode::DrawArcX32(int x, int y, int nCount, DWORD* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                         const RECT* pClip, DWORD dwValue)
{
    // The pitch counts DWORDs: 800 becomes 3200 bytes. Passing a byte pitch here would skip four
    // rows at a time.
    return CVidDrawWalk::ArcRun<CStore32>(CStore32(), true, x, y, nCount, (BYTE*)pSurface, nPitch * 4, bRight, pSteps, pClip,
                                          dwValue);
}

int CVidMode::DrawArcY32(int x, int y, int nCount, DWORD* pSurface, LONG nPitch, BYTE bRight, const BYTE* pSteps,
                         const RECT* pClip, DWORD dwValue)
{
    return CVidDrawWalk::ArcRun<CStore32>(CStore32(), false, x, y, nCount, (BYTE*)pSurface, nPitch * 4, bRight, pSteps, pClip,
                                          dwValue);
}

void CVidMode::DrawGlowEllipse32(DWORD* pSurface, LONG nPitch, const POINT& ptCentre, const SIZE& axis,
                                 COLORREF rgbBase, COLORREF rgbColor)
{
    DrawGlowAtDepth<CStore32>(*this, (BYTE*)pSurface, nPitch * 4, ptCentre, axis, rgbBase, rgbColor);
}

void CVidMode::DrawRecticle32(const CVidRecticleDesc& recticleDesc, const DDSURFACEDESC& surfaceDesc,
                              const RECT* pClip, COLORREF rgb)
{
    DrawRecticleAtDepth<CStore32>(*this, recticleDesc, surfaceDesc, pClip, rgb, 4);
}

BOOL CVidMode::DrawThickLine32(int x1, int y1, int x2, int y2, DWORD* pSurface, LONG nPitch, const RECT& rClip,
                               int nThickness, DWORD dwValue, BOOL bNoClip)
{
    return CVidDrawWalk::ThickLine<CStore32>(CStore32(), x1, y1, x2, y2, (BYTE*)pSurface, nPitch * 4, rClip, nThickness,
                                             dwValue, bNoClip);
}

BOOL CVidMode::DrawLine32(int x1, int y1, int x2, int y2, DWORD* pSurface, LONG nPitch, const RECT& rClip,
                          DWORD dwValue, BOOL bNoClip)
{
    return CVidDrawWalk::Line<CStore32>(CStore32(), x1, y1, x2, y2, (BYTE*)pSurface, nPitch * 4, rClip, dwValue, bNoClip);
}

void CVidMode::DrawLineRuns32(DWORD* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep, DWORD dwValue)
{
    // Both steps need the factor 4, since the walk moves a byte pointer; nMajor and nMinor are
    // passed unscaled.
    CVidDrawWalk::LineRuns<CStore32>(CStore32(), (BYTE*)pSurface, nMajor, nMinor, nRunStep * 4, nNextStep * 4, dwValue);
}

void CVidMode::DrawThickLineRuns32(DWORD* pSurface, int nMajor, int nMinor, LONG nRunStep, LONG nNextStep,
                                   int nThickness, DWORD dwValue)
{
    CVidDrawWalk::ThickLineRuns<CStore32>(CStore32(), (BYTE*)pSurface, nMajor, nMinor, nRunStep * 4, nNextStep * 4, nThickness,
                                          dwValue);
}
