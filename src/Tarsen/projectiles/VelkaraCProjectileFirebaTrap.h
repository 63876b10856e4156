// VelkaraCProjectileFirebaTrap.h — A fireball that lands and lies waiting until somebody comes within
// 100 pixels, then bursts.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileFirebaTrap : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileFirebaTrap();

    void AIUpdate() override;
    // Landing only arms it.
    void OnArrival() override { itsBurstFlag = 1; }

    BYTE itsTriggeredFlag = 0;
    LONG itsTicks = 0;
};
