// VelkaraCProjectileFStrik.h — A flame strike: a column of flame falls on the point and the circle
// burns once.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileFStrik : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileFStrik();

    // FIXME: the column of flame ("FStrikH") comes with the single projectiles; until then
    // only the area part is fired.
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
};
