// CWeatherField.h — what the rain and snow fields share: the world rectangle they cover, how
// many of their particles are drawn, the lock the drawing takes, and how a particle that the
// moving view left behind comes back in at its other side.
#pragma once
#include "platform/CCriticalSection.h"
#include "platform/WinTypes.h"

class CVidParticle;

class CWeatherField {
public:
    static constexpr int PARTICLES = 250;
    static constexpr LONG RESPAWN_HEIGHT = 100; // pixels above the ground

    // Places the particle at a random point of the rectangle at nHeight pixels (fixed point).
    static void PlaceAtRandom(CVidParticle& particle, const RECT& rect, LONG nHeight);
    // Moves the particle into rNew when it lies outside it, mirrored about the two rectangles.
    static void FollowView(CVidParticle& particle, const RECT& rOld, const RECT& rNew);

    WORD m_nDensity = 0; // particles drawn, at most PARTICLES
    RECT m_rArea{0, 0, 0, 0};
    CCriticalSection m_cs; // taken by the drawing and by freeing the field
};
