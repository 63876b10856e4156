// VelkaraCProjectileFireba.h — The area of the fireball: it flies to the point, bursts in a ring of
// fire that leaves burning patches, and hits everything in the circle once.
#pragma once
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

class VelkaraCProjectileFireba : public VelkaraCProjectileArea {
public:
    VelkaraCProjectileFireba();
};
