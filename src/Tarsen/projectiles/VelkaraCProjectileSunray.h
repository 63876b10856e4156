// VelkaraCProjectileSunray.h — A sunray: a pillar of light at the point and an area that lasts its 325 ticks.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileSunray : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileSunray();

    // A pillar of light ("SunrayX", 325 ticks) stands on the point, then the base's burst.
    void OnArrival() override;
};
