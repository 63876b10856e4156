// CProjectileDefault.h — the plain projectile: fired, it arrives at once and is gone. It never
// enters the object table or an area; its effects still reach the target by message. The
// factory builds it for type 1 and for every number it has no entry for.
#pragma once
#include "Tarsen/projectiles/CProjectile.h"

class CProjectileDefault : public CProjectile {
public:
    CProjectileDefault() = default;

    // Delivers and deletes the projectile before it returns.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
};
