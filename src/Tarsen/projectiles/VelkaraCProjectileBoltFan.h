// VelkaraCProjectileBoltFan.h — never placed in an area: firing it sends four
// lightning bolts from the caster, toward the aimed point, to its two sides and
// backward, each with copies of the fan's effects, then deletes the fan. Update
// thread only.
#pragma once
#include "Tarsen/projectiles/CProjectile.h"

class VelkaraCProjectileBoltFan : public CProjectile {
public:
    VelkaraCProjectileBoltFan() = default;

    // Deletes the fan before it returns; nothing is sent when the source cannot
    // be had.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void AIUpdate() override {}
    void Render(CGameArea*, CVidMode*, int) override {}
};
