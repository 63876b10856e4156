// VelkaraCProjectileDBreat.h — A dragon's breath that bursts on its seventh tick wherever it is.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileDBreat : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileDBreat();

    void AIUpdate() override;
    // Reaching the point does nothing: the burst comes by the tick count.
    void OnArrival() override {}

    LONG itsTicks = 0;
};
