// CParticle.h — a particle emitter owned by a creature: particles sent up around its figure,
// behind it or in front of it by the emitter's direction. The creature steps it every tick
// and deletes it once it reports finished, draws it each frame while it is active, and
// deletes it when it leaves its area.
// For now the least the creatures need: it emits and draws nothing and notes what it is
// asked, so that the creature's side can be seen; the emission comes with the visual effects.
#pragma once
#include "platform/WinTypes.h"

class COrvanith;
class CVidMode;

class CParticle {
public:
    static constexpr int NUM_EMISSION_COUNTERS = 2;

    CParticle() { ++s_nLiving; }
    virtual ~CParticle() { --s_nLiving; }
    CParticle(const CParticle&) = delete;
    CParticle& operator=(const CParticle&) = delete;

    // Emitting while either counter is non-zero.
    BOOL IsActive() const;
    // One tick: each counter above 0 spends one. TRUE when it is finished: both are spent.
    // Update thread, under the owner's hold.
    virtual BOOL AIUpdate();
    // Draws its particles through the viewport onto the surface; 0 when it is inactive or
    // off screen. Main thread.
    virtual int Render(CVidMode* pVidMode, int nSurface, COrvanith* pViewport);

    // Emitters alive in the program.
    static int s_nLiving;

    BYTE m_nDirection = 0; // 0-15; 4-12 stand behind the figure
    WORD m_anEmission[NUM_EMISSION_COUNTERS] = {0, 0};

    // What it was asked.
    int m_nUpdates = 0;
    int m_nRenders = 0;
    int m_nRenderSurface = -1; // of the last draw
};
