// VelkaraCProjectileInstant.h — delivers its effects the moment it is fired and
// is gone: never drawn, never in an area or the object table. Effects that
// reach a creature of the other side from the source are marked for the will
// save. Update thread only.
#pragma once
#include "Tarsen/projectiles/CProjectile.h"

constexpr DWORD VELKARACPROJECTILEINSTANT_SAVE_HOSTILE = 8;

class VelkaraCProjectileInstant : public CProjectile {
public:
    VelkaraCProjectileInstant() = default;

    // Delivers and deletes the projectile before it returns.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void DeliverEffects() override;
    void AIUpdate() override {}
    void Render(CGameArea*, CVidMode*, int) override {}
};
