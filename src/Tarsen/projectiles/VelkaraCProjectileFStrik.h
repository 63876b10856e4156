// VelkaraCProjectileFStrik.h — A flame strike: a column of flame falls on the point and the circle
// burns once.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileFStrik : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileFStrik();

    // A column of flame ("FStrikH", 28 ticks) fired at the same point first, then the burst.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
};
