// VelkaraCProjectileSunray.h — A sunray: a pillar of light at the point and an area that lasts its 325 ticks.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileSunray : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileSunray();

    // FIXME: the pillar of light ("SunrayX") comes with the single projectiles; until then
    // only the burst of the base runs.
    void OnArrival() override;
};
