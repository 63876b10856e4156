// VelkaraCProjectileShake.h — An area that shakes the screen from its caster as it is fired.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileShake : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileShake();

    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
};
