// CVidParticle.h — the engine's particle: a point on the ground plane with a height, a
// velocity and a colour, moved by a fixed-step update with gravity and drawn with a short
// trail recomputed from its velocity (rain as streaks, snow as dots, effects as shapes).
// Fixed point with 10 fractional bits; the ground is seen at an angle: (x, y) at height z
// is shown at column x >> 10, row ((3y >> 2) - z) >> 10. Particles belong to one thread.
#pragma once
#include <climits>

#include "platform/WinTypes.h"

constexpr LONG CVIDPARTICLE_ONE = 1024;          // one pixel in fixed point
constexpr WORD CVIDPARTICLE_CONSTANT_SPEED = 0x1; // falls by the gravity each update, no acceleration

// Results of Update.
constexpr int CVIDPARTICLE_MOVING = 0;
constexpr int CVIDPARTICLE_RESTING = 1;
constexpr int CVIDPARTICLE_FINISHED = 2;

// Render kinds.
constexpr int CVIDPARTICLE_RENDER_STREAK = 0; // line segments along the trail
constexpr int CVIDPARTICLE_RENDER_DOTS = 1;   // one pixel per trail point
constexpr int CVIDPARTICLE_RENDER_SHAPES = 2; // a small plus-shaped point per trail point

class CVidParticle {
public:
    CVidParticle() = default;
    // Copies are whole except the owner byte, which a copy starts at 0.
    CVidParticle(const CVidParticle& other);
    CVidParticle& operator=(const CVidParticle& other);

    void Init(LONG x, LONG y, LONG z, LONG vx, LONG vy, LONG vz, COLORREF rgbColor, SHORT nRest, LONG nGravity,
              WORD nFlags);
    // One step: CVIDPARTICLE_MOVING, CVIDPARTICLE_RESTING (landed, resting) or
    // CVIDPARTICLE_FINISHED.
    int Update();
    // Points of the trail: the smaller of the moving steps and the rest, plus 1.
    int GetTrailLength() const;
    // Screen point of trail point nBack (0 is the current position).
    POINT GetTrailPoint(int nBack) const;

    // Draws into locked memory whose top-left pixel is rClip's (lPitch bytes a row) at the
    // video mode's depth, with the colour converted by the current mode; nothing is written
    // outside rClip (exclusive right and bottom). nShapeSize 1 to 5 for the shapes.
    void Render(void* pSurface, LONG lPitch, const RECT& rClip, int nRenderKind, int nShapeSize) const;

    // The OpenGL mode: a screen point (x, y) is sent at (x - rClip.left + rTarget.left,
    // y - rClip.top + rTarget.top). Dots and shapes are GL points inside rClip (shapes of size
    // 3 and 4 are 2 pixels, 5 is 3); the streak is its newest segment. Main thread.
    void Render3d(const RECT& rClip, const RECT& rTarget, int nRenderKind, int nShapeSize) const;

    // One shape of size 1 to 5 (centre, above, left, right, below in that growth order) at
    // (x, y) in rClip's coordinates; pitch in pixels (bytes at 24 bits). Pixels outside rClip
    // are dropped; another size reports and draws nothing.
    static void PlotShape16(WORD* pSurface, LONG nPitch, int x, int y, const RECT& rClip, int nSize, DWORD dwValue);
    static void PlotShape24(BYTE* pSurface, LONG nPitch, int x, int y, const RECT& rClip, int nSize, DWORD dwValue);
    static void PlotShape32(DWORD* pSurface, LONG nPitch, int x, int y, const RECT& rClip, int nSize, DWORD dwValue);

    SHORT m_nSteps = 0;         // updates in which the particle moved
    SHORT m_nRest = 0;          // updates it stays after landing; bounds the trail
    WORD m_nStartTick = 0;      // the owner's tick at which it starts to move
    COLORREF m_rgbColor = 0;
    WORD m_nFlags = 2;          // CVIDPARTICLE_CONSTANT_SPEED
    LONG m_nLifeTime = INT_MAX; // updates left
    BYTE m_nOwnerByte = 0;      // for the owner's use
    LONG m_nX = 0;              // ground position
    LONG m_nY = 0;
    LONG m_nZ = -1;             // height above the ground
    LONG m_nVX = 0;             // velocity per update
    LONG m_nVY = 0;
    LONG m_nVZ = 0;
    LONG m_nGravity = CVIDPARTICLE_ONE; // taken from vz each update
};
