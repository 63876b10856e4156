// CProjectileSpellHitSound.h — a spell hit placed at the given point itself, with its travel
// sound on the projectile channel.
#pragma once
#include "Tarsen/projectiles/CProjectileSpellHit.h"

class CProjectileSpellHitSound : public CProjectileSpellHit {
public:
    using CProjectileSpellHit::CProjectileSpellHit;

    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
};
