/*
 * Keeps a fixed array of rain drops, stepping each one and sending it back up after it has landed.
 * Create and Free bound the array's life, and all three methods hold m_cs, so drawing under the
 * same lock never meets a half-built or freed field.
 */
#include "Tarsen/areas/CWeatherRain.h"

#include <algorithm>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Random.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG RAIN_SIDEWAYS_STEP = 100;
constexpr LONG RAIN_SIDEWAYS_MAX = CVIDPARTICLE_ONE;

} // namespace

void CWeatherRain::Create(const RECT& rView)
{
    CCriticalSectionGuard hold(m_cs);
    m_pRainDrops.reset(new CVidParticle[PARTICLES]);
    m_rArea = rView;
    for (int i = 0; i < PARTICLES; ++i) {
        CVidParticle& drop = m_pRainDrops[i];
        drop.Init(0, 0, 0, 0, 0, 0, 0, 1, CVIDPARTICLE_ONE, 0);
        // Start heights from 0 to 99 spread the first landings over time.
        PlaceAtRandom(drop, rView, CrtRand() % 100);
    }
}

void CWeatherRain::Free()
{
    CCriticalSectionGuard hold(m_cs);
    m_pRainDrops.reset();
    m_nDensity = 0;
}

void CWeatherRain::Update(const RECT& rView, BOOL bClockRuns)
{
    // The weather steps a field only while it has one.
    if (m_pRainDrops == nullptr)
        SnAssert(__LINE__, __FILE__, "m_pRainDrops != NULL", nullptr);
    // Drawing reads the particles on the main thread.
    CCriticalSectionGuard hold(m_cs);
    const BOOL bMoved = !EqualRect(&rView, &m_rArea);
    for (int i = 0; i < PARTICLES; ++i) {
        CVidParticle& drop = m_pRainDrops[i];
        if (bMoved)
            FollowView(drop, m_rArea, rView);
        // Each step adds 100 to the sideways speed up to the limit, so a drop slants more the
        // longer it falls.
        drop.m_nVX = std::min(drop.m_nVX + RAIN_SIDEWAYS_STEP, RAIN_SIDEWAYS_MAX);
        if (bClockRuns && drop.Update() == CVIDPARTICLE_FINISHED) {
            PlaceAtRandom(drop, rView, RESPAWN_HEIGHT);
            // Without this the drop would start its next fall at the speed of the last one.
            drop.m_nVX = drop.m_nVY = drop.m_nVZ = 0;
            drop.m_nRest = 1;
            drop.m_nSteps = 0;
        }
    }
    // Stored after the loop, because FollowView needs the old rectangle for every drop.
    m_rArea = rView;
}
