// CProjectileFlamingMissile.h — a fast fire missile that leaves a trail of flames behind it,
// three small burning sprites a tick, as the fireball does.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

constexpr WORD CPROJECTILEFLAMINGMISSILE_FIREBALL_FLAME = 0x300; // the fireball's flames
constexpr WORD CPROJECTILEFLAMINGMISSILE_FLAME = 0x301;
constexpr SHORT CPROJECTILEFLAMINGMISSILE_SPEED = 100;

class CProjectileFlamingMissile : public CProjectileBAM {
public:
    CProjectileFlamingMissile();

    // Flies as the animated projectile and leaves its flames on each step of flight.
    void OnFlightStep() override;

    // Three flame sprites of the animation behind the projectile's position, along its last
    // step (4/3, 1 and 2/3 of it back), each jittered by up to two pixels; the trail's letters
    // colour them. Update thread.
    static void LeaveFlames(CProjectile& projectile, WORD nAnimationId, const char* pLetters);

    char m_aTrailLetters[7] = {'A', 'A', 'A', 'A', 'A', 'A', 'A'};
    BYTE m_nTrailCounter = 0;
};
