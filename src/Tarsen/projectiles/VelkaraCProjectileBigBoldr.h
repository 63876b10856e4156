// VelkaraCProjectileBigBoldr.h — A big boulder that rolls to the point, hitting what it passes, and
// shakes the screen where it stops.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileBigBoldr : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileBigBoldr();

    void AIUpdate() override;
};
