// CProjectileSpawnCreatures.h — a projectile that never flies: firing it on the session's host
// (or in a single-player game) places five "corcat" creatures at their fixed points. The
// factory builds it for type 352; peers never take it from a client.
#pragma once
#include "Tarsen/projectiles/CProjectile.h"

class CProjectileSpawnCreatures : public CProjectile {
public:
    static constexpr WORD TYPE = 352;

    CProjectileSpawnCreatures() = default;

    // Places the creatures in the area and deletes the projectile before it returns.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
};
