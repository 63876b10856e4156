// CProjectileFireball.h — the fireball: a burst that trails flames in flight and shows the
// coloured burst picture of its letter where it bursts.
#pragma once
#include "Tarsen/projectiles/CProjectileAreaBurst.h"

class CProjectileFireball : public CProjectileAreaBurst {
public:
    CProjectileFireball();

    // Flies with its flames; then bursts every interval ticks until its bursts are used up.
    void AIUpdate() override;
    void OnBurstVisual() override;
    // The flames of the trail.
    void OnFlightStep() override;

    char m_aTrailLetters[7] = {'A', 'A', 'A', 'A', 'A', 'A', 'A'};
    BYTE m_nTrailCounter = 0;
    char m_cBurstLetter = 'C';

protected:
    // The burst rhythm of the fire bursts: a burst when the countdown is 0, then the countdown
    // goes down in the same tick. FALSE when it is finished and gone.
    BOOL BurstTick();
    // The trail's three flames every tick of flight.
    void Flames();
};
