/*
 * Keeps a fixed array of snow flakes that sink at constant speed, sway in turns and lie for a
 * while before they are placed anew. Create, Free and Update hold m_cs, since drawing reads the
 * same array from another thread.
 */
#include "Tarsen/areas/CWeatherSnow.h"

#include "platform/CCriticalSectionGuard.h"
#include "platform/Random.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

void CWeatherSnow::Create(const RECT& rView)
{
    CCriticalSectionGuard hold(m_cs);
    m_pSnowFlakes.reset(new CSnowFlake[PARTICLES]);
    m_rArea = rView;
    for (int i = 0; i < PARTICLES; ++i) {
        CSnowFlake& flake = m_pSnowFlakes[i];
        // Half the flakes start to the left and half to the right on average, so the field does
        // not drift as one.
        const LONG nSideways = (CrtRand() & 1) != 0 ? SWAY_SPEED : -SWAY_SPEED;
        flake.Init(0, 0, 0, nSideways, 0, 0, 0, 0, FALL_RATE, CVIDPARTICLE_CONSTANT_SPEED);
        PlaceAtRandom(flake, rView, CrtRand() % 100);
        // Periods of 5 to 9 steps keep the flakes from turning all together.
        flake.m_nSwayPeriod = (WORD)(5 + CrtRand() % 5);
        flake.m_nSwayStep = 0;
        flake.m_nRespawnDelay = CSnowFlake::RESPAWN_DELAY;
    }
}

void CWeatherSnow::Free()
{
    CCriticalSectionGuard hold(m_cs);
    m_pSnowFlakes.reset();
    m_nDensity = 0;
}

void CWeatherSnow::Update(const RECT& rView, BOOL bClockRuns)
{
    // The weather steps a field only while it has one.
    if (m_pSnowFlakes == nullptr)
        SnAssert(__LINE__, __FILE__, "m_pSnowFlakes != NULL", nullptr);
    // Drawing reads the particles on the main thread.
    CCriticalSectionGuard hold(m_cs);
    const BOOL bMoved = !EqualRect(&rView, &m_rArea);
    for (int i = 0; i < PARTICLES; ++i) {
        CSnowFlake& flake = m_pSnowFlakes[i];
        if (bMoved)
            FollowView(flake, m_rArea, rView);
        if (++flake.m_nSwayStep >= flake.m_nSwayPeriod) {
            flake.m_nSwayStep = 0;
            // A flake alternates between swaying and sinking straight: the speed is saved when it
            // pauses and comes back negated. With period 5 it takes 20 updates to return to its
            // first direction.
            if (flake.m_nVX != 0) {
                flake.m_nSwaySpeed = flake.m_nVX;
                flake.m_nVX = 0;
            } else {
                flake.m_nVX = -flake.m_nSwaySpeed;
            }
        }
        // The order matters: with the clock stopped the flake neither moves nor uses up its delay,
        // and the delay runs down only in steps where the flake is no longer falling.
        if (bClockRuns && flake.Update() != CVIDPARTICLE_MOVING && --flake.m_nRespawnDelay == 0) {
            flake.m_nRespawnDelay = CSnowFlake::RESPAWN_DELAY;
            PlaceAtRandom(flake, rView, RESPAWN_HEIGHT);
        }
    }
    m_rArea = rView;
}
