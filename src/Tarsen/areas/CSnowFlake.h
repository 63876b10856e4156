// CSnowFlake.h — a snow flake: a particle that sways, changing between drifting and resting
// sideways every few steps, and waits a while on the ground before it falls again.
#pragma once
#include "sarnic/video/CVidParticle.h"

class CSnowFlake : public CVidParticle {
public:
    static constexpr WORD RESPAWN_DELAY = 30;

    WORD m_nSwayPeriod = 5; // steps, 5 to 9
    WORD m_nSwayStep = 0;
    WORD m_nRespawnDelay = RESPAWN_DELAY;
    LONG m_nSwaySpeed = 0;  // the sideways speed while it rests sideways
};
